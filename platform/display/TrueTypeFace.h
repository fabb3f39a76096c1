#pragma once
// A TrueType face file at one pixel size and style, as text fields draw it: text shaped by HarfBuzz
// (kerning, ligatures, the marks and clusters of complex scripts, right-to-left runs), glyphs
// rasterised by FreeType into the shared glyph atlas on first use. Faces are shared: asking again for
// the same file, size and style while one is in use gives that one; the last user's release frees it
// and gives its glyphs' room in the atlas back.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "display/GlyphAtlas.h"

namespace rt {

class TrueTypeFace {
public:
    // Null when the file is missing or is no font, or the size is not positive.
    static std::shared_ptr<TrueTypeFace> open(const std::string& path, int pixelSize, bool bold, bool italic);
    ~TrueTypeFace();
    TrueTypeFace(const TrueTypeFace&) = delete;
    TrueTypeFace& operator=(const TrueTypeFace&) = delete;

    // Pixels above the baseline, below it (positive) and from one line's top to the next one's.
    int ascent() const { return _ascent; }
    int descent() const { return _descent; }
    int lineSkip() const { return _lineSkip; }
    // Where an underline goes below the baseline, and how thick it is, in pixels.
    double underlineOffset() const { return _underlineOffset; }
    double underlineThickness() const { return _underlineThickness; }

    // A glyph of shaped text, in visual order. x is its pen position from the start of the line plus
    // its own offset; y its offset above the baseline; cluster the byte in the text it comes from.
    struct Glyph {
        std::uint32_t index = 0;
        std::uint32_t cluster = 0;
        double x = 0, y = 0;
        double advance = 0;
    };
    struct Line {
        std::vector<Glyph> glyphs;
        double width = 0;
    };
    Line shape(std::string_view text) const;
    double measure(std::string_view text) const { return shape(text).width; }
    // The bytes of text, from its start, whose glyphs fit into width (at least one code point when
    // the text is not empty and its first one does not fit).
    size_t fit(std::string_view text, double width) const;

    // A rasterised glyph: its bitmap's offset from the pen (left) and above the baseline (top).
    struct Image {
        std::shared_ptr<GlyphSlot> slot;
        int left = 0, top = 0, width = 0, height = 0;
    };
    // Null when the glyph cannot be rasterised.
    const Image* image(std::uint32_t glyphIndex);

    // Faces alive now (tests: released when no text uses them).
    static size_t openCount();

private:
    struct Impl;
    explicit TrueTypeFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
    int _ascent = 0, _descent = 0, _lineSkip = 0;
    double _underlineOffset = 0, _underlineThickness = 1;
    std::unordered_map<std::uint32_t, Image> _images;
};

}  // namespace rt
