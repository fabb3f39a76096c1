#pragma once
// Pictures for the demo, drawn in code: a card atlas, a felt tile, a spinner sequence and a bitmap font
// made from a TrueType face.
#include <memory>
#include <string>

#include "display/BitmapFont.h"
#include "display/TextureAtlas.h"

namespace demo {

class DemoArt {
public:
    // Regions "card_back", "card_hearts", "card_spades", "card_diamonds", "spin_00".."spin_07", "felt".
    static std::shared_ptr<rt::TextureAtlas> makeAtlas();
    // Digits, comma and space rendered from a TrueType file into a page, described as a BMFont document.
    static std::shared_ptr<rt::BitmapFont> makeDigitsFont(const std::string& ttfPath, int pixelSize,
                                                          double scale);
};

}  // namespace demo
