#pragma once
// The packaged face map (assets/fonts/fonts.xml): which packaged file draws each face name that texts
// ask for ("Verdana", "NotoSansUI-Bold", ...), normally and in bold, and the face of a text whose
// face name is unknown. Start-up registers it with the display layer's font registry before anything
// draws text.
#include <string>

namespace rt {
class FontRegistry;
}

class PackagedFonts {
public:
    static inline const std::string FACE_MAP = "assets/fonts/fonts.xml";

    PackagedFonts() = delete;

    // Registers every face whose file is in the package; returns how many faces were registered
    // (0, with a trace, when the map cannot be read). Entries naming a missing file are traced and
    // left out, so such a face falls back instead of drawing nothing.
    static int registerAll(rt::FontRegistry& registry);
};
