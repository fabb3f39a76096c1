/*
 * Packs glyph bitmaps into shared texture pages and hands out slots that give their space back
 * when destroyed. Adding a glyph tries the existing pages, then enlarges them one by one, and
 * creates a page only when that fails. Within a page, freed cells are tried first, then open
 * shelves (rows filled left to right), then a new shelf below the others. Slots hold a pointer to
 * their page rather than to its pixels, so the page can swap in a larger surface without touching
 * them.
 */
#include "display/GlyphAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace rt {

namespace {
// Transparent pixels around each glyph, so linear sampling never picks up a neighbour.
constexpr int kPad = 1;
// The white patch in the top-left corner of every page.
constexpr int kWhite = 4;
}  // namespace

// Pages are held by unique_ptr, so the pointers in slots stay valid when the page list
// reallocates. A page with live slots is not erased.
struct GlyphSlot::Page {
    struct Shelf {
        // The row's top, its height, and the x where its next cell starts.
        int y = 0, height = 0, x = 0;
    };
    std::shared_ptr<TextureSource> source;
    std::vector<Shelf> shelves;
    int nextY = 0;
    std::vector<Rectangle> freeCells;
    // Slots not yet given back; release() erases the page when this reaches zero.
    size_t live = 0;
};

GlyphSlot::~GlyphSlot() {
    if (_atlas) _atlas->release(*this);
}

const std::shared_ptr<TextureSource>& GlyphSlot::source() const {
    return _page->source;
}

Rectangle GlyphSlot::uv() const {
    // Computed on each call, since growing the page changes the divisor while the pixel rectangle
    // stays the same.
    double w = _page->source->pixelWidth(), h = _page->source->pixelHeight();
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

Rectangle GlyphSlot::whiteUv() const {
    double w = _page->source->pixelWidth(), h = _page->source->pixelHeight();
    // The patch's middle: sampling there never reaches its transparent surroundings.
    return {1.5 / w, 1.5 / h, 1.0 / w, 1.0 / h};
}

GlyphAtlas& GlyphAtlas::instance() {
    static GlyphAtlas* atlas = new GlyphAtlas();
    return *atlas;
}

void GlyphAtlas::setPageSizes(int initial, int maximum) {
    // Affects later pages and later growth; existing pages keep their size. The maximum is raised
    // to the initial size if it is smaller.
    _initial = std::max(16, initial);
    _maximum = std::max(_initial, maximum);
}

size_t GlyphAtlas::pageCount() const {
    return _pages.size();
}

size_t GlyphAtlas::liveSlots() const {
    size_t n = 0;
    for (const auto& p : _pages) n += p->live;
    return n;
}

size_t GlyphAtlas::pixelArea() const {
    size_t n = 0;
    for (const auto& p : _pages) n += size_t(p->source->pixelWidth()) * size_t(p->source->pixelHeight());
    return n;
}

std::unique_ptr<GlyphSlot::Page> GlyphAtlas::newPage(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Clear pixels are white with zero alpha, so linear sampling at a glyph's edge does not mix in
    // a dark color.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
    SDL_Rect white{0, 0, kWhite, kWhite};
    SDL_FillRect(s, &white, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    auto page = std::make_unique<GlyphSlot::Page>();
    page->source = std::make_shared<TextureSource>(s);
    // The first shelf begins to the right of the white patch and its gap, at x 5 with height 5, so
    // low cells can share that row.
    page->shelves.push_back({0, kWhite + kPad, kWhite + kPad});
    page->nextY = kWhite + kPad;
    return page;
}

bool GlyphAtlas::place(GlyphSlot::Page& page, int w, int h, Rectangle* cell) {
    // A cell given back first: glyphs of one size come and go together.
    for (size_t i = 0; i < page.freeCells.size(); ++i) {
        const Rectangle& f = page.freeCells[i];
        // The height limit keeps small glyphs from using up tall cells: a cell 10 high accepts a
        // freed one up to 22 high. The freed cell is handed over whole, not split.
        if (f.width >= w && f.height >= h && f.height <= h * 2 + 2) {
            *cell = f;
            page.freeCells.erase(page.freeCells.begin() + long(i));
            return true;
        }
    }
    int pageW = page.source->pixelWidth(), pageH = page.source->pixelHeight();
    for (auto& shelf : page.shelves) {
        // A shelf takes cells of roughly two thirds of its height or more: one 20 high accepts
        // heights 13 to 20. The cell gets the full shelf height, so all of it returns when freed.
        if (h <= shelf.height && h * 3 >= shelf.height * 2 - 2 && shelf.x + w <= pageW) {
            *cell = Rectangle(shelf.x, shelf.y, w, shelf.height);
            shelf.x += w;
            return true;
        }
    }
    if (page.nextY + h <= pageH && w <= pageW) {
        page.shelves.push_back({page.nextY, h, w});
        *cell = Rectangle(0, page.nextY, w, h);
        page.nextY += h;
        return true;
    }
    return false;
}

bool GlyphAtlas::grow(GlyphSlot::Page& page) {
    int w = page.source->pixelWidth(), h = page.source->pixelHeight();
    // Pages are created square and both sides double, so checking the width is enough. With the
    // default sizes a page goes 512, 1024, 2048 and stops.
    if (w * 2 > _maximum) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w * 2, h * 2, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
    SDL_Surface* old = page.source->surface();
    // Without blending the blit copies color and alpha as stored. The old pixels keep their
    // coordinates, so shelves, freed cells and slot rectangles remain valid.
    SDL_SetSurfaceBlendMode(old, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(old, nullptr, s, nullptr);
    // Every slot of the page reads its source and size through the page, so they all follow.
    page.source = std::make_shared<TextureSource>(s);
    return true;
}

std::shared_ptr<GlyphSlot> GlyphAtlas::add(int width, int height, const std::uint8_t* coverage, int pitch) {
    width = std::max(0, width);
    height = std::max(0, height);
    int cw = width + 2 * kPad, ch = height + 2 * kPad;
    GlyphSlot::Page* target = nullptr;
    Rectangle cell;
    for (auto& p : _pages) {
        if (place(*p, cw, ch, &cell)) {
            target = p.get();
            break;
        }
    }
    if (!target) {
        for (auto& p : _pages) {
            // Keeps doubling this page until the cell fits or the limit is reached, and only then
            // moves to the next page.
            while (!target && grow(*p)) {
                if (place(*p, cw, ch, &cell)) target = p.get();
            }
            if (target) break;
        }
    }
    if (!target) {
        // The side doubles until the cell, the patch and its gap fit: a 600-pixel glyph has a 602
        // cell, needs 607 and gets 1024. A very large glyph may get a page above _maximum.
        int side = _initial;
        while (side < std::max(cw, ch) + kWhite + kPad && side < 16384) side *= 2;
        auto page = newPage(side, side);
        if (!page) return nullptr;
        _pages.push_back(std::move(page));
        if (!place(*_pages.back(), cw, ch, &cell)) return nullptr;
        target = _pages.back().get();
    }
    Rectangle rect(cell.x + kPad, cell.y + kPad, width, height);
    SDL_Surface* s = target->source->surface();
    // With null coverage nothing is written and the slot stays transparent, as new pages and freed
    // cells are already blank.
    for (int y = 0; y < height && coverage; ++y) {
        // RGBA32 stores its bytes as R, G, B, A on any byte order, so alpha is at offset 3.
        auto* row = static_cast<std::uint8_t*>(s->pixels) + (int(rect.y) + y) * s->pitch + int(rect.x) * 4;
        const std::uint8_t* src = coverage + y * pitch;
        for (int x = 0; x < width; ++x) {
            row[x * 4 + 0] = 255;
            row[x * 4 + 1] = 255;
            row[x * 4 + 2] = 255;
            row[x * 4 + 3] = src[x];
        }
    }
    target->source->touch();
    ++target->live;
    return std::shared_ptr<GlyphSlot>(new GlyphSlot(this, target, rect, cell));
}

void GlyphAtlas::release(GlyphSlot& slot) {
    GlyphSlot::Page* page = slot._page;
    // The page is searched for by address before it is used; a slot whose page is not in the list
    // is ignored.
    auto it = std::find_if(_pages.begin(), _pages.end(), [&](const auto& p) { return p.get() == page; });
    if (it == _pages.end()) return;
    if (--page->live == 0) {
        _pages.erase(it);
        return;
    }
    // Blank the cell so a later, smaller glyph in it shows nothing of this one.
    SDL_Surface* s = page->source->surface();
    SDL_Rect r{int(slot._cell.x), int(slot._cell.y), int(slot._cell.width), int(slot._cell.height)};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, 255, 255, 255, 0));
    page->freeCells.push_back(slot._cell);
}

}  // namespace rt
