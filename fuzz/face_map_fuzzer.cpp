// The packaged face map (assets/fonts/fonts.xml), registered as start-up registers it over an
// application folder that holds a few real font files, then every face name it gave looked up.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/PackagedFonts.h"
#include "data/PackageFile.h"
#include "data/Xml.h"
#include "data/XmlDocument.h"
#include "display/FontRegistry.h"
#include "support/FuzzHarness.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    return fuzz::scratchFolder("face-map");
}

// An application folder of its own (the map is written into it per input), with links to a few of
// the packaged faces so that entries naming them find a file.
void makeFolder() {
    fs::create_directories(folder() / "assets/fonts");
    const fs::path packaged = fs::path(HC_PACKAGE_DIR) / "assets/fonts";
    for (const char* face :
         {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "NotoSansUI-Regular.ttf", "NotoSansUI-Bold.ttf"}) {
        std::error_code ec;
        fs::create_symlink(packaged / face, folder() / "assets/fonts" / face, ec);
    }
    rt::PackageFile::setApplicationDirectory(folder());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Harness::get();
    static const bool made = (makeFolder(), true);
    (void)made;
    {
        std::ofstream map(folder() / PackagedFonts::FACE_MAP, std::ios::binary | std::ios::trunc);
        map.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    rt::FontRegistry& registry = rt::FontRegistry::instance();
    int faces = PackagedFonts::registerAll(registry);
    FUZZ_EXPECT(faces >= 0);

    auto document = rt::XmlDocument::fromBytes(std::vector<std::uint8_t>(data, data + size));
    size_t asked = 0;
    for (auto face : rt::xmlChildren(document.root(), "face")) {
        if (++asked > 100) break;
        std::string name = rt::xmlAttrText(face, "name");
        bool synthetic = false;
        std::string regular = registry.resolveFace(name, false);
        std::string bold = registry.resolveFace(name, true, &synthetic);
        // Whatever the map says, a face resolves to a file of the application folder or to nothing.
        for (const std::string& file : {regular, bold}) {
            if (!file.empty()) FUZZ_EXPECT(file.rfind(folder().string(), 0) == 0);
        }
    }
    return 0;
}
