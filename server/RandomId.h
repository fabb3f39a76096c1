#pragma once
// The ids the service hands out for accounts and games.
#include <cstdint>

namespace hcserver {

class RandomId {
public:
    static constexpr std::int64_t LARGEST = 2147483647;

    // A random id from 1 to 2^31 - 1: the client keeps ids in 32-bit integers, and an id tells
    // nothing about how many players or games there are or which came before. The caller retries
    // on one that is taken.
    static std::int64_t draw();
};

}  // namespace hcserver
