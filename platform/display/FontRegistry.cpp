/*
 * Maps face names to font files and hands out opened SDL_ttf fonts, next to a separate table of
 * bitmap fonts. A TrueType request goes through the aliases, then the bold and regular tables,
 * then the fallback, and the resulting path and pixel size select a cached font. Registration only
 * stores paths, so a bad file shows up at the first openFont.
 */
#include "display/FontRegistry.h"

#include <SDL_ttf.h>

#include "core/Trace.h"

namespace rt {

FontRegistry& FontRegistry::instance() {
    static FontRegistry registry;
    return registry;
}

FontRegistry::~FontRegistry() {
    clear();
}

void FontRegistry::registerFace(const std::string& name, const std::string& path, bool bold) {
    (bold ? _bold : _regular)[name] = path;
}

void FontRegistry::registerAlias(const std::string& alias, const std::string& name) {
    // An alias to itself is dropped, leaving any earlier alias of that name in place.
    if (alias != name) _aliases[alias] = name;
}

void FontRegistry::setFallbackFace(const std::string& path) {
    _fallback = path;
}

std::string FontRegistry::canonical(const std::string& name) const {
    std::string current = name;
    for (int depth = 0; depth < 16; ++depth) {  // an alias cycle ends here instead of looping
        auto it = _aliases.find(current);
        if (it == _aliases.end()) break;
        current = it->second;
    }
    return current;
}

// With only a regular file registered, a bold request returns that file and sets *syntheticBold to
// true.
std::string FontRegistry::resolveFace(const std::string& name, bool bold, bool* syntheticBold) const {
    std::string face = canonical(name);
    auto setSynthetic = [&](bool on) {
        if (syntheticBold) *syntheticBold = on;
    };
    if (bold) {
        if (auto it = _bold.find(face); it != _bold.end()) {
            setSynthetic(false);
            return it->second;
        }
    }
    if (auto it = _regular.find(face); it != _regular.end()) {
        setSynthetic(bold);
        return it->second;
    }
    if (!bold) {
        // Only a bold file was registered for the face: better than the fallback.
        if (auto it = _bold.find(face); it != _bold.end()) {
            setSynthetic(false);
            return it->second;
        }
    }
    // With no fallback there is no file to embolden, so the flag stays false.
    setSynthetic(bold && !_fallback.empty());
    return _fallback;
}

// Ignores the fallback: openFont may still return a font for a name that gives false here.
bool FontRegistry::hasFace(const std::string& name) const {
    std::string face = canonical(name);
    return _regular.count(face) || _bold.count(face);
}

TTF_Font* FontRegistry::openFont(const std::string& name, int pixelSize, bool bold) {
    bool synthetic = false;
    std::string path = resolveFace(name, bold, &synthetic);
    if (path.empty() || pixelSize <= 0) return nullptr;
    // The style is set on the font object itself, so one file needs separate entries for plain and
    // emboldened use: "a.ttf" and "a.ttf|bold" at size 20 are two fonts.
    std::string key = path + (synthetic ? "|bold" : "");
    auto it = _open.find({key, pixelSize});
    if (it != _open.end()) return it->second;
    // A failed engine start is not cached, so the next call tries again.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        trace(std::string("Fonts: cannot start the font engine: ") + TTF_GetError(), TraceLevel::Error);
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        trace("Fonts: cannot open " + path + ": " + TTF_GetError(), TraceLevel::Warning);
    } else if (synthetic) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    _open[{key, pixelSize}] = font;  // a failure is remembered too, so it is traced once
    return font;
}

void FontRegistry::registerBitmapFont(std::shared_ptr<BitmapFont> font, const std::string& name) {
    if (!font) return;
    // The key must be taken before font is moved from.
    std::string key = name.empty() ? font->name() : name;
    _bitmapFonts[key] = std::move(font);
}

void FontRegistry::unregisterBitmapFont(const std::string& name, bool dispose) {
    auto it = _bitmapFonts.find(name);
    if (it == _bitmapFonts.end()) return;
    // Other holders of this shared font see it disposed too.
    if (dispose) it->second->dispose();
    _bitmapFonts.erase(it);
}

std::shared_ptr<BitmapFont> FontRegistry::getBitmapFont(const std::string& name) const {
    auto it = _bitmapFonts.find(name);
    return it == _bitmapFonts.end() ? nullptr : it->second;
}

// Closes the cached fonts, so every pointer openFont returned earlier becomes invalid.
void FontRegistry::clear() {
    for (auto& [key, font] : _open) {
        if (font) TTF_CloseFont(font);
    }
    _open.clear();
    _regular.clear();
    _bold.clear();
    _aliases.clear();
    _fallback.clear();
    _bitmapFonts.clear();
}

}  // namespace rt
