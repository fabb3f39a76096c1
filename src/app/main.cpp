// harrow-club: the game as a desktop program (see GameOptions for the command line).
#include "app/HarrowClub.h"

int main(int argc, char** argv) {
    return HarrowClub::main(argc, argv);
}
