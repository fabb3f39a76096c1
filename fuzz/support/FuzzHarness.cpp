/*
 * Prints the failed expectation to stderr, then aborts the process.
 */
#include "support/FuzzHarness.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void fail(const char* what) {
    std::fprintf(stderr, "fuzz expectation failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
