#pragma once
// The fonts text fields draw with, by face name: bitmap fonts (registered by name) and TrueType faces
// (registered by name, each optionally with a bold file; aliases map other names onto them; a fallback
// face stands in for every unknown name). TrueType faces open through SDL_ttf on first use and stay
// open per size.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "display/BitmapFont.h"

typedef struct _TTF_Font TTF_Font;

namespace rt {

class FontRegistry {
public:
    static FontRegistry& instance();
    ~FontRegistry();

    // A TrueType face file; bold = true registers the bold file of that face name.
    void registerFace(const std::string& name, const std::string& path, bool bold = false);
    void registerAlias(const std::string& alias, const std::string& name);
    void setFallbackFace(const std::string& path);
    // The file for a face name (aliases followed; bold file when asked and present; else the fallback;
    // empty when there is none). *syntheticBold is set when bold was asked and no bold file exists.
    std::string resolveFace(const std::string& name, bool bold, bool* syntheticBold = nullptr) const;
    bool hasFace(const std::string& name) const;
    // An open font of a face at a pixel size (null when there is no file or it does not open).
    TTF_Font* openFont(const std::string& name, int pixelSize, bool bold);

    // Bitmap fonts; an empty name registers under font->name(). A later registration replaces.
    void registerBitmapFont(std::shared_ptr<BitmapFont> font, const std::string& name = {});
    void unregisterBitmapFont(const std::string& name, bool dispose = true);
    std::shared_ptr<BitmapFont> getBitmapFont(const std::string& name) const;

    // Forgets everything (tests).
    void clear();

private:
    FontRegistry() = default;
    std::string canonical(const std::string& name) const;

    std::map<std::string, std::string> _regular;
    std::map<std::string, std::string> _bold;
    std::map<std::string, std::string> _aliases;
    std::string _fallback;
    std::map<std::pair<std::string, int>, TTF_Font*> _open;
    std::map<std::string, std::shared_ptr<BitmapFont>> _bitmapFonts;
};

}  // namespace rt
