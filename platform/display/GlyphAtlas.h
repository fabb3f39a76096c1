#pragma once
// One set of texture pages shared by the glyphs of every TrueType face and size, so that text fields
// draw from a handful of textures and batch with each other. A page grows (up to a limit) before
// another one is added; a slot given back is reused by a later glyph of a size that fits it; a page
// that holds no glyph any more is released at once. Each page keeps a small white patch, so lines and
// boxes that go with text (underlines, borders) draw from the same texture as its glyphs.
#include <cstdint>
#include <memory>
#include <vector>

#include "display/Rectangle.h"
#include "display/TextureSource.h"

namespace rt {

class GlyphAtlas;

// A glyph's place in the atlas. The page's pixels may be replaced by a larger copy; the slot follows.
class GlyphSlot {
public:
    ~GlyphSlot();
    GlyphSlot(const GlyphSlot&) = delete;
    GlyphSlot& operator=(const GlyphSlot&) = delete;

    const std::shared_ptr<TextureSource>& source() const;
    // The glyph's pixels inside the page.
    const Rectangle& pixelRect() const { return _rect; }
    // Texture coordinates (0..1) of the glyph and of the page's white patch.
    Rectangle uv() const;
    Rectangle whiteUv() const;

private:
    friend class GlyphAtlas;
    struct Page;
    GlyphSlot(GlyphAtlas* atlas, Page* page, Rectangle rect, Rectangle cell)
        : _atlas(atlas), _page(page), _rect(rect), _cell(cell) {}
    GlyphAtlas* _atlas;
    Page* _page;
    Rectangle _rect;  // the glyph's pixels
    Rectangle _cell;  // the glyph with its padding: what is given back
};

class GlyphAtlas {
public:
    // Lives for the whole process: slots may be given back by statics destroyed in any order.
    static GlyphAtlas& instance();

    // Copies an 8-bit coverage bitmap (rows of `pitch` bytes) into the atlas as white with that alpha.
    // A zero-sized glyph (a space) gets an empty slot on a page all the same.
    std::shared_ptr<GlyphSlot> add(int width, int height, const std::uint8_t* coverage, int pitch);

    // Figures for tests and benchmarks.
    size_t pageCount() const;
    size_t liveSlots() const;
    // Pixels of every page together.
    size_t pixelArea() const;

    // The size a new page starts at and the largest one it grows to (tests use small ones).
    void setPageSizes(int initial, int maximum);

private:
    friend class GlyphSlot;
    GlyphAtlas() = default;
    void release(GlyphSlot& slot);
    bool place(GlyphSlot::Page& page, int w, int h, Rectangle* cell);
    bool grow(GlyphSlot::Page& page);
    std::unique_ptr<GlyphSlot::Page> newPage(int w, int h);

    std::vector<std::unique_ptr<GlyphSlot::Page>> _pages;
    int _initial = 512;
    int _maximum = 2048;
};

}  // namespace rt
