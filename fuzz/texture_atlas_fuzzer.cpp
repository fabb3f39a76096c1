// The texture-atlas reader (TextureAtlas / SubTexture documents beside the packaged sprite sheets),
// and the regions the screens fetch from it, by name and by prefix.
#include <cstddef>
#include <cstdint>
#include <string>

#include "display/Texture.h"
#include "display/TextureAtlas.h"
#include "support/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Harness::get();
    // Both sheets are made once and shared by all inputs; each document is read against the two of
    // them in turn.
    static const auto sheet = rt::Texture::fromColor(512, 512, 0x336699);
    static const auto retinaSheet = rt::Texture::fromColor(512, 512, 0x336699, 1, 2);
    std::string_view xml = fuzz::asText(data, size);
    for (const auto& texture : {sheet, retinaSheet}) {
        std::string error;
        auto atlas = rt::TextureAtlas::fromXml(texture, xml, &error);
        // A refused document is a normal outcome, but it must come with a reason.
        if (!atlas) {
            FUZZ_EXPECT(!error.empty());
            continue;
        }
        auto names = atlas->getNames();
        FUZZ_EXPECT(names.size() == atlas->numRegions());
        size_t fetched = 0;
        // The first half of each name serves as the prefix: "card_10" asks for "car", and a name
        // of one character asks for the empty prefix.
        for (const auto& name : names) {
            // Bounds the time a document with very many regions can take: 200 names are fetched
            // and the next one ends the loop.
            if (++fetched > 200) break;
            auto region = atlas->getTexture(name);
            FUZZ_EXPECT(region != nullptr && region == atlas->getTexture(name));
            (void)region->width();
            (void)region->height();
            (void)region->uvRegion();
            (void)atlas->getTextures(name.substr(0, name.size() / 2));
        }
    }
    return 0;
}
