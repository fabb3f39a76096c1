#pragma once
// A screenshot's pixels, for checking what a run showed.
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace e2e {

// 0xRRGGBB of each pixel of a PNG file; empty when it cannot be read.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    static Picture load(const std::filesystem::path& file) {
        Picture p;
        SDL_Surface* raw = IMG_Load(file.string().c_str());
        if (!raw) return p;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        if (!s) return p;
        p.width = s->w;
        p.height = s->h;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) p.pixels.push_back(row[x] & 0xFFFFFF);
        }
        SDL_FreeSurface(s);
        return p;
    }
    // Pixels of a band whose red, green and blue are all at least `level`.
    int brightIn(int x0, int y0, int x1, int y1, std::uint32_t level) const {
        int n = 0;
        for (int y = y0; y < y1 && y < height; ++y)
            for (int x = x0; x < x1 && x < width; ++x) {
                const std::uint32_t c = pixels[static_cast<size_t>(y * width + x)];
                n += ((c >> 16) & 0xFF) >= level && ((c >> 8) & 0xFF) >= level && (c & 0xFF) >= level;
            }
        return n;
    }
    // Pixels of a band that are not black.
    int litIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1 && y < height; ++y)
            for (int x = x0; x < x1 && x < width; ++x) n += pixels[static_cast<size_t>(y * width + x)] != 0;
        return n;
    }
    // The share of the pixels of a line (a row or a column) that are not black.
    double litShare(bool row, int at) const {
        const int n = row ? width : height;
        int lit = 0;
        for (int i = 0; i < n; ++i) {
            const int x = row ? i : at, y = row ? at : i;
            lit += pixels[static_cast<size_t>(y) * width + x] != 0;
        }
        return n ? static_cast<double>(lit) / n : 0;
    }
};

}  // namespace e2e
