// The BMFont reader (the packaged .fnt documents) over a page texture, and the layout of the texts
// a font draws: money, names, several lines, boxes too small, sizes from the font's own.
#include <cstddef>
#include <cstdint>
#include <string>

#include "display/BitmapFont.h"
#include "display/Texture.h"
#include "support/FuzzHarness.h"

namespace {

struct Box {
    double width, height, size;
    bool autoScale, wrap;
};

// Each box is crossed with each text, so 5 boxes and 6 texts give 30 layouts per texture that
// yields a font, up to 60 per input; one more row here adds up to 12.
const Box kBoxes[] = {{200, 40, 0, false, true},
                      {200, 40, 0, true, true},
                      {60, 20, 24, true, true},
                      {1000, 100, 12, false, false},
                      {1, 1, 0, true, false}};
const char* const kTexts[] = {"1,000 K",
                              "Harrow Club",
                              "Pair Plus\nAnte Bonus",
                              "a very long word indeed",
                              "\xE0\xB8\x97\xE0\xB8\xB1\xE0\xB8\x87 \xF0\x9F\x82\xA1",
                              ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Harness::get();
    // Both pages are static, built on the first input and shared by later ones, so nothing below
    // may alter them.
    static const auto page = rt::Texture::fromColor(256, 256, 0xFFFFFF);
    static const auto retinaPage = rt::Texture::fromColor(256, 256, 0xFFFFFF, 1, 2);
    std::string_view xml = fuzz::asText(data, size);
    for (const auto& texture : {page, retinaPage}) {
        // Declared inside the loop so that a message left by the first texture cannot satisfy the
        // check made for the second.
        std::string error;
        auto font = rt::BitmapFont::fromXml(texture, xml, &error);
        if (!font) {
            // Refusing the document is a valid outcome, but only with a reason given; the other
            // texture is still tried.
            FUZZ_EXPECT(!error.empty());
            continue;
        }
        (void)font->glyph('A');
        (void)font->kerning('A', 'V');
        for (const Box& box : kBoxes) {
            for (const char* text : kTexts) {
                auto layout = font->layout(text, box.width, box.height, box.size, rt::HAlign::Center,
                                           rt::VAlign::Center, box.autoScale, box.wrap);
                // An empty layout passes, but a placed entry must point to a glyph.
                for (const auto& placed : layout.glyphs) FUZZ_EXPECT(placed.glyph != nullptr);
            }
        }
    }
    return 0;
}
