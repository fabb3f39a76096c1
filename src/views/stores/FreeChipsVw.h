#pragma once
// The free-chips offers, over the lobby or the table: invite a friend who does not play yet (a social
// network player with more than two such friends; otherwise like the product's page), watch a video,
// install one of two other apps. Each asks the free-chips client for its reward; the service decides
// the amount and gives the new balance, and a reward message says so.
//
// The like and download offers count once per installation: an offer is marked used (and its flag
// stored) once the service has answered "ok" for it, or has refused it as a reward it gave this
// player before (the same player on another device, or after the device's data was lost); an
// answer lost on the way leaves the offer for another try. Any other answer than "ok" is told in a
// popup of the reward message's form. The watch offer is disabled for the rest of the opening; its
// reward is asked 30 s after the video opened, if the overlay is still open then. An answer that
// arrives after the overlay has closed still updates the balance and the flags, without a popup.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "display/Sprite.h"
#include "views/LobbyOverlay.h"

namespace rt {
class Button;
class Event;
class TextField;
class Timer;
}  // namespace rt

class FreeChipsItem;
class FreeChipsLogoItem;
class GenericPopup;
class InviteRandomFriendVw;

class FreeChipsVw : public rt::Sprite, public LobbyOverlay {
public:
    static inline const std::string CLASS_NAME = "FreeChipsVw";
    static inline const std::string TITLE = "Free Chips";
    static inline const std::string REWARD_POPUP_NAME = "rewardPopup";
    static inline const std::string REFUSAL_POPUP_NAME = "rewardRefusedPopup";
    // The service's word for a once-only reward it has paid this player already.
    static inline const std::string ALREADY_GIVEN_MESSAGE = "reward already claimed";
    static inline const std::string ALREADY_GIVEN_TEXT = "You have already received this reward";
    static inline const std::string REFUSED_TEXT = "The reward could not be given. Please try again later";
    static constexpr double VIDEO_MS = 30000;
    static constexpr size_t MIN_FRIENDS_FOR_INVITE = 3;
    static inline const std::string PAGE_SETTING = "social_page_url";
    static inline const std::string MV_STORE_SETTING = "mirthvale_store_url";
    static inline const std::string BT_STORE_SETTING = "brambo_store_url";
    static inline const std::vector<std::string> VIDEO_SETTINGS = {"video_url_1", "video_url_2", "video_url_3",
                                                                   "video_url_4"};

    // The offers whose reward may be claimed once per installation, and the others.
    enum class Offer { Invite, Like, Watch, DownloadMV, DownloadBT };

    FreeChipsVw();
    ~FreeChipsVw() override;

    // Builds the offers; the overlay must be held by a shared pointer by then. The lobby and the table
    // get overlays made by create(), which calls it.
    void postConstruct();
    static std::shared_ptr<FreeChipsVw> create();

    void cleanUp() override;

    static std::string rewardMessage(Offer offer);

    const std::shared_ptr<InviteRandomFriendVw>& inviteRow() const { return _invite; }
    const std::shared_ptr<FreeChipsLogoItem>& likeRow() const { return _like; }
    const std::shared_ptr<FreeChipsLogoItem>& watchRow() const { return _watch; }
    const std::shared_ptr<FreeChipsLogoItem>& downloadMVRow() const { return _downloadMV; }
    const std::shared_ptr<FreeChipsLogoItem>& downloadBTRow() const { return _downloadBT; }
    // The reward and refusal popups still open, oldest first.
    const std::vector<std::shared_ptr<GenericPopup>>& rewardPopups() const { return _popups; }
    bool isVideoTimerRunning() const;

    std::shared_ptr<rt::Button> returnBtn;

private:
    void addInviteRow();
    std::shared_ptr<FreeChipsLogoItem> addLogoRow(const std::string& name, const std::string& text,
                                                  const std::string& label, const std::string& logo, double x,
                                                  double y, bool used);
    void onInvite(rt::Event& event);
    void onLike(rt::Event& event);
    void onWatch(rt::Event& event);
    void onDownloadMV(rt::Event& event);
    void onDownloadBT(rt::Event& event);
    void onVideoTimer(rt::Event& event);
    void requestReward(Offer offer);
    void showPopup(const std::string& name, const std::string& body);
    void closePopup(const GenericPopup* popup);
    static void openLink(const std::string& setting);

    std::shared_ptr<rt::TextField> _title;
    std::shared_ptr<InviteRandomFriendVw> _invite;
    std::shared_ptr<FreeChipsLogoItem> _like;
    std::shared_ptr<FreeChipsLogoItem> _watch;
    std::shared_ptr<FreeChipsLogoItem> _downloadMV;
    std::shared_ptr<FreeChipsLogoItem> _downloadBT;
    std::shared_ptr<FreeChipsItem> _thankYou;
    std::unique_ptr<rt::Timer> _videoTimer;
    std::vector<std::shared_ptr<GenericPopup>> _popups;
    std::mt19937 _random{std::random_device{}()};
    bool _closed = false;
};
