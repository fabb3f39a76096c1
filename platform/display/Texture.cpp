#include "display/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt {
namespace {

double validScale(double scale) {
    return scale > 0 && std::isfinite(scale) ? scale : 1;
}

std::shared_ptr<Texture> wrap(SDL_Surface* surface, double scale, bool mipMaps) {
    if (!surface) return nullptr;
    auto source = std::make_shared<TextureSource>(surface, mipMaps);
    if (source->isDisposed()) return nullptr;
    Rectangle region(0, 0, source->pixelWidth(), source->pixelHeight());
    auto tex = std::make_shared<Texture>(source, region, validScale(scale));
    return tex;
}

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

Texture::Texture(std::shared_ptr<TextureSource> source, Rectangle pixelRegion, double scale,
                 std::optional<Rectangle> frame, std::shared_ptr<Texture> parent)
    : _source(std::move(source)),
      _pixelRegion(pixelRegion),
      _scale(validScale(scale)),
      _frame(frame),
      _parent(std::move(parent)),
      _ownsSource(_parent == nullptr) {}

std::shared_ptr<Texture> Texture::fromBytes(std::span<const std::uint8_t> bytes, double scale, bool mipMaps,
                                            std::string* error) {
    if (bytes.empty()) {
        setError(error, "no picture data");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        setError(error, SDL_GetError());
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) {
        setError(error, std::string("not a picture: ") + IMG_GetError());
        return nullptr;
    }
    return wrap(surface, scale, mipMaps);
}

std::shared_ptr<Texture> Texture::fromFile(const std::string& path, double scale, bool mipMaps,
                                           std::string* error) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        setError(error, "cannot load " + path + ": " + IMG_GetError());
        return nullptr;
    }
    return wrap(surface, scale, mipMaps);
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, double scale, bool mipMaps) {
    if (!surface) return nullptr;
    return wrap(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0), scale, mipMaps);
}

std::shared_ptr<Texture> Texture::adoptSurface(SDL_Surface* surface, double scale, bool mipMaps) {
    return wrap(surface, scale, mipMaps);
}

std::shared_ptr<Texture> Texture::fromRgba(int width, int height, std::span<const std::uint8_t> rgba,
                                           double scale, bool mipMaps) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    rgba.data() + size_t(y) * width * 4, size_t(width) * 4);
    }
    return wrap(surface, scale, mipMaps);
}

std::shared_ptr<Texture> Texture::fromColor(int width, int height, std::uint32_t rgb, double alpha,
                                            double scale) {
    scale = validScale(scale);
    int pw = std::max(1, int(std::lround(width * scale))), ph = std::max(1, int(std::lround(height * scale)));
    std::vector<std::uint8_t> px(size_t(pw) * ph * 4);
    auto a = std::uint8_t(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = (rgb >> 16) & 0xFF;
        px[i + 1] = (rgb >> 8) & 0xFF;
        px[i + 2] = rgb & 0xFF;
        px[i + 3] = a;
    }
    return fromRgba(pw, ph, px, scale);
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                              std::optional<Rectangle> frame) {
    if (!parent) return nullptr;
    double s = parent->scale();
    // The region is in the parent's points; the parent's own frame does not move it.
    Rectangle px(parent->pixelRegion().x + region.x * s, parent->pixelRegion().y + region.y * s,
                 region.width * s, region.height * s);
    return std::make_shared<Texture>(parent->source(), px, s, frame, parent);
}

double Texture::width() const {
    return _frame ? _frame->width : regionWidth();
}
double Texture::height() const {
    return _frame ? _frame->height : regionHeight();
}

Rectangle Texture::uvRegion() const {
    if (!_source || _source->pixelWidth() <= 0 || _source->pixelHeight() <= 0) return {};
    double w = _source->pixelWidth(), h = _source->pixelHeight();
    return {_pixelRegion.x / w, _pixelRegion.y / h, _pixelRegion.width / w, _pixelRegion.height / h};
}

std::uint64_t Texture::id() const {
    return isDisposed() ? 0 : _source->id();
}

void Texture::dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_ownsSource && _source) _source->dispose();
}

bool Texture::isDisposed() const {
    if (_disposed || !_source || _source->isDisposed()) return true;
    return _parent && _parent->isDisposed();
}

}  // namespace rt
