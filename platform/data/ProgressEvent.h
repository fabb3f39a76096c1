#pragma once
// "progress" of a read: bytes so far and the total expected (0 when unknown).
#include <cstdint>

#include "core/Event.h"

namespace rt {

class ProgressEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";

    ProgressEvent(std::uint64_t bytesLoaded, std::uint64_t bytesTotal)
        : Event(PROGRESS), _bytesLoaded(bytesLoaded), _bytesTotal(bytesTotal) {}

    std::uint64_t bytesLoaded() const { return _bytesLoaded; }
    std::uint64_t bytesTotal() const { return _bytesTotal; }

private:
    std::uint64_t _bytesLoaded;
    std::uint64_t _bytesTotal;
};

}  // namespace rt
