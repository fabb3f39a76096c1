/*
 * Owns one RGBA surface per source and adds its size to process-wide atomic totals. The pixel
 * pointer changes only in hold() and letGo(), which keeps the byte total in step with it. After
 * releasePixels() the next surface() or pixel() call runs the restorer and holds the result;
 * dispose() drops the restorer and ends that cycle.
 */
#include "display/TextureSource.h"

#include <SDL.h>

#include <atomic>
#include <utility>

#include "core/Trace.h"

namespace rt {
namespace {
std::atomic<std::uint64_t> nextSourceId{1};
std::atomic<size_t> liveSources{0};
std::atomic<size_t> heldBytes{0};

// Consumes its argument: the surface comes back as is or is freed after conversion, so callers may
// use only the result.
SDL_Surface* toRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

size_t bytesOf(const SDL_Surface* surface) {
    return surface ? size_t(surface->pitch) * size_t(surface->h) : 0;
}
}  // namespace

TextureSource::TextureSource(SDL_Surface* surface, bool mipMaps, Restorer restorer)
    : _restorer(std::move(restorer)), _mipMaps(mipMaps), _id(nextSourceId++) {
    ++liveSources;
    hold(toRgba(surface));
    if (_surface) {
        _width = _surface->w;
        _height = _surface->h;
    } else {
        _disposed = true;
        _restorer = nullptr;
    }
}

TextureSource::~TextureSource() {
    dispose();
    --liveSources;
}

size_t TextureSource::liveCount() {
    return liveSources;
}

size_t TextureSource::heldPixelBytes() {
    return heldBytes;
}

// Does not free an earlier surface; both callers come here with none held.
void TextureSource::hold(SDL_Surface* surface) const {
    _surface = surface;
    heldBytes += bytesOf(_surface);
}

void TextureSource::letGo() const {
    if (!_surface) return;
    heldBytes -= bytesOf(_surface);
    SDL_FreeSurface(_surface);
    _surface = nullptr;
}

void TextureSource::dispose() {
    if (_disposed) return;
    _disposed = true;
    _restorer = nullptr;
    letGo();
    ++_version;
}

void TextureSource::touch() {
    // Whatever was written is only in this copy now.
    if (_surface) _restorer = nullptr;
    ++_version;
}

void TextureSource::releasePixels() {
    if (canReleasePixels()) letGo();
}

SDL_Surface* TextureSource::surface() const {
    if (_surface || _disposed || !_restorer) return _surface;
    SDL_Surface* made = toRgba(_restorer());
    // The size must match because _width and _height are fixed at construction and pixel() checks
    // its bounds against them.
    if (!made || made->w != _width || made->h != _height) {
        // Said once: what could not be made again will not be tried for every frame.
        trace("TextureSource: the pixels of a released picture could not be made again", TraceLevel::Warning);
        if (made) SDL_FreeSurface(made);
        _restorer = nullptr;
        return nullptr;
    }
    // The version stays as it was, since the pixels are the same picture.
    hold(made);
    return _surface;
}

std::uint32_t TextureSource::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    const SDL_Surface* s = surface();
    if (!s) return 0;
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    const std::uint8_t* p = row + x * 4;  // RGBA32: bytes R, G, B, A in memory
    // Bytes 11 22 33 FF in memory give 0xFF112233.
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

}  // namespace rt
