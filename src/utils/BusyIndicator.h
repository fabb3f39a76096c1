#pragma once
// The spinner shown while a login runs: an optional dim layer over the stage, the "circleloading"
// frame animation at 60 frames per second centred on the stage, and an optional message beside it.
// Callers put it up as a modal, uncentred pop-up so that the pop-up manager's overlay dims the
// screen, and take it down with dismiss(). Hiding, cleaning up and disposing are each safe to
// repeat; a disposed indicator leaves nothing on the animation clock.
#include <memory>
#include <string>

#include "display/Sprite.h"

namespace rt {
class Image;
class FrameAnimation;
class TextField;
class Texture;
}  // namespace rt

class BusyIndicator : public rt::Sprite {
public:
    static inline const std::string CLASS_NAME = "BusyIndicator";
    static inline const std::string SPINNER_PREFIX = "circleloading";
    static constexpr double SPINNER_FPS = 60;
    static constexpr double DIM_ALPHA = 0.5;
    static constexpr double MESSAGE_SIZE = 100;

    BusyIndicator();
    ~BusyIndicator() override;

    // isModel adds the dim layer (the given texture, else black over the whole stage); a message that
    // is not empty goes to the right of the spinner.
    void show(std::shared_ptr<rt::Texture> textures = nullptr, bool isModel = false,
              const std::string& msg = "");
    // Only the spinner, at the indicator's origin.
    void showIndicator();
    // Stops the spinner on the animation clock, then cleanup().
    void hide();
    // Disposes the message, the spinner and the dim layer.
    void cleanup();
    void dispose() override;

    // Takes a shown indicator down: off the pop-up manager when it is still a pop-up, hidden and
    // disposed; the pointer is reset. Nothing happens for a null pointer.
    static void dismiss(std::shared_ptr<BusyIndicator>& indicator);

    const std::shared_ptr<rt::FrameAnimation>& spinner() const { return _spinner; }
    const std::shared_ptr<rt::Image>& dimImage() const { return _dim; }
    const std::shared_ptr<rt::TextField>& messageText() const { return _message; }

private:
    // False (and traced) when there are no spinner frames to show.
    bool addSpinner(double x, double y);
    void addDim(std::shared_ptr<rt::Texture> texture);
    void addMessage(const std::string& msg);
    static void discard(std::shared_ptr<rt::DisplayObject> object);

    std::shared_ptr<rt::Image> _dim;
    // The black picture made for the dim layer, which the indicator owns.
    std::shared_ptr<rt::Texture> _ownDimTexture;
    std::shared_ptr<rt::FrameAnimation> _spinner;
    std::shared_ptr<rt::TextField> _message;
};
