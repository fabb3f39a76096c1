#pragma once
// The device's screen density and the toolkit's phone-or-tablet test. The application shell sets
// the density from its settings (the desktop has no real one); everything else reads it here. A
// device counts as a tablet when its screen's diagonal is at least TABLET_MINIMUM_DIAGONAL inches:
// that puts every phone of the design's sizes (up to about 6.9 inches) on the phone side and every
// tablet (7 inches and up) on the other.
namespace rt {

class Stage;

class DeviceInfo {
public:
    static constexpr double DEFAULT_DPI = 240;
    static constexpr double TABLET_MINIMUM_DIAGONAL = 7;

    // Dots per inch of the screen (a value of 0 or less, or not a number, is ignored).
    static double dpi();
    static void setDpi(double dpi);
    static void resetDpi();

    // The screen's size in inches, from its size in pixels and the density.
    static double screenInchesX(double widthPixels);
    static double screenInchesY(double heightPixels);
    static double screenDiagonalInches(double widthPixels, double heightPixels);
    static bool isTablet(double widthPixels, double heightPixels);
    static bool isPhone(double widthPixels, double heightPixels) {
        return !isTablet(widthPixels, heightPixels);
    }
    // The same for a stage taken as the full screen.
    static bool isTablet(const Stage& stage);
};

}  // namespace rt
