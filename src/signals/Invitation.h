#pragma once
// An invitation of the multi-player match service, carried as the service sent it. Nothing in the
// game looks inside it.
#include <any>

struct Invitation {
    std::any content;
};
