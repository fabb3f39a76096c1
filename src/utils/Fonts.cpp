/*
 * Keeps raw text sizes and scales them to the screen each time one is asked for. loadFont() starts
 * a read on the loop; onFileRead() replaces the raw sizes, or onFileError() keeps them, and either
 * way loadEnded is sent last. The getters pass a raw size and its fallback through divided() or
 * multiplied(), which share drawnSize(). Because scaling happens in the getters, a change of scale
 * factor takes effect without another load.
 */
#include "utils/Fonts.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>

#include "app/Constants.h"
#include "core/ErrorEvent.h"
#include "data/FileReader.h"
#include "data/Xml.h"
#include "data/XmlDocument.h"
#include "utils/ErrorHandler.h"
#include "utils/LayoutFiles.h"

namespace {

constexpr std::string_view kClassName = "Fonts";
// Marks a size that has no value yet. NaN fails drawable(), so a getter falls back instead of
// returning it.
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

bool drawable(double size) {
    return std::isfinite(size) && size > 0;
}

double usableFactor(double factor) {
    return drawable(factor) ? factor : 1.0;
}

// The size to draw: raw scaled, else the fallback scaled, else the fallback as it is (a factor so
// extreme that even the fallback overflows).
template <class Scale>
double drawnSize(double raw, double fallback, Scale scale) {
    // With a divisor of 2, a raw 0 is skipped and the fallback 20 gives 10. With a multiplier of
    // 1e308, a fallback of 30 overflows to infinity, so the plain 30 is returned.
    for (double candidate : {raw, fallback}) {
        if (!drawable(candidate)) continue;
        double size = scale(candidate);
        if (drawable(size)) return size;
    }
    return fallback;
}

double divided(double raw, double fallback) {
    double factor = usableFactor(Constants::contentScaleFactor);
    return drawnSize(raw, fallback, [factor](double v) { return v / factor; });
}

double multiplied(double raw, double fallback) {
    double factor = usableFactor(Constants::X_SCALE);
    return drawnSize(raw, fallback, [factor](double v) { return v * factor; });
}

// The size attribute of the root's child: 0 when the element or attribute is absent, NaN when its
// text is not a number.
double sizeOf(pugi::xml_node root, std::string_view element) {
    std::optional<std::string> text = rt::xmlAttr(rt::xmlChild(root, element), "size");
    if (!text) return 0;
    const char* begin = text->c_str();
    char* end = nullptr;
    double value = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
    // strtod stops at the first character it cannot use, so the whole text counts as a number only
    // if the end is reached: "24 " gives 24, while "24px" and an empty text give NaN.
    if (end == begin || !end || *end != '\0') return kUnset;
    return value;
}

}  // namespace

Fonts& Fonts::getInstance() {
    static const Guard guard;
    static Fonts instance(&guard);
    return instance;
}

Fonts::Fonts(const Guard* guard) : _payoutH(kUnset), _payoutTotal(kUnset) {
    if (!guard) {
        throw std::logic_error("Cannot create instance of singleton class Fonts, use getInstance() instead");
    }
}

Fonts::~Fonts() = default;

std::string Fonts::fontSizePath() {
    return LayoutFiles::commonFolder() + "fontsize.xml";
}

void Fonts::loadFont() {
    // A fresh reader per read: it attaches to the loop that is current now.
    _reader = std::make_unique<rt::FileReader>();
    _reader->addEventListener(rt::FileReader::COMPLETE, this, &Fonts::onFileRead);
    _reader->addEventListener(rt::FileReader::IO_ERROR, this, &Fonts::onFileError);
    _reader->load(fontSizePath());
}

void Fonts::onFileRead(rt::Event&) {
    rt::XmlDocument document = rt::XmlDocument::fromBytes(_reader->bytes(), _reader->file().url());
    _reader->close();
    if (!document.ok()) {
        ErrorHandler::log(kClassName, "the font-size file could not be parsed; sizes kept");
        // Sent on failure too, so that whoever waits for the load to end is not left waiting.
        loadEnded.dispatch();
        return;
    }
    pugi::xml_node root = document.root();
    // The whole set is replaced before loadEnded is sent, so its listeners already get the new
    // sizes from the getters.
    _header = sizeOf(root, "headerfont");
    _large = sizeOf(root, "largefont");
    _medium = sizeOf(root, "mediumfont");
    _small = sizeOf(root, "smallfont");
    _font30 = sizeOf(root, "font30");
    _payoutH = sizeOf(root, "fontPayoutH");
    _payoutTotal = sizeOf(root, "fontPayoutTotal");
    _loaded = true;
    loadEnded.dispatch();
}

// The loaded flag is left alone here: after an earlier successful load it stays true, and the
// sizes of that load stay in force.
void Fonts::onFileError(rt::Event& event) {
    const auto* error = dynamic_cast<const rt::ErrorEvent*>(&event);
    ErrorHandler::log(kClassName, "the font-size file could not be read (" +
                                      (error ? error->text() : event.type()) + "); sizes kept");
    loadEnded.dispatch();
}

void Fonts::restoreDefaultSizes() {
    _header = DEFAULT_HEADER_SIZE;
    _large = DEFAULT_LARGE_SIZE;
    _medium = DEFAULT_MEDIUM_SIZE;
    _small = DEFAULT_SMALL_SIZE;
    _font30 = 0;
    _payoutH = kUnset;
    _payoutTotal = kUnset;
    _loaded = false;
}

double Fonts::headerFont() const {
    return divided(_header, DEFAULT_HEADER_SIZE);
}
double Fonts::largeFont() const {
    return divided(_large, DEFAULT_LARGE_SIZE);
}
// The default 30 with an X_SCALE of 1.5 gives 45, whereas the header's 40 with a
// contentScaleFactor of 2 gives 20.
double Fonts::mediumFont() const {
    return multiplied(_medium, DEFAULT_MEDIUM_SIZE);
}
double Fonts::smallFont() const {
    return divided(_small, DEFAULT_SMALL_SIZE);
}
// The raw value starts at 0, which cannot be drawn, so until one is read or set this gives
// SAFE_SIZE divided by the factor.
double Fonts::font30() const {
    return divided(_font30, SAFE_SIZE);
}
double Fonts::fontPayoutH() const {
    return divided(_payoutH, SAFE_SIZE);
}
double Fonts::fontPayoutTotal() const {
    return divided(_payoutTotal, SAFE_SIZE);
}
