// A language's string table (strings.xml), read on the loop when the language is set, then the text
// of every id the table has, with the line-break and replacement forms the screens use.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Xml.h"
#include "data/XmlDocument.h"
#include "support/FuzzHarness.h"
#include "utils/TextHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& harness = fuzz::Harness::get();
    harness.beginInput();
    TextHandler& texts = TextHandler::getInstance();
    harness.serve(TextHandler::tablePath("fz"), data, size);
    // A language change first, so that the read below is a fresh one of the language in force.
    texts.cleanUp();
    FUZZ_EXPECT(texts.setCurrentLang("fz"));
    harness.runUntil([&] { return texts.isLoaded(); }, fuzz::Harness::framesToRead(size));

    auto document = rt::XmlDocument::fromBytes(std::vector<std::uint8_t>(data, data + size));
    size_t asked = 0;
    for (auto element : rt::xmlChildren(document.root())) {
        if (++asked > 500) break;
        std::string id = rt::xmlAttrText(element, "id");
        (void)texts.getText(id);
        (void)texts.getTextWithNewLine(id);
        (void)texts.getTextAndReplace(id, "{0}", "1,000 K");
        (void)texts.getTextAndReplace(id, id, id + id);
    }
    (void)texts.getText("Match Settlement");
    return 0;
}
