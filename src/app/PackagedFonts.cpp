#include "app/PackagedFonts.h"

#include <filesystem>

#include "core/Trace.h"
#include "data/PackageFile.h"
#include "data/Xml.h"
#include "data/XmlDocument.h"
#include "display/FontRegistry.h"

namespace {

// The packaged file next to the map, or empty (traced) when there is none.
std::string fontPath(const std::string& file) {
    if (file.empty()) return {};
    const std::string folder = std::filesystem::path(PackagedFonts::FACE_MAP).parent_path().string();
    const rt::PackageFile font(folder + "/" + file);
    std::error_code ec;
    if (font.isRefused() || !std::filesystem::is_regular_file(font.nativePath(), ec)) {
        rt::trace("PackagedFonts: no font file " + font.url(), rt::TraceLevel::Warning);
        return {};
    }
    return font.nativePath().string();
}

}  // namespace

int PackagedFonts::registerAll(rt::FontRegistry& registry) {
    const rt::XmlDocument map = rt::XmlDocument::fromFile(rt::PackageFile(FACE_MAP));
    if (!map.ok()) {
        rt::trace("PackagedFonts: " + FACE_MAP + " cannot be read; texts draw with no face",
                  rt::TraceLevel::Warning);
        return 0;
    }
    int faces = 0;
    for (pugi::xml_node face : rt::xmlChildren(map.root(), "face")) {
        const std::string name = rt::xmlAttrText(face, "name");
        const std::string regular = fontPath(rt::xmlAttrText(face, "file"));
        if (name.empty() || regular.empty()) continue;
        registry.registerFace(name, regular);
        if (const std::string bold = fontPath(rt::xmlAttrText(face, "bold")); !bold.empty()) {
            registry.registerFace(name, bold, true);
        }
        ++faces;
    }
    // The registry has one stand-in face for unknown names: the device default, else the first
    // usable fallback of the map.
    std::string standIn = fontPath(rt::xmlAttrText(rt::xmlChild(map.root(), "default"), "file"));
    for (pugi::xml_node fallback : rt::xmlChildren(map.root(), "fallback")) {
        if (!standIn.empty()) break;
        standIn = fontPath(rt::xmlAttrText(fallback, "file"));
    }
    if (!standIn.empty()) registry.setFallbackFace(standIn);
    return faces;
}
