#pragma once
// A frame animation: an image that shows a sequence of textures at a frame rate. It advances only
// while it is playing and registered with an animation clock (attachToClock(); the loop's clock by
// default), so it stands still while the application is deactivated. Reaching the end dispatches
// "complete": a looping clip then starts over, a non-looping one stops on its last frame.
#include <memory>
#include <vector>

#include "core/Signal.h"
#include "display/Image.h"

namespace rt {

class AnimationClock;

class FrameAnimation : public Image {
public:
    FrameAnimation(std::vector<std::shared_ptr<Texture>> textures, double fps = 12);
    ~FrameAnimation() override;

    void play() { _playing = true; }
    void pause() { _playing = false; }
    // Pauses and goes back to the first frame.
    void stop();
    bool isPlaying() const { return _playing; }
    bool loop() const { return _loop; }
    void setLoop(bool on) { _loop = on; }
    double fps() const { return _fps; }
    void setFps(double fps);

    int numFrames() const { return static_cast<int>(_textures.size()); }
    int currentFrame() const { return _current; }
    void setCurrentFrame(int frame);
    // Seconds per frame is 1 / fps; this adds a frame at the end with its own duration (<= 0: 1 / fps).
    void addFrame(std::shared_ptr<Texture> texture, double durationSec = -1);
    double totalTime() const;
    double currentTime() const { return _currentTime; }

    // Moves the animation on by seconds (what the clock registration calls once a frame).
    void advanceTime(double seconds);
    // Registers with clock (null: the current loop's animation clock); a second call moves it.
    void attachToClock(AnimationClock* clock = nullptr);
    void detachFromClock();
    bool isAttachedToClock() const { return !_clock.expired(); }

    void dispose() override;

private:
    void showFrame(int frame);
    double frameDuration(int frame) const;

    std::vector<std::shared_ptr<Texture>> _textures;
    std::vector<double> _durations;  // <= 0: 1 / fps
    double _fps;
    int _current = 0;
    double _currentTime = 0;  // seconds from the start of the sequence
    double _frameTime = 0;    // seconds into the current frame
    bool _playing = true;
    bool _loop = true;
    std::weak_ptr<AnimationClock*> _clock;  // empty when detached or when the clock is gone
    ListenerId _clockId = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace rt
