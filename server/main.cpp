// harrow-club-server: the stand-in game web service as a program of its own.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "server/CommandLine.h"
#include "server/EmbeddedServer.h"

int main(int argc, char** argv) {
    const hcserver::CommandLine cl(std::vector<std::string>(argv + 1, argv + argc));
    if (cl.helpRequested()) {
        std::cout << hcserver::CommandLine::helpText();
        return 0;
    }
    if (!cl.error().empty()) {
        std::cerr << "harrow-club-server: " << cl.error() << "\n" << hcserver::CommandLine::helpText();
        return 2;
    }

    if (!hcserver::CommandLine::prepareDatabaseFolder(cl.settings().dbPath)) {
        std::cerr << "harrow-club-server: cannot create the folder of " << cl.settings().dbPath << std::endl;
        return 1;
    }

    // Blocked before any thread starts, so every thread inherits the mask and the signals reach
    // only the sigwait below; the stop then runs on this thread, outside a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        hcserver::EmbeddedServer server(cl.settings());
        std::cout << "harrow-club-server listening on " << server.baseUrl() << std::endl;
        if (cl.settings().socialNetworkPublicKey.empty()) {
            std::cerr << "harrow-club-server: no --social-public-key: social logins are refused" << std::endl;
        }
        int received = 0;
        sigwait(&stopSignals, &received);
        std::cerr << "harrow-club-server: stopping on signal " << received << std::endl;
        server.stop();
        std::cerr << "harrow-club-server: stopped" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "harrow-club-server: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
