#include "display/TextureSource.h"

#include <SDL.h>

#include <atomic>

namespace rt {
namespace {
std::atomic<std::uint64_t> nextSourceId{1};
std::atomic<size_t> liveSources{0};

SDL_Surface* toRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}
}  // namespace

TextureSource::TextureSource(SDL_Surface* surface, bool mipMaps)
    : _surface(toRgba(surface)), _mipMaps(mipMaps), _id(nextSourceId++) {
    ++liveSources;
    if (_surface) {
        _width = _surface->w;
        _height = _surface->h;
    }
}

TextureSource::~TextureSource() {
    dispose();
    --liveSources;
}

size_t TextureSource::liveCount() {
    return liveSources;
}

void TextureSource::dispose() {
    if (!_surface) return;
    SDL_FreeSurface(_surface);
    _surface = nullptr;
    ++_version;
}

std::uint32_t TextureSource::pixel(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return 0;
    const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch;
    const std::uint8_t* p = row + x * 4;  // RGBA32: bytes R, G, B, A in memory
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

}  // namespace rt
