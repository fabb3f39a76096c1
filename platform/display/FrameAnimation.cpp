/*
 * Plays a list of textures by adding elapsed seconds to a position and setting the matching
 * texture on the image. The time comes from a step registered with an animation clock, or from
 * direct calls to advanceTime(). A shared flag, replaced at each registration, tells the step
 * whether its animation still wants it.
 */
#include "display/FrameAnimation.h"

#include <algorithm>
#include <utility>

#include "core/AnimationClock.h"
#include "core/Loop.h"
#include "display/Events.h"

namespace rt {

// The base reads the first texture before the list is moved, and _durations takes its size from
// the moved-in _textures, so _textures must stay declared before _durations.
FrameAnimation::FrameAnimation(std::vector<std::shared_ptr<Texture>> textures, double fps)
    : Image(textures.empty() ? nullptr : textures.front()),
      _textures(std::move(textures)),
      _durations(_textures.size(), -1),
      _fps(fps > 0 ? fps : 12) {}

FrameAnimation::~FrameAnimation() {
    // The clock may already be gone; the step sees the flag and removes itself instead.
    *_alive = false;
}

void FrameAnimation::stop() {
    _playing = false;
    _frameTime = 0;
    _currentTime = 0;
    showFrame(0);
}

void FrameAnimation::setFps(double fps) {
    if (fps > 0) _fps = fps;
}

void FrameAnimation::setCurrentFrame(int frame) {
    if (_textures.empty()) return;
    frame = std::clamp(frame, 0, numFrames() - 1);
    _frameTime = 0;
    _currentTime = 0;
    // Durations can differ per frame, so the start time is summed rather than multiplied.
    for (int i = 0; i < frame; ++i) _currentTime += frameDuration(i);
    showFrame(frame);
}

void FrameAnimation::addFrame(std::shared_ptr<Texture> texture, double durationSec) {
    bool first = _textures.empty();
    _textures.push_back(std::move(texture));
    _durations.push_back(durationSec);
    // An animation created without textures has no size yet, so its first frame sets it.
    if (first) {
        showFrame(0);
        readjustSize();
    }
}

double FrameAnimation::frameDuration(int frame) const {
    double d = frame >= 0 && frame < static_cast<int>(_durations.size()) ? _durations[frame] : -1;
    return d > 0 ? d : 1.0 / _fps;
}

double FrameAnimation::totalTime() const {
    double t = 0;
    for (int i = 0; i < numFrames(); ++i) t += frameDuration(i);
    return t;
}

void FrameAnimation::showFrame(int frame) {
    _current = frame;
    if (frame >= 0 && frame < numFrames()) setTexture(_textures[frame]);
}

void FrameAnimation::advanceTime(double seconds) {
    if (!_playing || _textures.empty() || seconds <= 0) return;
    int last = numFrames() - 1;
    bool completed = false;
    _frameTime += seconds;
    _currentTime += seconds;
    int frame = _current;
    // One long step can cross several frames. With three looping frames of 0.1 s, 0.35 s from the
    // start wraps once and ends on frame 0 with 0.05 s left. The small tolerance keeps rounding
    // from delaying a frame change.
    while (_frameTime >= frameDuration(frame) - 1e-9) {
        if (frame == last) {
            completed = true;
            if (!_loop) {
                // Both times are pinned to the end, so the excess of the last step is dropped.
                _frameTime = frameDuration(last);
                _currentTime = totalTime();
                _playing = false;
                break;
            }
            _frameTime -= frameDuration(frame);
            frame = 0;
            _currentTime = _frameTime;
        } else {
            _frameTime -= frameDuration(frame);
            ++frame;
        }
    }
    if (frame != _current) showFrame(frame);
    // Dispatched last, so a listener that seeks or restarts the clip is not overwritten by this
    // step.
    if (completed) dispatchEventWith(Events::COMPLETE);
}

void FrameAnimation::attachToClock(AnimationClock* clock) {
    // Detaching first keeps a single registration, otherwise the clip would advance twice a frame.
    detachFromClock();
    if (!clock) {
        Loop* loop = Loop::current();
        if (!loop) return;
        clock = &loop->animation();
    }
    // A fresh flag per registration: a step left from an earlier one holds the old flag and cannot
    // be revived by this one.
    _alive = std::make_shared<bool>(true);
    std::weak_ptr<bool> token = _alive;
    _clock = clock->handle();
    _clockId = clock->add(
        [this, token](double dtMs) {
            auto live = token.lock();
            if (!live || !*live) return false;
            advanceTime(dtMs / 1000.0);
            return true;
        },
        this);
}

void FrameAnimation::detachFromClock() {
    // Emptying _clock first makes a repeated detach return early.
    auto clock = std::exchange(_clock, {});
    if (clock.expired()) return;
    *_alive = false;
    if (auto alive = clock.lock()) (*alive)->remove(_clockId);
    _clockId = 0;
}

void FrameAnimation::dispose() {
    *_alive = false;
    // The step is not removed from the clock here; it finds its flag false on its next call and
    // returns false.
    _clock.reset();
    _playing = false;
    Image::dispose();
}

}  // namespace rt
