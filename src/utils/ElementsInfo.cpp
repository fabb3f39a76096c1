/*
 * Holds the parsed table layout and turns its numbers into screen places and sizes. The first
 * getInstance() reads the file at once; unloadAndLoadXmlFile() later swaps in another through a
 * loop-driven reader, whose success and failure paths meet in finishReload(). The scaled readers
 * go through value(), which looks an element up under the theme node, and then apply a LayoutScale
 * rule. The seat functions at the end are plain arithmetic and use no layout data.
 */
#include "utils/ElementsInfo.h"

#include <stdexcept>
#include <utility>

#include "app/ConfigSettings.h"
#include "core/ErrorEvent.h"
#include "core/Loop.h"
#include "data/FileReader.h"
#include "data/PackageFile.h"
#include "data/Xml.h"
#include "models/MainModel.h"
#include "utils/ErrorHandler.h"
#include "utils/LayoutFiles.h"

namespace {

constexpr std::string_view kClassName = "ElementsInfo";
constexpr std::string_view kNoSettings =
    "the packaged settings do not name the table layout file; every place reads as 0";

std::unique_ptr<ElementsInfo>& instanceSlot() {
    static std::unique_ptr<ElementsInfo> instance;
    return instance;
}

}  // namespace

ElementsInfo& ElementsInfo::getInstance() {
    static const Guard guard;
    auto& instance = instanceSlot();
    if (!instance) instance = std::make_unique<ElementsInfo>(&guard);
    return *instance;
}

void ElementsInfo::resetInstance() {
    instanceSlot().reset();
}

ElementsInfo::ElementsInfo(const Guard* guard) {
    if (!guard) {
        throw std::logic_error(
            "Cannot create instance of singleton class ElementsInfo, use getInstance() instead");
    }
    // The first read takes the Three Card Poker file whatever MainModel says; the other kind's
    // file comes in through a reload.
    _gameScreen = readNow(layoutPath(true));
}

ElementsInfo::~ElementsInfo() = default;

std::string ElementsInfo::layoutPath(bool threeCardPoker) {
    const ConfigSettings& settings = ConfigSettings::getInstance();
    std::string folder = settings.getValue(threeCardPoker ? THREE_CP_PATH_ID : TP_PATH_ID);
    std::string name = settings.getValue(FILE_NAME_ID);
    if (folder.empty() || name.empty()) return {};
    // Nothing is put between the folder setting and the device folder, so a separator there has to
    // come from those values themselves.
    return folder + LayoutFiles::deviceFolder() + "/" + name;
}

// Gives back a document even on failure, never a null pointer, because gameScreen() and element()
// dereference the result without a test.
std::shared_ptr<rt::XmlDocument> ElementsInfo::readNow(const std::string& path) {
    if (path.empty()) {
        ErrorHandler::log(kClassName, kNoSettings);
        return std::make_shared<rt::XmlDocument>();
    }
    auto document = std::make_shared<rt::XmlDocument>(rt::XmlDocument::fromFile(rt::PackageFile(path)));
    if (!document->ok()) ErrorHandler::log(kClassName, path + " could not be read; every place reads as 0");
    return document;
}

void ElementsInfo::unloadAndLoadXmlFile(std::function<void()> onXmlLoaded) {
    // Until the read ends, the place and size readers work on this empty document and give 0, not
    // the old table's numbers.
    _gameScreen = std::make_shared<rt::XmlDocument>();
    // Stored before the path is checked, since finishReload() takes it from here on the early exit
    // too. A reload begun while another is pending replaces the earlier callback, which is then
    // not called.
    _onXmlLoaded = std::move(onXmlLoaded);
    _readerPath = layoutPath(MainModel::getInstance().is3CP);
    if (_readerPath.empty()) {
        ErrorHandler::log(kClassName, kNoSettings);
        finishReload(std::make_shared<rt::XmlDocument>());
        return;
    }
    // Reusing the reader lets a reload asked for from inside the callback restart it safely.
    rt::Loop* loop = rt::Loop::current();
    // The reader is bound to the loop it was made with, so a different current loop calls for a
    // new reader with its listeners attached again.
    if (!_reader || _readerLoop != loop) {
        _reader = std::make_unique<rt::FileReader>(loop);
        _readerLoop = loop;
        _reader->addEventListener(rt::FileReader::COMPLETE, this, &ElementsInfo::onReloadRead);
        _reader->addEventListener(rt::FileReader::IO_ERROR, this, &ElementsInfo::onReloadError);
    }
    _reader->load(_readerPath);
}

void ElementsInfo::onReloadRead(rt::Event&) {
    auto document =
        std::make_shared<rt::XmlDocument>(rt::XmlDocument::fromBytes(_reader->bytes(), _readerPath));
    _reader->close();
    if (!document->ok())
        ErrorHandler::log(kClassName, _readerPath + " could not be parsed; every place reads as 0");
    finishReload(std::move(document));
}

void ElementsInfo::onReloadError(rt::Event& event) {
    // An event of another class carries no error text, so its type is logged instead.
    const auto* error = dynamic_cast<const rt::ErrorEvent*>(&event);
    ErrorHandler::log(kClassName, _readerPath + " could not be read (" +
                                      (error ? error->text() : event.type()) + "); every place reads as 0");
    finishReload(std::make_shared<rt::XmlDocument>());
}

void ElementsInfo::finishReload(std::shared_ptr<rt::XmlDocument> document) {
    _gameScreen = std::move(document);
    // The callback is moved out and the member cleared before the call, because the callback may
    // start another reload that stores its own; clearing afterwards would wipe that one.
    auto callback = std::move(_onXmlLoaded);
    _onXmlLoaded = nullptr;
    if (callback) callback();
}

pugi::xml_node ElementsInfo::element(std::string_view path) const {
    return rt::xmlPath(rt::xmlChild(_gameScreen->root(), "theme"), path);
}

double ElementsInfo::value(std::string_view path, std::string_view attribute) const {
    return rt::xmlAttrNumber(element(path), attribute);
}

double ElementsInfo::x(std::string_view path, const LayoutScale& scale) const {
    return scale.x(value(path, "x"));
}

double ElementsInfo::y(std::string_view path, const LayoutScale& scale) const {
    return scale.y(value(path, "y"));
}

rt::Point ElementsInfo::place(std::string_view path, const LayoutScale& scale) const {
    return scale.place(value(path, "x"), value(path, "y"));
}

rt::Point ElementsInfo::size(std::string_view path, const LayoutScale& scale) const {
    return {scale.x(value(path, "width")), scale.y(value(path, "height"))};
}

rt::Point ElementsInfo::cardSize(std::string_view path, bool heightUnscaled, const LayoutScale& scale) const {
    rt::Point scaled = size(path, scale);
    // size() has scaled both sides, and the height is then put back to the file's number: 60 by 80
    // with both ratios at 2 gives 120 by 80, not 120 by 160.
    if (heightUnscaled) scaled.y = value(path, "height");
    return scaled;
}

rt::Point ElementsInfo::payoutPlace(std::string_view path, const LayoutScale& scale) const {
    return scale.placeByAxisScale(value(path, "x"), value(path, "y"));
}

rt::Point ElementsInfo::accessoriesGridStep(const LayoutScale& scale) const {
    constexpr std::string_view kItem = "AccessoriesStore/AccessoriesStoreItem";
    return scale.placeByWidthRatio(value(kItem, "x"), value(kItem, "y"));
}

double ElementsInfo::tableAvatarSide(const LayoutScale& scale) const {
    // One attribute and one ratio serve both sides, so the avatar stays square when the width and
    // height ratios differ.
    return value("avatarprofilepic", "height") * scale.widthRatio();
}

rt::Point ElementsInfo::tableAvatarRequestSize(const LayoutScale& scale) const {
    return scale.placeByWidthRatio(value("avatarprofilepic", "width"), value("avatarprofilepic", "height"));
}

double ElementsInfo::pictureSide(const LayoutScale& scale) const {
    return scale.byContentScale(value("avatarprofilepic", "height"));
}

rt::Point ElementsInfo::invitePictureRequestSize(const LayoutScale& scale) const {
    return {scale.byContentScale(value("avatarprofilepic", "width")),
            scale.byContentScale(value("avatarprofilepic", "height"))};
}

// With own seat 3, seat 5 makes s = 3 and gives 2, seat 3 makes s = 1 and gives 0, and seat 1
// makes s = -1, returned as it is.
int32_t ElementsInfo::getIndexForSeatId(int32_t seatId, int32_t mySeatId) {
    // In 64 bits, so that no seat numbers can overflow on the way.
    int64_t s = int64_t{seatId} + 1 - mySeatId;
    if (s == 1) return 0;
    return static_cast<int32_t>(s < 1 ? s : s - 1);
}

// With own seat 3, index 2 makes s = 5 and gives 4; with own seat 1, index -1 makes s = 0,
// returned unchanged.
int32_t ElementsInfo::getSeatIdOnSeatIndex(int32_t index, int32_t mySeatId) {
    int64_t s = int64_t{mySeatId} + index;
    return static_cast<int32_t>(s < 1 ? s : s - 1);
}
