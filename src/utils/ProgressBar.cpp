/*
 * Builds a progress bar from two children, a rounded background image and a quad inset in it. The
 * quad's horizontal scale is the one place where progress is kept: setRatio writes it and ratio
 * reads it back.
 */
#include "utils/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "display/DisplayRoot.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/RoundedRectTexture.h"
#include "display/Texture.h"

ProgressBar::ProgressBar(int width, int height) {
    const double w = width;
    const double h = height;
    // A 150 x 25 bar gets an inset of 5, which leaves 140 x 15 for the quad.
    const double inset = INSET_RATIO * h;

    // The corner ellipse is twice the inset in both directions, so its radius is the inset.
    _backgroundTexture =
        rt::RoundedRectTexture::create(w, h, inset, BACKGROUND_COLOR, BACKGROUND_ALPHA, engineScale());
    _background = addChild(std::make_shared<rt::Image>(_backgroundTexture));
    _background->readjustSize(w, h);

    // The floor of 0 matters for narrow bars: at 5 x 25 the width would come to 5 - 10 = -5.
    _bar = addChild(std::make_shared<rt::Quad>(std::max(0.0, w - 2 * inset), std::max(0.0, h - 2 * inset),
                                               BAR_TOP_COLOR));
    _bar->setPosition(inset, inset);
    _bar->setVertexColor(2, BAR_BOTTOM_COLOR);
    _bar->setVertexColor(3, BAR_BOTTOM_COLOR);
    _bar->setScaleX(0);
}

ProgressBar::~ProgressBar() {
    if (_backgroundTexture) _backgroundTexture->dispose();
}

double ProgressBar::engineScale() {
    auto* root = rt::DisplayRoot::current();
    const double factor = root ? root->contentScaleFactor() : 1.0;
    // A zero, negative or infinite factor counts as 1.
    return std::isfinite(factor) && factor > 0 ? factor : 1.0;
}

double ProgressBar::ratio() const {
    return _bar->scaleX();
}

void ProgressBar::setRatio(double value) {
    // This has to come before the clamp, which would pass NaN through because comparisons with it
    // are false.
    if (std::isnan(value)) value = 0;
    _bar->setScaleX(std::clamp(value, 0.0, 1.0));
}

void ProgressBar::changeColour(std::uint32_t color) {
    _bar->setColor(color);
}

void ProgressBar::dispose() {
    if (_backgroundTexture) _backgroundTexture->dispose();
    rt::Sprite::dispose();
}
