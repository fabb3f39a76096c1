// The game table's layout file (gamescreen.xml), read on the loop as a table reload reads it, and
// every reader of a place asked for each element the file has.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ConfigSettings.h"
#include "data/XmlDocument.h"
#include "models/MainModel.h"
#include "support/FuzzHarness.h"
#include "support/XmlWalk.h"
#include "utils/ElementsInfo.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"

namespace {

const std::string kFolder = "fuzz/3CP/";
const std::string kName = "gamescreen.xml";

void prepare() {
    auto& settings = ConfigSettings::getInstance();
    settings.setValue(ElementsInfo::THREE_CP_PATH_ID, kFolder);
    settings.setValue(ElementsInfo::FILE_NAME_ID, kName);
    IterativeAssetManager::getInstance().deviceFolderName = "480_800";
    MainModel::getInstance().is3CP = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& harness = fuzz::Harness::get();
    harness.beginInput();
    // The static's initialiser runs prepare() on the first input only; later inputs find the
    // settings already in the singletons.
    static const bool prepared = (prepare(), true);
    (void)prepared;
    std::string path = ElementsInfo::layoutPath(true);
    // The folder, the device folder and the file name join to fuzz/3CP/480_800/gamescreen.xml. The
    // bytes are served under this path before the load asks for it.
    FUZZ_EXPECT(path == kFolder + "480_800/" + kName);
    harness.serve(path, data, size);

    ElementsInfo& info = ElementsInfo::getInstance();
    bool loaded = false;
    // The callback sets a local by reference and has to come for a broken document too, since the
    // check below wants it for every input.
    info.unloadAndLoadXmlFile([&] { loaded = true; });
    harness.runUntil([&] { return loaded; }, fuzz::Harness::framesToRead(size));
    FUZZ_EXPECT(loaded);
    // A second, independent parse of the same bytes decides what isLoaded() must say, so a layout
    // left from an earlier input cannot pass for this one.
    FUZZ_EXPECT(info.isLoaded() ==
                rt::XmlDocument::fromBytes(std::vector<std::uint8_t>(data, data + size)).ok());

    const LayoutScale scales[] = {LayoutScale(1, 1, 1, 1, 1), LayoutScale(2.25, 2.4, 2.4, 2.25, 1.0 / 2.4),
                                  LayoutScale(0.5, 0.5, 0.5, 0.5, 2)};
    for (const LayoutScale& scale : scales) {
        (void)info.accessoriesGridStep(scale);
        (void)info.tableAvatarSide(scale);
        (void)info.tableAvatarRequestSize(scale);
        (void)info.pictureSide(scale);
        (void)info.invitePictureRequestSize(scale);
    }
    pugi::xml_node theme = rt::xmlChild(info.gameScreen().root(), "theme");
    for (const auto& element : fuzz::elementPaths(theme)) {
        // The path's length picks the scale and the card flag, so an input repeats exactly:
        // "Dealer/card1" has 12 characters and takes scale 0 with true, "Dealer/card10" has 13 and
        // takes scale 1 with false.
        const LayoutScale& scale = scales[element.size() % 3];
        (void)info.element(element);
        (void)info.x(element, scale);
        (void)info.y(element, scale);
        (void)info.place(element, scale);
        (void)info.size(element, scale);
        (void)info.cardSize(element, element.size() % 2 == 0, scale);
        (void)info.payoutPlace(element, scale);
    }
    return 0;
}
