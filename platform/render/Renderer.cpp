#include "render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Loop.h"
#include "core/Trace.h"
#include "display/DisplayRoot.h"
#include "display/Stage.h"
#include "render/PictureFit.h"

namespace rt {
namespace {
void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}
}  // namespace

namespace {

// The primary display's usable area (without panels and docks); empty when the system cannot tell.
Rectangle usableArea() {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) return {};
    return {static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.w),
            static_cast<double>(r.h)};
}

void placeWindow(SDL_Window* window, const Rectangle& place) {
    SDL_SetWindowSize(window, static_cast<int>(place.width), static_cast<int>(place.height));
    SDL_SetWindowPosition(window, static_cast<int>(place.x), static_cast<int>(place.y));
}

}  // namespace

std::unique_ptr<Renderer> Renderer::createWindow(const std::string& title, int width, int height, bool vsync,
                                                 std::string* error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        setError(error, std::string("cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->_pictureWidth = std::max(1, width);
    r->_pictureHeight = std::max(1, height);
    const Rectangle usable = usableArea();
    Rectangle place = PictureFit::window(r->_pictureWidth, r->_pictureHeight, usable);
    r->_window = SDL_CreateWindow(title.c_str(), static_cast<int>(place.x), static_cast<int>(place.y),
                                  static_cast<int>(place.width), static_cast<int>(place.height),
                                  SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!r->_window) {
        setError(error, std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    // The window manager's frame is known once the window is up; the frame must fit on the display too.
    PictureFit::Frame frame;
    if (SDL_GetWindowBordersSize(r->_window, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
        (frame.top || frame.left || frame.bottom || frame.right)) {
        place = PictureFit::window(r->_pictureWidth, r->_pictureHeight, usable, frame);
        placeWindow(r->_window, place);
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    r->_renderer = SDL_CreateRenderer(r->_window, -1, flags);
    if (!r->_renderer) r->_renderer = SDL_CreateRenderer(r->_window, -1, 0);  // any renderer will do
    if (!r->_renderer) {
        setError(error, std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    r->_software = SDL_GetRendererInfo(r->_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return r;
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height, std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->_offscreen = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                   SDL_PIXELFORMAT_ARGB8888);
    if (!r->_offscreen) {
        setError(error, std::string("cannot create an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    r->_renderer = SDL_CreateSoftwareRenderer(r->_offscreen);
    if (!r->_renderer) {
        setError(error, std::string("cannot create a software renderer: ") + SDL_GetError());
        return nullptr;
    }
    r->_software = true;
    SDL_SetRenderDrawBlendMode(r->_renderer, SDL_BLENDMODE_BLEND);
    return r;
}

Renderer::~Renderer() {
    detach();
    dropTextures();
    dropPicture();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_offscreen) SDL_FreeSurface(_offscreen);
    if (_window) SDL_DestroyWindow(_window);
}

int Renderer::outputWidth() const {
    return _offscreen ? _offscreen->w : _pictureWidth;
}

int Renderer::outputHeight() const {
    return _offscreen ? _offscreen->h : _pictureHeight;
}

Rectangle Renderer::shownRect() const {
    int w = 0, h = 0;
    if (_window && _renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (w <= 0 || h <= 0)
        return {0, 0, static_cast<double>(outputWidth()), static_cast<double>(outputHeight())};
    return PictureFit::letterbox(_pictureWidth, _pictureHeight, w, h);
}

Point Renderer::windowToPicture(double x, double y) const {
    if (!_window) return {x, y};
    // Mouse events come in window coordinates, which a high-density output has more pixels for.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &ow, &oh);
    if (ww > 0 && wh > 0 && ow > 0 && oh > 0) {
        x *= static_cast<double>(ow) / ww;
        y *= static_cast<double>(oh) / wh;
    }
    return PictureFit::toPicture(shownRect(), _pictureWidth, _pictureHeight, x, y);
}

void Renderer::beginPicture() {
    _intoPicture = false;
    if (!_window) return;
    const Rectangle shown = shownRect();
    if (shown.x == 0 && shown.y == 0 && shown.width == _pictureWidth && shown.height == _pictureHeight) {
        SDL_SetRenderTarget(_renderer, nullptr);
        return;  // the window is the picture's size: drawn straight into it
    }
    if (!_picture) {
        _picture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     _pictureWidth, _pictureHeight);
        if (!_picture) {
            trace(std::string("Renderer: cannot draw the picture at its size: ") + SDL_GetError(),
                  TraceLevel::Warning);
            return;
        }
        SDL_SetTextureScaleMode(_picture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(_picture, SDL_BLENDMODE_NONE);
    }
    _intoPicture = SDL_SetRenderTarget(_renderer, _picture) == 0;
}

void Renderer::presentPicture() {
    if (_intoPicture) {
        _intoPicture = false;
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        const Rectangle shown = shownRect();
        const SDL_Rect to{static_cast<int>(shown.x), static_cast<int>(shown.y), static_cast<int>(shown.width),
                          static_cast<int>(shown.height)};
        SDL_RenderCopy(_renderer, _picture, nullptr, &to);
    }
    SDL_RenderPresent(_renderer);
}

void Renderer::dropPicture() {
    if (_picture) SDL_DestroyTexture(_picture);
    _picture = nullptr;
    _intoPicture = false;
}

// Builds the new surface and renderer completely before touching the old ones, so a failure leaves
// the current output usable. The old picture is not carried over, and in window mode the call does
// nothing.
void Renderer::resizeOffscreen(int width, int height) {
    if (!_offscreen || (width == _offscreen->w && height == _offscreen->h)) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return;
    }
    dropTextures();  // textures belong to the old renderer
    // The software renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_offscreen);
    _renderer = renderer;
    _offscreen = surface;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SDL_Texture* Renderer::textureFor(const std::shared_ptr<TextureSource>& source) {
    if (!source || source->isDisposed()) return nullptr;
    auto& entry = _cache[source->id()];
    if (entry.texture && entry.version == source->version()) {
        // Pixels someone read back since the upload are not needed for drawing.
        source->releasePixels();
        return entry.texture;
    }
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
    entry.source = source;
    entry.version = source->version();
    SDL_Surface* pixels = source->surface();
    if (!pixels) return nullptr;  // the source has said why
    entry.texture = SDL_CreateTextureFromSurface(_renderer, pixels);
    if (!entry.texture) {
        trace(std::string("Renderer: cannot upload a texture: ") + SDL_GetError(), TraceLevel::Warning);
        return nullptr;
    }
    ++_uploads;
    // The texture holds its own copy; a source that can make its pixels again lets its copy go.
    source->releasePixels();
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    return entry.texture;
}

void Renderer::purgeCache() {
    for (auto it = _cache.begin(); it != _cache.end();) {
        // The cache does not keep sources alive: once the last owner lets go, lock() gives null
        // and the texture is freed here.
        auto source = it->second.source.lock();
        if (source && !source->isDisposed()) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = _cache.erase(it);
    }
}

void Renderer::dropTextures() {
    for (auto& [id, entry] : _cache) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    _cache.clear();
}

// Starts a frame: counters go to zero, the whole output turns black, and the viewport is filled
// with the stage colour. Whatever lies outside the viewport stays as black bars.
void Renderer::beginFrame(const Viewport& viewport, std::uint32_t stageColor) {
    _drawCalls = 0;
    _texturesDrawn = 0;
    _quads = 0;
    // SDL keeps its clip between frames, and one left over would cut off the fill below.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_Rect vp{static_cast<int>(std::lround(viewport.x)), static_cast<int>(std::lround(viewport.y)),
                static_cast<int>(std::lround(viewport.width)),
                static_cast<int>(std::lround(viewport.height))};
    // The colour is 0xRRGGBB: 0x336699 gives 51, 102 and 153.
    SDL_SetRenderDrawColor(_renderer, (stageColor >> 16) & 0xFF, (stageColor >> 8) & 0xFF, stageColor & 0xFF,
                           255);
    SDL_RenderFillRect(_renderer, &vp);
}

void Renderer::drawBatches(const RenderSupport& support, const Viewport& viewport, double stageWidth,
                           double stageHeight) {
    const auto& verts = support.vertices();
    if (verts.empty()) return;
    // Scales stage units to output pixels. With a stage 400 wide and a viewport 800 wide at x 10,
    // a vertex at 100 lands at 210. A stage without a size uses scale 1 to avoid dividing by zero.
    double sx = stageWidth > 0 ? viewport.width / stageWidth : 1;
    double sy = stageHeight > 0 ? viewport.height / stageHeight : 1;
    _sdlVertices.resize(verts.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        const Vertex& v = verts[i];
        SDL_Vertex& o = _sdlVertices[i];
        o.position.x = static_cast<float>(viewport.x + v.x * sx);
        o.position.y = static_cast<float>(viewport.y + v.y * sy);
        o.color = SDL_Color{v.r, v.g, v.b, v.a};
        o.tex_coord.x = v.u;
        o.tex_coord.y = v.v;
    }
    size_t maxQuads = 0;
    for (const auto& b : support.batches()) maxQuads = std::max(maxQuads, b.numQuads);
    // The index list only grows. Every quad follows the same pattern, so a smaller batch simply
    // uses the front of it. Indices count from the batch's own first vertex, which is why
    // drawGeometry receives a pointer to that vertex.
    if (_indices.size() < maxQuads * 6) {
        size_t from = _indices.size() / 6;
        _indices.resize(maxQuads * 6);
        for (size_t q = from; q < maxQuads; ++q) {
            // Two triangles share the diagonal between corners 1 and 2: quad 1 gets 4, 5, 6 and 5,
            // 7, 6.
            int base = static_cast<int>(q * 4);
            int* idx = &_indices[q * 6];
            idx[0] = base;
            idx[1] = base + 1;
            idx[2] = base + 2;
            idx[3] = base + 1;
            idx[4] = base + 3;
            idx[5] = base + 2;
        }
    }
    // Mirrors the clip set in SDL, starting empty because beginFrame cleared it, so SDL is called
    // only when the clip changes.
    std::optional<Rectangle> clipInForce;
    std::vector<SDL_Texture*> distinct;
    for (const auto& b : support.batches()) {
        SDL_Texture* tex = nullptr;
        // A batch without a source is drawn with a null texture, which leaves just its vertex
        // colours.
        if (b.source) {
            tex = textureFor(b.source);
            // Skipping before the clip is touched keeps clipInForce in step with SDL.
            if (!tex) continue;  // disposed or not uploadable: nothing to draw
        }
        if (b.clip != clipInForce) {
            clipInForce = b.clip;
            if (b.clip) {
                // The corner rounds down and the size rounds up: with the viewport at 0 and scale
                // 1.5, a clip at x 5 that is 7 wide becomes 7 and 11 pixels.
                SDL_Rect r{static_cast<int>(std::floor(viewport.x + b.clip->x * sx)),
                           static_cast<int>(std::floor(viewport.y + b.clip->y * sy)),
                           static_cast<int>(std::ceil(b.clip->width * sx)),
                           static_cast<int>(std::ceil(b.clip->height * sy))};
                SDL_RenderSetClipRect(_renderer, &r);
            } else {
                SDL_RenderSetClipRect(_renderer, nullptr);
            }
        }
        drawGeometry(tex, &_sdlVertices[b.firstVertex], b.numQuads);
        if (tex && std::find(distinct.begin(), distinct.end(), tex) == distinct.end())
            distinct.push_back(tex);
        // Counts batches that were really drawn; skipped ones add neither calls nor quads.
        ++_drawCalls;
        _quads += b.numQuads;
    }
    if (clipInForce) SDL_RenderSetClipRect(_renderer, nullptr);
    _texturesDrawn = static_cast<int>(distinct.size());
}

void Renderer::replay(const std::vector<GeometryCall>& calls, const Viewport& viewport,
                      std::uint32_t stageColor) {
    if (!_renderer) return;
    beginPicture();
    beginFrame(viewport, stageColor);
    bool clipped = false;
    for (const auto& c : calls) {
        if (c.clipped || clipped) SDL_RenderSetClipRect(_renderer, c.clipped ? &c.clip : nullptr);
        clipped = c.clipped;
        SDL_RenderGeometry(_renderer, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                           c.indices.data(), static_cast<int>(c.indices.size()));
    }
    if (clipped) SDL_RenderSetClipRect(_renderer, nullptr);
    presentPicture();
}

// Copies the vertices and indices, because the buffers they come from are reused by later draws.
// The clip is read back from SDL, so this has to run while the clip of the drawn batch is still
// set.
void Renderer::record(SDL_Texture* texture, const SDL_Vertex* vertices, int numVertices, const int* indices,
                      int numIndices) {
    GeometryCall call;
    call.texture = texture;
    call.vertices.assign(vertices, vertices + numVertices);
    call.indices.assign(indices, indices + numIndices);
    call.clipped = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
    if (call.clipped) SDL_RenderGetClipRect(_renderer, &call.clip);
    _recording->push_back(std::move(call));
}

namespace {

// SDL's software rasteriser (2.26) finds a pixel's texel from the triangle's area and the texel
// coordinates of its corners, and multiplies one corner's texel coordinate by eight times the area (its
// fixed point counts half pixels) in 32-bit integers. Past 2^31 the result wraps: the texels read lie
// outside the texture, which draws noise or, where the read reaches unmapped memory, crashes. A full
// phone screen is such a triangle for any picture. Quads are drawn in pieces small enough that the
// product stays below 2^29 whatever corner it is taken at: a factor of four to spare for pieces a
// little larger than the side (they are cut at whole texels).
constexpr float SOFTWARE_TILE = 256;
constexpr double SOFTWARE_AREA_PRODUCT = 536870912.0;  // 2^29

// The longest side, in output pixels, of a piece of a quad textured from a texture of that size that the
// software rasteriser draws right.
float softwareTileSide(int textureWidth, int textureHeight) {
    // Eight times a piece's triangle (half of side x side) times the largest texel coordinate.
    const double texels = std::max({1, textureWidth, textureHeight});
    const double side = std::floor(std::sqrt(SOFTWARE_AREA_PRODUCT / (4.0 * texels)));
    return static_cast<float>(std::clamp(side, 16.0, static_cast<double>(SOFTWARE_TILE)));
}

// The size of the quad's bounding box along one axis. All four corners are compared because a
// rotated quad can have its extremes at any of them.
float quadExtent(const SDL_Vertex* q, float SDL_FPoint::*axis) {
    float lo = q[0].position.*axis, hi = lo;
    for (int i = 1; i < 4; ++i) {
        lo = std::min(lo, q[i].position.*axis);
        hi = std::max(hi, q[i].position.*axis);
    }
    return hi - lo;
}

// The difference is computed as int and may be negative: from 200 to 100 at 0.25 gives 175.
Uint8 mix(Uint8 a, Uint8 b, float t) {
    return static_cast<Uint8>(std::lround(a + (b - a) * t));
}

// A point of the quad (corners 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right) at (s, t).
SDL_Vertex quadPoint(const SDL_Vertex* q, float s, float t) {
    auto lerp = [](float a, float b, float f) { return a + (b - a) * f; };
    // Blends along the top and bottom edges by s, then between the two by t. Neighbouring tiles
    // compute a shared corner from the same s and t, so their positions match exactly and no gap
    // opens.
    auto bilinear = [&](auto get) {
        return lerp(lerp(get(q[0]), get(q[1]), s), lerp(get(q[2]), get(q[3]), s), t);
    };
    SDL_Vertex v;
    v.position.x = bilinear([](const SDL_Vertex& p) { return p.position.x; });
    v.position.y = bilinear([](const SDL_Vertex& p) { return p.position.y; });
    v.tex_coord.x = bilinear([](const SDL_Vertex& p) { return p.tex_coord.x; });
    v.tex_coord.y = bilinear([](const SDL_Vertex& p) { return p.tex_coord.y; });
    SDL_Color top{mix(q[0].color.r, q[1].color.r, s), mix(q[0].color.g, q[1].color.g, s),
                  mix(q[0].color.b, q[1].color.b, s), mix(q[0].color.a, q[1].color.a, s)};
    SDL_Color bottom{mix(q[2].color.r, q[3].color.r, s), mix(q[2].color.g, q[3].color.g, s),
                     mix(q[2].color.b, q[3].color.b, s), mix(q[2].color.a, q[3].color.a, s)};
    v.color = SDL_Color{mix(top.r, bottom.r, t), mix(top.g, bottom.g, t), mix(top.b, bottom.b, t),
                        mix(top.a, bottom.a, t)};
    return v;
}

// SDL's software renderer takes a quad's far texture coordinates (its largest u and v) as the last
// texels it shows rather than as the edges past them, so each textured quad loses its last row and
// column, stretching the rest over them: small text loses its baselines and the bottoms of its
// letters. Moving the far coordinates out by one texel gives back exactly the texels meant. A far edge
// on the texture's own edge cannot move (SDL refuses coordinates past 1); there the loss stays.
void reachLastTexels(SDL_Vertex* quad, int texW, int texH) {
    auto widen = [quad](float SDL_FPoint::*axis, int texels) {
        if (texels <= 0) return;
        float far = quad[0].tex_coord.*axis;
        for (int i = 1; i < 4; ++i) far = std::max(far, quad[i].tex_coord.*axis);
        const float step = 1.0f / static_cast<float>(texels);
        if (far + step > 1.0f) return;
        for (int i = 0; i < 4; ++i) {
            if (quad[i].tex_coord.*axis == far) quad[i].tex_coord.*axis = far + step;
        }
    };
    widen(&SDL_FPoint::x, texW);
    widen(&SDL_FPoint::y, texH);
}

}  // namespace

void Renderer::drawGeometry(SDL_Texture* texture, const SDL_Vertex* quads, size_t numQuads) {
    if (_software && texture) {
        drawTiled(texture, quads, numQuads);
        return;
    }
    SDL_RenderGeometry(_renderer, texture, quads, static_cast<int>(numQuads * 4), _indices.data(),
                       static_cast<int>(numQuads * 6));
    if (_recording)
        record(texture, quads, static_cast<int>(numQuads * 4), _indices.data(),
               static_cast<int>(numQuads * 6));
}

// Where to cut a quad into `parts` pieces along one axis: at whole texels of the texture, so each tile
// maps onto whole texels and the software renderer's rounding of source rectangles cannot shift them.
std::vector<float> Renderer::tileCuts(float from, float to, int texels, int parts) {
    std::vector<float> cuts{0.0f};
    float first = from * texels, last = to * texels;
    for (int k = 1; k < parts; ++k) {
        // For 500 texels in 3 parts the cuts fall at 166.67 and 333.33, rounded to 167 and 333,
        // giving the fractions 0.334 and 0.666. A mirrored range, with from above to, still yields
        // rising fractions.
        float cut = std::round(first + (last - first) * k / parts);
        // When the range covers no texels there is nothing to align with, so the quad is divided
        // evenly.
        float f = last != first ? (cut - first) / (last - first) : static_cast<float>(k) / parts;
        // Rounding can make cuts coincide, and those are dropped: 2 texels in 4 parts leave only
        // 0, 0.5 and 1. The result may therefore have fewer pieces than asked for.
        if (f > cuts.back() && f < 1.0f) cuts.push_back(f);
    }
    cuts.push_back(1.0f);
    return cuts;
}

void Renderer::drawTiled(SDL_Texture* texture, const SDL_Vertex* quads, size_t numQuads) {
    int texW = 1, texH = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    const float tile = softwareTileSide(texW, texH);
    _tileVertices.clear();
    _tileIndices.clear();
    auto emit = [&](const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d) {
        int base = static_cast<int>(_tileVertices.size());
        _tileVertices.insert(_tileVertices.end(), {a, b, c, d});
        reachLastTexels(&_tileVertices[static_cast<size_t>(base)], texW, texH);
        _tileIndices.insert(_tileIndices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
    };
    for (size_t i = 0; i < numQuads; ++i) {
        const SDL_Vertex* q = quads + i * 4;
        int across = std::max(1, static_cast<int>(std::ceil(quadExtent(q, &SDL_FPoint::x) / tile)));
        int down = std::max(1, static_cast<int>(std::ceil(quadExtent(q, &SDL_FPoint::y) / tile)));
        if (across == 1 && down == 1) {
            emit(q[0], q[1], q[2], q[3]);
            continue;
        }
        auto cols = tileCuts(q[0].tex_coord.x, q[1].tex_coord.x, texW, across);
        auto rows = tileCuts(q[0].tex_coord.y, q[2].tex_coord.y, texH, down);
        for (size_t r = 0; r + 1 < rows.size(); ++r) {
            for (size_t c = 0; c + 1 < cols.size(); ++c) {
                emit(quadPoint(q, cols[c], rows[r]), quadPoint(q, cols[c + 1], rows[r]),
                     quadPoint(q, cols[c], rows[r + 1]), quadPoint(q, cols[c + 1], rows[r + 1]));
            }
        }
    }
    SDL_RenderGeometry(_renderer, texture, _tileVertices.data(), static_cast<int>(_tileVertices.size()),
                       _tileIndices.data(), static_cast<int>(_tileIndices.size()));
    if (_recording) {
        record(texture, _tileVertices.data(), static_cast<int>(_tileVertices.size()), _tileIndices.data(),
               static_cast<int>(_tileIndices.size()));
    }
}

void Renderer::renderStage(Stage& stage, const Viewport& viewport, bool present) {
    if (!_renderer) return;
    beginPicture();
    beginFrame(viewport, stage.color());
    _support.clear();
    stage.render(_support);
    drawBatches(_support, viewport, stage.stageWidth(), stage.stageHeight());
    if (present) presentPicture();
    purgeCache();
    ++_frames;
}

void Renderer::drawSupport(const RenderSupport& support, const Viewport& viewport, double stageWidth,
                           double stageHeight) {
    if (!_renderer) return;
    beginPicture();
    beginFrame(viewport, 0);
    drawBatches(support, viewport, stageWidth, stageHeight);
    presentPicture();
}

void Renderer::renderFrame(DisplayRoot& root) {
    if (!_contextAnnounced) {
        // Set before the call, so a frame drawn from inside the notification would not announce
        // the context again. The announcement also reaches a root that has not started yet.
        _contextAnnounced = true;
        root.notifyContextCreated();
    }
    if (!root.isStarted()) return;
    renderStage(*root.stage(), root.viewport());
}

// Read in the byte order PNG rows have (R, G, B, A), so the encoder takes the frame as it is instead of
// converting a second copy of it.
SDL_Surface* Renderer::readOutput() const {
    int w = outputWidth(), h = outputHeight();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // The caller owns this surface and has to free it.
    return s;
}

namespace {

// ARGB8888 and ABGR8888 differ only in where red and blue sit: swapping them turns one into the other
// and back again.
void swapRedAndBlue(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        // Rows are found by pitch, in bytes, because a row may be longer than its visible pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            std::uint32_t v = row[x];
            // Alpha and green stay in place: 0xFF112233 becomes 0xFF332211.
            row[x] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
        }
    }
}

bool savePng(SDL_Surface* surface, const std::string& path, std::string* error) {
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) setError(error, "cannot write " + path + ": " + IMG_GetError());
    return ok;
}

}  // namespace

// The offscreen frame is encoded where it lies, turned into PNG byte order in place for the encoder
// and back after: a copy of it would cost as much again as the frame (8 MB at 1080 x 1920).
bool Renderer::saveOffscreen(const std::string& path, std::string* error) {
    swapRedAndBlue(_offscreen);
    // The view borrows the frame's pixels under the swapped format, so freeing it later leaves the
    // pixels alone.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(_offscreen->pixels, _offscreen->w, _offscreen->h,
                                                           32, _offscreen->pitch, SDL_PIXELFORMAT_ABGR8888);
    bool ok = view && savePng(view, path, error);
    if (!view) setError(error, std::string("cannot read the frame: ") + SDL_GetError());
    if (view) SDL_FreeSurface(view);
    // Reached on failure too, since nothing above returns early. pixelAt and later drawing expect
    // the original order.
    swapRedAndBlue(_offscreen);
    return ok;
}

bool Renderer::screenshotStage(Stage& stage, const Viewport& viewport, const std::string& path,
                               std::string* error) {
    if (!_renderer) {
        setError(error, "no renderer");
        return false;
    }
    // Read the back buffer before presenting: after a present its content is undefined.
    renderStage(stage, viewport, false);
    if (_offscreen) {
        bool ok = saveOffscreen(path, error);
        presentPicture();
        return ok;
    }
    SDL_Surface* shot = readOutput();
    presentPicture();
    if (!shot) {
        setError(error, std::string("cannot read the frame: ") + SDL_GetError());
        return false;
    }
    bool ok = savePng(shot, path, error);
    SDL_FreeSurface(shot);
    return ok;
}

bool Renderer::screenshot(DisplayRoot& root, const std::string& path, std::string* error) {
    return screenshotStage(*root.stage(), root.viewport(), path, error);
}

std::uint32_t Renderer::pixelAt(int x, int y) const {
    // In window mode and outside the surface the answer is 0, the same value as a fully
    // transparent black pixel.
    if (!_offscreen || x < 0 || y < 0 || x >= _offscreen->w || y >= _offscreen->h) return 0;
    const auto* row = static_cast<const std::uint8_t*>(_offscreen->pixels) + y * _offscreen->pitch;
    std::uint32_t v;
    std::memcpy(&v, row + x * 4, 4);
    return v;  // ARGB8888 in native order is 0xAARRGGBB
}

// Draws the root on every frame of the loop. Detaching first keeps it to one callback at a time.
// The callback holds bare pointers, so the loop and the root must outlive the attachment.
void Renderer::attach(Loop& loop, DisplayRoot& root) {
    detach();
    _loop = &loop;
    DisplayRoot* r = &root;
    _frameId = loop.onFrame([this, r](double) { renderFrame(*r); });
}

// May be called repeatedly: without a loop there is nothing to remove.
void Renderer::detach() {
    if (_loop) _loop->removeFrame(_frameId);
    _loop = nullptr;
    _frameId = 0;
}

void Renderer::handleEvent(const SDL_Event& event) {
    if (event.type != SDL_RENDER_TARGETS_RESET && event.type != SDL_RENDER_DEVICE_RESET) return;
    trace(event.type == SDL_RENDER_DEVICE_RESET
              ? "Renderer: device reset, textures will be uploaded again"
              : "Renderer: render targets reset, textures will be uploaded again");
    dropTextures();
    dropPicture();
    _contextAnnounced = false;  // the next frame announces the new context
}

}  // namespace rt
