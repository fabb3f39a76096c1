// The main screens' layout file (mainscreen.xml): the record of places every screen copies, and the
// direct reads the message popup makes, scaled to a screen.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/XmlDocument.h"
#include "support/FuzzHarness.h"
#include "support/XmlWalk.h"
#include "utils/LayoutScale.h"
#include "utils/MainElementsInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Harness::get();
    // The parser gets its own copy of the bytes, and this one document serves both the record and
    // the direct reads below.
    auto document =
        rt::XmlDocument::fromBytes(std::vector<std::uint8_t>(data, data + size), "mainscreen.xml");
    MainScreenElements elements = MainElementsInfo::elementsFrom(document);
    // The results are thrown away, so these passes fail only by a crash or a check inside the
    // scaling itself. The first scale has every factor at 1, the second has unequal ones.
    const LayoutScale scales[] = {LayoutScale(1, 1, 1, 1, 1), LayoutScale(2.25, 2.4, 2.4, 2.25, 1.0 / 2.4)};
    for (const LayoutScale& scale : scales) {
        for (const auto* field : {&elements.loginPos, &elements.loginText, &elements.loginBg, &elements.room1,
                                  &elements.chipsItemBuyPos, &elements.freeChipsItemTextPos}) {
            (void)scale.place(*field);
            (void)scale.placeYOnly(*field);
            (void)scale.placeByAxisScale(*field);
            (void)scale.size(*field);
            (void)scale.sizeByContentScale(*field);
        }
    }
    // The paths come from the input's own theme, so the reads follow whatever names it contains,
    // not a fixed list.
    pugi::xml_node theme = rt::xmlChild(document.root(), "theme");
    for (const auto& path : fuzz::elementPaths(theme)) {
        // Each attribute is read both as a number and as an integer, whatever text it holds.
        for (const char* attribute : {"x", "y", "width", "height", "fontsize"}) {
            (void)rt::xmlAttrNumber(rt::xmlPath(theme, path), attribute);
            (void)rt::xmlAttrInt(rt::xmlPath(theme, path), attribute);
        }
        (void)rt::xmlPathAll(theme, path);
    }
    return 0;
}
