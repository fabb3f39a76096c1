#pragma once
// The game table's layout file: the parsed document, from which the table, its panels, the payout
// view, the accessories store, the room cards and the invite row read their places, and the readers
// that scale those places to the screen by the rules of each place.
//
// The file is <ThreeCP_gamePosXmlPath><device folder>/<game_PosXml_name>, both names being entries of
// the packaged settings (ConfigSetting.xml), which start-up has read by then. It is read when the
// holder is made (the first getInstance(), at start-up before any screen is built), so every reader
// finds it in place. A file that cannot be read or parsed, or settings that lack the entries, are
// traced and leave an empty document: every number then reads as 0.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "data/XmlDocument.h"
#include "display/Point.h"
#include "utils/GameScreenElements.h"
#include "utils/LayoutScale.h"

namespace rt {
class Event;
class FileReader;
class Loop;
}  // namespace rt

class ElementsInfo {
    // Only getInstance() can name the guard; any other construction (a null guard) throws.
    struct Guard {};

public:
    // Ids of the packaged settings that name the file.
    static inline const std::string THREE_CP_PATH_ID = "ThreeCP_gamePosXmlPath";
    static inline const std::string TP_PATH_ID = "TP_gamePosXmlPath";
    static inline const std::string FILE_NAME_ID = "game_PosXml_name";

    static ElementsInfo& getInstance();
    // Forgets the holder, so that the next getInstance() reads the file again. References taken
    // before are dangling afterwards.
    static void resetInstance();

    explicit ElementsInfo(const Guard* guard);
    ~ElementsInfo();
    ElementsInfo(const ElementsInfo&) = delete;
    ElementsInfo& operator=(const ElementsInfo&) = delete;

    // The file of the Three Card Poker table, or of the other game kind's; empty when the settings
    // lack the folder or the file name.
    static std::string layoutPath(bool threeCardPoker = true);

    const rt::XmlDocument& gameScreen() const { return *_gameScreen; }
    bool isLoaded() const { return _gameScreen->ok(); }
    GameScreenElements& getGameScreenElementsInfo() { return _uiElements; }

    // Drops the document and reads the table file again, of Three Card Poker when MainModel's is3CP
    // is set and of the other game kind otherwise; onXmlLoaded is called once the new document is in
    // place (an empty one when the file cannot be read).
    void unloadAndLoadXmlFile(std::function<void()> onXmlLoaded);

    // The element at a path of element names under `theme` ("Dealer/card1"); an empty node when a
    // step is missing.
    pugi::xml_node element(std::string_view path) const;
    // The attribute's number; 0 when the element or the attribute is absent or not a number.
    double value(std::string_view path, std::string_view attribute) const;

    // By the rule: x and width by the width ratio, y and height by the height ratio.
    double x(std::string_view path, const LayoutScale& scale = LayoutScale::current()) const;
    double y(std::string_view path, const LayoutScale& scale = LayoutScale::current()) const;
    rt::Point place(std::string_view path, const LayoutScale& scale = LayoutScale::current()) const;
    rt::Point size(std::string_view path, const LayoutScale& scale = LayoutScale::current()) const;
    // A card's size ("Dealer/card", "newPlayer/card"); on iOS the height is the file's number.
    rt::Point cardSize(std::string_view path, bool heightUnscaled,
                       const LayoutScale& scale = LayoutScale::current()) const;
    // The payout view's texts ("payOut/totalValue"): x by X_SCALE, y by Y_SCALE.
    rt::Point payoutPlace(std::string_view path, const LayoutScale& scale = LayoutScale::current()) const;
    // The accessories grid's steps between columns (x) and rows (y), both by the width ratio.
    rt::Point accessoriesGridStep(const LayoutScale& scale = LayoutScale::current()) const;

    // The side of the table's own avatar square and placeholder: avatarprofilepic height x width ratio.
    double tableAvatarSide(const LayoutScale& scale = LayoutScale::current()) const;
    // The size the table asks the social network's picture in: width and height x width ratio.
    rt::Point tableAvatarRequestSize(const LayoutScale& scale = LayoutScale::current()) const;
    // The side of a fetched or dealer picture (table, room cards, invite row): height / contentScaleFactor.
    double pictureSide(const LayoutScale& scale = LayoutScale::current()) const;
    // The size the invite row asks its picture in: width and height / contentScaleFactor.
    rt::Point invitePictureRequestSize(const LayoutScale& scale = LayoutScale::current()) const;

    // Seat rotation over a table of one seat. s = seatId + 1 - mySeatId; 0 when s is 1, s when
    // smaller, s - 1 when larger.
    static int32_t getIndexForSeatId(int32_t seatId, int32_t mySeatId);
    // s = mySeatId + index; s when below 1, else s - 1.
    static int32_t getSeatIdOnSeatIndex(int32_t index, int32_t mySeatId);

private:
    static std::shared_ptr<rt::XmlDocument> readNow(const std::string& path);
    void onReloadRead(rt::Event& event);
    void onReloadError(rt::Event& event);
    void finishReload(std::shared_ptr<rt::XmlDocument> document);

    std::shared_ptr<rt::XmlDocument> _gameScreen;
    GameScreenElements _uiElements;
    std::unique_ptr<rt::FileReader> _reader;
    rt::Loop* _readerLoop = nullptr;
    std::string _readerPath;
    std::function<void()> _onXmlLoaded;
};
