// The packaged language list (langs.xml), read on the loop, then every lookup the settings screen
// and start-up make.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/Xml.h"
#include "data/XmlDocument.h"
#include "support/FuzzHarness.h"
#include "utils/LanguageUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& harness = fuzz::Harness::get();
    harness.beginInput();
    harness.serve(LanguageUtils::LIST_FILE, data, size);
    LanguageUtils& languages = LanguageUtils::getInstance();
    languages.load();
    harness.frames(fuzz::Harness::framesToRead(size));
    // Read in chunks on the loop, the list holds what the file read at once names.
    auto document = rt::XmlDocument::fromBytes(std::vector<std::uint8_t>(data, data + size));
    if (document.ok())
        FUZZ_EXPECT(languages.count() ==
                    static_cast<int>(rt::xmlChildren(document.root(), "language").size()));

    for (int index = -1; index <= languages.count(); ++index) {
        auto name = languages.getNameFromIndex(index);
        auto id = languages.getIdFromIndex(index);
        FUZZ_EXPECT(name.has_value() == (index >= 0 && index < languages.count()));
        if (!name || !id) continue;
        int found = languages.getIndexOfName(*name);
        FUZZ_EXPECT(found >= 0 && found <= index);
        (void)languages.getIdOfName(*name);
        (void)languages.getFont(*id);
    }
    (void)languages.getIdOfName("English");
    (void)languages.languages();
    return 0;
}
