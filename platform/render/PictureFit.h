#pragma once
// Where the picture of the screen being emulated goes on the desktop: the window it opens in (the
// screen's own size when that fits the display's usable area, else scaled down to fit, centred) and
// the rectangle of a window it is shown in at any size (its aspect kept, centred, the rest black).
// Pure arithmetic, so that the sizes can be checked without a display.
#include "display/Point.h"
#include "display/Rectangle.h"

namespace rt {

class PictureFit {
public:
    // The window for a picture of pictureWidth x pictureHeight on a display whose usable area is
    // `usable` (desktop coordinates); the frame the window manager adds around it is given by its
    // sides. An empty usable area (nothing known of the display) keeps the picture's size.
    struct Frame {
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
    };
    static Rectangle window(int pictureWidth, int pictureHeight, const Rectangle& usable, const Frame& frame);
    static Rectangle window(int pictureWidth, int pictureHeight, const Rectangle& usable);

    // The picture shown whole in an output of outputWidth x outputHeight pixels, keeping its aspect.
    static Rectangle letterbox(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight);

    // An output pixel mapped back to the picture's pixels through that letterbox.
    static Point toPicture(const Rectangle& letterbox, int pictureWidth, int pictureHeight, double x,
                           double y);
};

}  // namespace rt
