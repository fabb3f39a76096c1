#pragma once
// The design space and the scale factors of one screen, as start-up computes them: the design size
// (480 x 800, or the screen itself on iOS), the letter-box viewport that fits the design size whole
// into the screen, and the three factors the views scale by. Pure arithmetic, so the table of
// screens can be checked without a window.
#include "display/Viewport.h"

class StartupScales {
public:
    static constexpr int DESIGN_WIDTH = 480;
    static constexpr int DESIGN_HEIGHT = 800;

    // screenWidth x screenHeight: the native stage's full-screen size in pixels.
    static StartupScales compute(int screenWidth, int screenHeight, bool isIos);

    int targetWidth = DESIGN_WIDTH;
    int targetHeight = DESIGN_HEIGHT;
    // The larger and the smaller of the width and height ratios.
    double xScale = 1;
    double yScale = 1;
    // Design size / screen size, the larger of the two: how big a design-space picture is as a texture.
    double contentScaleFactor = 1;
    // The design size fitted into the screen ("show all"), centred.
    rt::Viewport viewport;
    // The login source the service is told: the code of the device family.
    double loginSource = 0;
};
