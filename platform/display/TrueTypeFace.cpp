/*
 * Opens font files with FreeType, shapes text with HarfBuzz and puts rasterised glyphs into the
 * shared atlas. open() first looks for a live face under the same path, size and style, and
 * otherwise builds one on file bytes shared between faces. The caches hold weak references, so the
 * callers' pointers alone decide how long a face lives. fit() builds on shape(), whose glyph
 * indices are what image() takes and renders on first use.
 */
#include "display/TrueTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <tuple>

#include "core/Trace.h"

namespace rt {
namespace {

using Key = std::tuple<std::string, int, bool, bool>;

// Process-wide font state. Never destroyed: faces may be released by statics in any order at exit.
struct Library {
    // Null when FreeType could not start; open() then returns null for every request.
    FT_Library ft = nullptr;
    std::map<Key, std::weak_ptr<TrueTypeFace>> faces;
    // Lets several sizes and styles of one file share a single copy of its bytes. An expired entry
    // stays until the same path is read again.
    std::map<std::string, std::weak_ptr<std::vector<FT_Byte>>> files;
};

Library& library() {
    static Library* lib = [] {
        auto* l = new Library();
        if (FT_Init_FreeType(&l->ft) != 0) {
            trace("Fonts: cannot start FreeType", TraceLevel::Error);
            l->ft = nullptr;
        }
        return l;
    }();
    return *lib;
}

std::shared_ptr<std::vector<FT_Byte>> fileBytes(const std::string& path) {
    auto& files = library().files;
    if (auto it = files.find(path); it != files.end()) {
        if (auto bytes = it->second.lock()) return bytes;
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    // Sized from the file: read by iterators the buffer would grow by doubling and keep up to half a
    // font's size again for every face in use.
    std::streamoff size = in.tellg();
    if (size <= 0 || !in.seekg(0)) return nullptr;
    auto bytes = std::make_shared<std::vector<FT_Byte>>(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes->data()), size)) return nullptr;
    files[path] = bytes;
    return bytes;
}

// HarfBuzz positions here are 26.6 fixed point, 64 units to a pixel: 96 becomes 1.5.
double fromFixed(hb_position_t v) {
    return v / 64.0;
}

}  // namespace

struct TrueTypeFace::Impl {
    Key key;
    // They must outlive the face. The destructor's body runs before the members are destroyed, so
    // FT_Done_Face still finds them there.
    std::shared_ptr<std::vector<FT_Byte>> bytes;  // FreeType reads the face from them
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    bool bold = false, italic = false;
    // One 24th of the em: at 32 pixels that is 2048 / 24 = 85 units, about 1.33 pixels.
    FT_Pos boldAdvance = 0;  // what emboldening adds to each advance (26.6)

    ~Impl() {
        if (font) hb_font_destroy(font);
        if (face) FT_Done_Face(face);
    }
};

std::shared_ptr<TrueTypeFace> TrueTypeFace::open(const std::string& path, int pixelSize, bool bold,
                                                 bool italic) {
    auto& lib = library();
    if (!lib.ft || path.empty() || pixelSize <= 0) return nullptr;
    Key key{path, pixelSize, bold, italic};
    if (auto it = lib.faces.find(key); it != lib.faces.end()) {
        if (auto face = it->second.lock()) return face;
    }
    auto impl = std::make_unique<Impl>();
    impl->key = key;
    impl->bytes = fileBytes(path);
    if (!impl->bytes) return nullptr;
    // FreeType does not copy the buffer, which is why Impl keeps a share of it. Index 0 picks the
    // first face of the file.
    if (FT_New_Memory_Face(lib.ft, impl->bytes->data(), FT_Long(impl->bytes->size()), 0, &impl->face) != 0) {
        impl->face = nullptr;
        trace("Fonts: not a font: " + path, TraceLevel::Warning);
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(impl->face, 0, FT_UInt(pixelSize)) != 0) {
        trace("Fonts: cannot size " + path, TraceLevel::Warning);
        return nullptr;
    }
    // Must follow the sizing, because HarfBuzz takes its scale from the face's current size. The
    // font holds its own reference to the face, which ~Impl drops before releasing ours.
    impl->font = hb_ft_font_create_referenced(impl->face);
    impl->bold = bold;
    impl->italic = italic;
    const FT_Size_Metrics& m = impl->face->size->metrics;
    // As FreeType's own emboldening widens each glyph.
    if (bold) impl->boldAdvance = FT_MulFix(impl->face->units_per_EM, m.y_scale) / 24;

    std::shared_ptr<TrueTypeFace> face(new TrueTypeFace(std::move(impl)));
    FT_Face f = face->_impl->face;
    // Rounded up so that no part of a pixel is lost. FreeType's descender is negative below the
    // baseline: -275 units become a descent of 5.
    face->_ascent = int(std::ceil(m.ascender / 64.0));
    face->_descent = int(std::ceil(-m.descender / 64.0));
    // At least ascent plus descent, so that neighbouring lines do not overlap even when the font
    // states a smaller height.
    face->_lineSkip = std::max(int(std::ceil(m.height / 64.0)), face->_ascent + face->_descent);
    if (FT_IS_SCALABLE(f)) {
        // The font gives a negative position below the baseline, in font units. Scaled and
        // negated, -200 in a 2048-unit em at 32 pixels becomes 3.125 pixels down.
        face->_underlineOffset = -FT_MulFix(f->underline_position, m.y_scale) / 64.0;
        face->_underlineThickness =
            std::max(1.0, std::round(FT_MulFix(f->underline_thickness, m.y_scale) / 64.0));
    } else {
        face->_underlineOffset = 1;
    }
    lib.faces[key] = face;
    return face;
}

TrueTypeFace::TrueTypeFace(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

TrueTypeFace::~TrueTypeFace() {
    auto& faces = library().faces;
    auto it = faces.find(_impl->key);
    // Only an expired entry goes; a live face registered under the same key must stay findable.
    if (it != faces.end() && it->second.expired()) faces.erase(it);
}

size_t TrueTypeFace::openCount() {
    size_t n = 0;
    for (const auto& [key, face] : library().faces) n += face.expired() ? 0 : 1;
    return n;
}

// Shapes the whole text as one run, with script and direction guessed from its content, and adds
// up advances to place each glyph. Kerning and ligatures depend on neighbours, so the widths of
// separately shaped pieces need not add up to that of the whole.
TrueTypeFace::Line TrueTypeFace::shape(std::string_view text) const {
    Line line;
    if (text.empty()) return line;
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, text.data(), int(text.size()), 0, int(text.size()));
    hb_buffer_guess_segment_properties(buf);
    hb_shape(_impl->font, buf, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
    line.glyphs.reserve(count);
    double pen = 0;
    for (unsigned i = 0; i < count; ++i) {
        Glyph g;
        g.index = info[i].codepoint;
        g.cluster = info[i].cluster;
        g.x = pen + fromFixed(pos[i].x_offset);
        g.y = fromFixed(pos[i].y_offset);
        // Marks with no advance of their own get no bold widening either, or they would push the
        // following glyphs along.
        g.advance = fromFixed(pos[i].x_advance + (pos[i].x_advance != 0 ? _impl->boldAdvance : 0));
        pen += g.advance;
        line.glyphs.push_back(g);
    }
    // The small subtraction keeps rounding noise from costing a pixel: 120.0000001 gives 120,
    // while 120.25 gives 121.
    line.width = std::ceil(pen - 1e-6);
    hb_buffer_destroy(buf);
    return line;
}

// Adds whole clusters in text order until one no longer fits, so a ligature or a base with its
// marks is never split. With clusters at bytes 0 (10 wide) and 3 (6 wide) and a width of 12, the
// result is 3.
size_t TrueTypeFace::fit(std::string_view text, double width) const {
    if (text.empty()) return 0;
    Line line = shape(text);
    // Advances per cluster in the text's own order, whatever the direction they are shown in.
    std::vector<std::pair<std::uint32_t, double>> clusters;
    for (const auto& g : line.glyphs) clusters.emplace_back(g.cluster, g.advance);
    std::sort(clusters.begin(), clusters.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    double used = 0;
    size_t end = 0;
    for (size_t i = 0; i < clusters.size();) {
        std::uint32_t c = clusters[i].first;
        double adv = 0;
        for (; i < clusters.size() && clusters[i].first == c; ++i) adv += clusters[i].second;
        // A cluster ends where the next one starts, or at the end of the text for the last.
        size_t next = i < clusters.size() ? clusters[i].first : text.size();
        // Half a pixel of tolerance: 99.8 still fits into 99.4.
        if (used + adv > width + 0.5) break;
        used += adv;
        end = next;
    }
    if (end == 0) {
        // Not even the first code point fits: it goes on the line alone.
        end = 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return end;
}

// The pointer stays good while the face lives, since the map does not move its elements when it
// grows. Failures are not cached, so a later call tries again.
const TrueTypeFace::Image* TrueTypeFace::image(std::uint32_t glyphIndex) {
    if (auto it = _images.find(glyphIndex); it != _images.end()) return &it->second;
    FT_Face f = _impl->face;
    // Embedded bitmaps are skipped because slanting works on outlines. Both style changes must
    // come before rendering.
    if (FT_Load_Glyph(f, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return nullptr;
    if (_impl->bold) FT_GlyphSlot_Embolden(f->glyph);
    if (_impl->italic) FT_GlyphSlot_Oblique(f->glyph);
    if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
    const FT_Bitmap& bm = f->glyph->bitmap;
    Image img;
    // A glyph that shows nothing (a space) takes no room in the atlas.
    if (bm.width > 0 && bm.rows > 0) {
        // The atlas is given 8-bit coverage with rows running top down, which a positive pitch
        // means.
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.pitch <= 0 || !bm.buffer) return nullptr;
        img.width = int(bm.width);
        img.height = int(bm.rows);
        img.left = f->glyph->bitmap_left;
        img.top = f->glyph->bitmap_top;
        img.slot = GlyphAtlas::instance().add(img.width, img.height, bm.buffer, bm.pitch);
        if (!img.slot) return nullptr;
    }
    // A blank glyph is cached with a null slot and zero size; the non-null result tells it from a
    // failure.
    return &_images.emplace(glyphIndex, std::move(img)).first->second;
}

}  // namespace rt
