#pragma once
// The pixels behind one or more textures: an RGBA surface kept in memory for the texture's whole life,
// so the renderer can upload it lazily and again after a lost rendering context. Every texture cut from
// it (atlas regions, glyph pages) shares it; once disposed it holds no pixels and all of them draw
// nothing.
#include <cstddef>
#include <cstdint>
#include <memory>

struct SDL_Surface;

namespace rt {

class TextureSource {
public:
    // Takes ownership of an RGBA32 surface (any other format is converted).
    explicit TextureSource(SDL_Surface* surface, bool mipMaps = false);
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    // Unique for the process; the renderer's cache key.
    std::uint64_t id() const { return _id; }
    // Bumped whenever the pixels change, so the renderer uploads them again.
    std::uint64_t version() const { return _version; }
    void touch() { ++_version; }

    int pixelWidth() const { return _width; }
    int pixelHeight() const { return _height; }
    bool mipMaps() const { return _mipMaps; }
    bool isDisposed() const { return _surface == nullptr; }
    // The RGBA32 pixels, or null once disposed.
    SDL_Surface* surface() const { return _surface; }
    // 0xAARRGGBB of a pixel (0 outside or once disposed); for tests and screenshots of textures.
    std::uint32_t pixel(int x, int y) const;
    void dispose();
    // Sources alive in the process (benchmarks: textures of finished screens must go).
    static size_t liveCount();

private:
    SDL_Surface* _surface;
    int _width = 0;
    int _height = 0;
    bool _mipMaps;
    std::uint64_t _id;
    std::uint64_t _version = 1;
};

}  // namespace rt
