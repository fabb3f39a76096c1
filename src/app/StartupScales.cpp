/*
 * Computes the letter box and scale factors for one screen from its pixel size and platform,
 * touching no shared state.
 */
#include "app/StartupScales.h"

#include <algorithm>

#include "app/Constants.h"

StartupScales StartupScales::compute(int screenWidth, int screenHeight, bool isIos) {
    StartupScales s;
    if (isIos) {
        s.targetWidth = screenWidth;
        s.targetHeight = screenHeight;
    }
    s.loginSource = isIos ? Constants::IOS_LOGIN_SOURCE : Constants::ANDROID_LOGIN_SOURCE;
    const double sw = screenWidth;
    const double sh = screenHeight;
    const double tw = s.targetWidth;
    const double th = s.targetHeight;
    if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) {
        // No screen to fit: keep the factors neutral rather than dividing by zero.
        s.viewport = rt::Viewport(0, 0, std::max(sw, 0.0), std::max(sh, 0.0));
        return s;
    }
    s.viewport = rt::Viewport::showAll(tw, th, sw, sh);
    // A 1080 x 1920 screen off iOS has ratios 2.25 and 2.4: xScale is 2.4, yScale 2.25 and
    // contentScaleFactor 480 / 1080, about 0.44, the inverse of yScale.
    s.xScale = std::max(sw / tw, sh / th);
    s.yScale = std::min(sw / tw, sh / th);
    s.contentScaleFactor = std::max(tw / sw, th / sh);
    return s;
}
