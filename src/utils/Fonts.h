#pragma once
// Text sizes scaled to the screen, the regular and bold face names in force and the colour palette.
//
// Raw sizes are design pixels of the 480 x 800 design space: defaults until the packaged font-size
// file (main/<device folder>/common/fontsize.xml of the theme) has been read, which replaces all seven
// (a missing element or attribute gives 0, text that is not a number gives NaN). A getter divides its
// raw size by contentScaleFactor (the medium size alone is multiplied by X_SCALE instead).
//
// A size that cannot be drawn -- a raw value that is not finite or not positive, or a scaled result
// that is not -- is replaced by a size that can: the size's own default when it has one (header 40,
// large 35, medium 30, small 20), else SAFE_SIZE, scaled the same way. A scale factor that start-up
// has not set yet (not finite or not positive) counts as 1.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Signal.h"

namespace rt {
class Event;
class FileReader;
}  // namespace rt

class Fonts {
    // Only getInstance() can name the guard; any other construction (a null guard) throws.
    struct Guard {};

public:
    static constexpr double DEFAULT_HEADER_SIZE = 40;
    static constexpr double DEFAULT_LARGE_SIZE = 35;
    static constexpr double DEFAULT_MEDIUM_SIZE = 30;
    static constexpr double DEFAULT_SMALL_SIZE = 20;
    // In place of font30 and the payout sizes when they cannot be drawn (they have no usable default).
    static constexpr double SAFE_SIZE = 20;

    static Fonts& getInstance();

    explicit Fonts(const Guard* guard);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The font-size file: "assets/themes/defaultTheme/main/" + device folder + "/common/fontsize.xml".
    static std::string fontSizePath();
    // Starts reading the font-size file on the loop. A file that cannot be read or parsed keeps the
    // sizes as they are (traced).
    void loadFont();
    // Sent when a load of the font-size file has ended, whether the sizes were read or kept.
    rt::Signal<> loadEnded;
    bool isLoaded() const { return _loaded; }

    double headerFont() const;
    double largeFont() const;
    double mediumFont() const;
    double smallFont() const;
    double font30() const;
    double fontPayoutH() const;
    double fontPayoutTotal() const;

    // Raw sizes as stored (design pixels, unchecked).
    double rawHeaderFont() const { return _header; }
    double rawLargeFont() const { return _large; }
    double rawMediumFont() const { return _medium; }
    double rawSmallFont() const { return _small; }
    double rawFont30() const { return _font30; }
    double rawFontPayoutH() const { return _payoutH; }
    double rawFontPayoutTotal() const { return _payoutTotal; }

    void setHeaderFont(double raw) { _header = raw; }
    void setLargeFont(double raw) { _large = raw; }
    void setMediumFont(double raw) { _medium = raw; }
    void setSmallFont(double raw) { _small = raw; }
    void setFont30(double raw) { _font30 = raw; }
    void setFontPayoutH(double raw) { _payoutH = raw; }
    void setFontPayoutTotal(double raw) { _payoutTotal = raw; }
    // Back to the sizes of a run whose file has not been read.
    void restoreDefaultSizes();

    // Face names in force, set by the UI theme ("NotoSansUI-Regular", "NotoSansUI-Bold").
    std::string fontRegular;
    std::string fontBold;

    // The palette, 24-bit RGB.
    uint32_t colorWhite = 0xFFFFFF;
    uint32_t colorBlack = 0x000000;
    uint32_t colorRed = 0xFF0000;
    uint32_t colorGreen = 0x35B74B;
    uint32_t colorGraylite = 0x999999;
    uint32_t colorGold = 0xFFFF00;
    uint32_t colorGray = 0x222222;
    uint32_t colorLightGold = 0xFFFF99;
    uint32_t colorBlue = 0x003399;
    uint32_t colorDarkGold = 0x362A19;

private:
    void onFileRead(rt::Event& event);
    void onFileError(rt::Event& event);

    double _header = DEFAULT_HEADER_SIZE;
    double _large = DEFAULT_LARGE_SIZE;
    double _medium = DEFAULT_MEDIUM_SIZE;
    double _small = DEFAULT_SMALL_SIZE;
    double _font30 = 0;
    double _payoutH;
    double _payoutTotal;
    bool _loaded = false;
    std::unique_ptr<rt::FileReader> _reader;
};
