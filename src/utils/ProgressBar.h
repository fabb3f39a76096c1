#pragma once
// The rounded loading bar: a translucent grey rounded background and, inset inside it, a shaded bar
// whose horizontal scale is the filled share. The background is a picture drawn in code at the
// engine's content scale, so it stays sharp on any screen; it is released with the bar.
#include <cstdint>
#include <memory>

#include "display/Sprite.h"

namespace rt {
class Image;
class Quad;
class Texture;
}  // namespace rt

class ProgressBar : public rt::Sprite {
public:
    static constexpr std::uint32_t BACKGROUND_COLOR = 0xC0C0C0;
    static constexpr double BACKGROUND_ALPHA = 0.6;
    static constexpr std::uint32_t BAR_TOP_COLOR = 0xEEEEEE;
    static constexpr std::uint32_t BAR_BOTTOM_COLOR = 0xAAAAAA;
    // The inset of the bar, as a share of the height.
    static constexpr double INSET_RATIO = 0.2;

    ProgressBar(int width, int height);
    ~ProgressBar() override;

    // The filled share: the bar's horizontal scale. Writing keeps it within 0..1 (not a number: 0).
    double ratio() const;
    void setRatio(double value);

    // One colour on all four corners of the bar (the shading goes).
    void changeColour(std::uint32_t color);
    // Kept for the callers' teardown code: the bar holds nothing that needs it.
    void cleanUp() {}

    void dispose() override;

    const std::shared_ptr<rt::Texture>& backgroundTexture() const { return _backgroundTexture; }
    const std::shared_ptr<rt::Image>& background() const { return _background; }
    const std::shared_ptr<rt::Quad>& bar() const { return _bar; }

private:
    static double engineScale();

    std::shared_ptr<rt::Texture> _backgroundTexture;
    std::shared_ptr<rt::Image> _background;
    std::shared_ptr<rt::Quad> _bar;
};
