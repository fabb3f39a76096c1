// The packaged settings (ConfigSetting.xml), read on the loop as start-up reads them, then every
// entry the game looks up.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ConfigSettings.h"
#include "data/Xml.h"
#include "data/XmlDocument.h"
#include "support/FuzzHarness.h"

namespace {
const std::string kPath = "fuzz/ConfigSetting.xml";
const char* const kIds[] = {"game_service_url",       "config_service_url",
                            "connectivity_probe_url", "social_graph_url",
                            "storage_bucket_url",     "ThreeCP_gamePosXmlPath",
                            "TP_gamePosXmlPath",      "game_PosXml_name",
                            "analytics_key",          ""};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& harness = fuzz::Harness::get();
    harness.beginInput();
    auto& settings = ConfigSettings::getInstance();
    harness.serve(kPath, data, size);
    int inits = 0;
    rt::ListenerId listener = settings.addEventListener(ConfigSettings::INIT, [&](rt::Event&) { ++inits; });
    settings.loadConfigSettings(kPath);
    harness.runUntil([&] { return inits > 0; }, fuzz::Harness::framesToRead(size));
    settings.removeEventListener(listener);
    // Read in chunks on the loop, the file gives what it gives read at once.
    auto document = rt::XmlDocument::fromBytes(std::vector<std::uint8_t>(data, data + size));
    FUZZ_EXPECT(inits == (document.ok() ? 1 : 0));

    for (const char* id : kIds) (void)settings.getValue(id);
    if (!document.ok()) return 0;
    for (auto property : rt::xmlChildren(document.root(), "cs:property")) {
        std::string id = rt::xmlAttrText(property, "id");
        pugi::xml_node first = rt::xmlChildWithAttribute(document.root(), "cs:property", "id", id);
        FUZZ_EXPECT(settings.getValue(id) == rt::xmlAttrText(first, "value"));
    }
    return 0;
}
