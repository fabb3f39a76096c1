#pragma once
// The animation clock: tweens, frame animations and delayed calls advance on it. The loop advances it
// once a frame while the application is active and leaves it standing while it is deactivated.
#include <functional>
#include <memory>
#include <vector>

#include "core/Signal.h"

namespace rt {

class AnimationClock {
public:
    // Called with the elapsed milliseconds; returning false removes the step.
    using Step = std::function<bool(double dtMs)>;

    AnimationClock() = default;
    ~AnimationClock();
    AnimationClock(const AnimationClock&) = delete;
    AnimationClock& operator=(const AnimationClock&) = delete;

    // Empties when the clock is destroyed, so what was attached to it and outlives it (a tween held
    // by a static, say) lets go of it instead of calling into it.
    std::weak_ptr<AnimationClock*> handle() const { return _self; }

    ListenerId add(Step step, const void* owner = nullptr);
    // Calls fn once after delayMs of animation time.
    ListenerId delayedCall(double delayMs, std::function<void()> fn, const void* owner = nullptr);
    void remove(ListenerId id);
    void removeOwner(const void* owner);
    bool contains(ListenerId id) const;
    size_t size() const { return _entries.size(); }
    void clear();

    void advanceTime(double dtMs);
    double elapsedMs() const { return _elapsed; }

private:
    struct Entry {
        ListenerId id;
        const void* owner;
        Step step;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    ListenerId _nextId = 1;
    double _elapsed = 0;
    std::shared_ptr<AnimationClock*> _self = std::make_shared<AnimationClock*>(this);
};

}  // namespace rt
