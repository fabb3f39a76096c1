#pragma once
// Hands "channel n has finished" notices from the mixer's audio thread to the loop thread. The audio
// thread only pushes; the loop drains. Nothing else is shared between the two threads.
#include <mutex>
#include <vector>

namespace rt {

class ChannelFinishQueue {
public:
    // Safe from any thread, also while the mixer holds its audio lock (it takes no other lock).
    void push(int channel);
    // The channels reported since the last drain, in the order they were reported.
    std::vector<int> drain();

private:
    std::mutex _mutex;
    std::vector<int> _channels;
};

}  // namespace rt
