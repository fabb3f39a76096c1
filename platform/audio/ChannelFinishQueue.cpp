/*
 * Appends under a lock, and drain takes the whole list at once, leaving an empty one.
 */
#include "audio/ChannelFinishQueue.h"

#include <utility>

namespace rt {

void ChannelFinishQueue::push(int channel) {
    std::lock_guard lock(_mutex);
    _channels.push_back(channel);
}

std::vector<int> ChannelFinishQueue::drain() {
    std::lock_guard lock(_mutex);
    return std::exchange(_channels, {});
}

}  // namespace rt
