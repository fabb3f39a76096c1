/*
 * Draws uniformly from 0 to 2147483646, then adds one, excluding zero.
 */
#include "server/RandomId.h"

#include <sodium.h>

namespace hcserver {

std::int64_t RandomId::draw() {
    return static_cast<std::int64_t>(randombytes_uniform(static_cast<std::uint32_t>(LARGEST))) + 1;
}

}  // namespace hcserver
