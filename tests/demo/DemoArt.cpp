/*
 * Draws the demo's pictures into SDL surfaces and, alongside each, writes the XML that describes
 * where they lie. Shapes are drawn straight into the pixels, each picture's rectangle is added to
 * the XML, and both are handed to the runtime's own atlas and font parsers. Positions in the
 * drawing calls and in the XML must therefore agree. A missing font file yields a null font, while
 * the atlas needs no file at all.
 */
#include "DemoArt.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <sstream>
#include <string>

#include "display/RoundedRectTexture.h"

namespace demo {
namespace {

// SDL_FillRect stores the colour without blending, so a fill with alpha 0 really clears the area.
void fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, r, g, b, a));
}

// Draws a filled circle with a soft rim. Coverage falls from 1 to 0 across one pixel at the edge:
// with radius 4, a pixel centre 3.8 away gets 0.7 and one 4.5 away gets 0. Coverage affects alpha
// only, and the larger alpha wins, so on an opaque card the rim takes the full colour and stays
// opaque.
void disc(SDL_Surface* s, double cx, double cy, double radius, Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255) {
    int x0 = static_cast<int>(cx - radius - 1), x1 = static_cast<int>(cx + radius + 1);
    int y0 = static_cast<int>(cy - radius - 1), y1 = static_cast<int>(cy + radius + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            double cover = std::clamp(radius - d + 0.5, 0.0, 1.0);
            // Pixels outside the surface are skipped before their address is formed, so a disc may
            // hang over the edge.
            if (cover <= 0 || x < 0 || y < 0 || x >= s->w || y >= s->h) continue;
            // Assumes four bytes per pixel in the order red, green, blue, alpha, as
            // SDL_PIXELFORMAT_RGBA32 lays them out on either byte order.
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = static_cast<Uint8>(std::max<double>(p[3], cover * a));
        }
    }
}

// Copies a rounded card shape from a generated texture into the sheet.
void card(SDL_Surface* sheet, int x, int y, int w, int h, Uint32 face, Uint32 border) {
    auto shape = rt::RoundedRectTexture::create(w, h, 8, face, 1, 1, 2, border);
    SDL_Surface* src = shape->source()->surface();
    // Without blending the blit copies alpha as it is, so the corners outside the rounded shape
    // stay transparent in the sheet. The surface belongs to shape, which outlives the blit, and is
    // not freed here.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_Rect dst{x, y, w, h};
    SDL_BlitSurface(src, nullptr, sheet, &dst);
}

}  // namespace

std::shared_ptr<rt::TextureAtlas> DemoArt::makeAtlas() {
    // The cards take the top 130 rows, at x 0, 94, 188 and 282. The spinner frames start at row
    // 140 and end at x 384, and the felt tile begins at x 400, so no pictures overlap.
    const int W = 512, H = 256, cw = 90, ch = 130;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    fill(sheet, 0, 0, W, H, 0, 0, 0, 0);
    std::ostringstream xml;
    xml << "<TextureAtlas imagePath=\"demo.png\">\n";
    auto region = [&](const std::string& name, int x, int y, int w, int h) {
        xml << "  <SubTexture name=\"" << name << "\" x=\"" << x << "\" y=\"" << y << "\" width=\"" << w
            << "\" height=\"" << h << "\"/>\n";
    };
    // Card back: a blue card with a lattice of dots.
    card(sheet, 0, 0, cw, ch, 0x1F3C88, 0xFFFFFF);
    for (int gy = 0; gy < 6; ++gy) {
        for (int gx = 0; gx < 4; ++gx) disc(sheet, 15 + gx * 20, 17 + gy * 19, 4, 120, 160, 255);
    }
    region("card_back", 0, 0, cw, ch);
    struct Face {
        const char* name;
        Uint8 r, g, b;
    } faces[] = {{"card_hearts", 200, 30, 40}, {"card_spades", 20, 20, 20}, {"card_diamonds", 220, 90, 20}};
    for (int i = 0; i < 3; ++i) {
        // The gap of 4 pixels keeps a neighbouring card's edge out of the samples when a card is
        // drawn turned or scaled.
        int x = (i + 1) * (cw + 4);
        card(sheet, x, 0, cw, ch, 0xFAFAF5, 0x333333);
        disc(sheet, x + cw / 2.0, ch / 2.0, 22, faces[i].r, faces[i].g, faces[i].b);
        disc(sheet, x + 14, 16, 7, faces[i].r, faces[i].g, faces[i].b);
        disc(sheet, x + cw - 14, ch - 16, 7, faces[i].r, faces[i].g, faces[i].b);
        region(faces[i].name, x, 0, cw, ch);
    }
    // Spinner: eight dots, the bright one moving round.
    for (int f = 0; f < 8; ++f) {
        int x = f * 48, y = 140;
        for (int d = 0; d < 8; ++d) {
            double a = d * 3.14159265358979 / 4;
            // The dot just behind the bright one is the next brightest, which gives a fading tail:
            // in frame 0, dot 7 has 195 and dot 1 has 105. Adding 8 keeps the remainder from going
            // negative when d is below f.
            Uint8 level = static_cast<Uint8>(d == f ? 255 : 90 + 15 * ((d - f + 8) % 8));
            disc(sheet, x + 24 + 16 * std::cos(a), y + 24 + 16 * std::sin(a), 4, level, level, level);
        }
        region("spin_0" + std::to_string(f), x, y, 48, 48);
    }
    // Felt tile: two greens in a fine check.
    for (int ty = 0; ty < 32; ++ty) {
        for (int tx = 0; tx < 32; ++tx) {
            // Squares of 4 pixels make 8 per side, an even number, so the check runs on unbroken
            // where tiles meet.
            bool light = ((tx / 4) + (ty / 4)) % 2 == 0;
            fill(sheet, 400 + tx, 140 + ty, 1, 1, 20, light ? 110 : 96, light ? 50 : 44);
        }
    }
    region("felt", 400, 140, 32, 32);
    xml << "</TextureAtlas>\n";
    auto texture = rt::Texture::adoptSurface(sheet, 1);
    return rt::TextureAtlas::fromXml(texture, xml.str());
}

std::shared_ptr<rt::BitmapFont> DemoArt::makeDigitsFont(const std::string& ttfPath, int pixelSize,
                                                        double scale) {
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    TTF_Font* font = TTF_OpenFont(ttfPath.c_str(), pixelSize);
    if (!font) return nullptr;
    // Set before any glyph is measured or rendered, so widths and pixels both follow the bold
    // style.
    TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    const std::string chars = "0123456789, ";
    // All twelve characters share one row, and SDL clips a blit at the page's edge, so a much
    // larger pixelSize needs a page wider than 512.
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 512, pixelSize * 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 255, 255, 255, 0));
    std::ostringstream xml;
    xml << "<font>\n  <info face=\"DemoDigits\" size=\"" << pixelSize << "\"/>\n  <common lineHeight=\""
        << TTF_FontLineSkip(font) << "\" base=\"" << TTF_FontAscent(font) << "\" pages=\"1\"/>\n"
        << "  <pages><page id=\"0\" file=\"digits.png\"/></pages>\n  <chars count=\"" << chars.size()
        << "\">\n";
    int x = 0;
    for (char c : chars) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics(font, static_cast<Uint16>(c), &minx, &maxx, &miny, &maxy, &advance);
        int w = 0, h = 0;
        // The space gets no picture: its entry has width and height 0 and only moves the pen by
        // its advance.
        if (c != ' ') {
            const char text[2] = {c, 0};
            SDL_Surface* g = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 215, 90, 255});
            if (g) {
                SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_NONE);
                SDL_Rect dst{x, 0, g->w, g->h};
                SDL_BlitSurface(g, nullptr, page, &dst);
                w = g->w;
                h = g->h;
                SDL_FreeSurface(g);
            }
        }
        // SDL_ttf renders each glyph on a surface of the font's full height with a common
        // baseline, so zero offsets still line the characters up.
        xml << "    <char id=\"" << static_cast<int>(c) << "\" x=\"" << x << "\" y=\"0\" width=\"" << w
            << "\" height=\"" << h << "\" xoffset=\"0\" yoffset=\"0\" xadvance=\"" << advance
            << "\" page=\"0\"/>\n";
        x += w + 2;
    }
    xml << "  </chars>\n</font>\n";
    TTF_CloseFont(font);
    auto texture = rt::Texture::adoptSurface(page, scale);
    return rt::BitmapFont::fromXml(texture, xml.str());
}

}  // namespace demo
