#pragma once
// The device's own screens, drawn by the shell as a phone draws them: on a layer of the stage above
// the game and its pop-ups, taking every touch while one is up:
// - the interstitial ad: a full-screen sheet named INTERSTITIAL_NAME showing a sample advert, as an
//   ad network's test ads do, with its close control CLOSE_NAME (scripts tap it); the ads service
//   says when it shows and goes (and traces the ad unit), and the device file can close it by itself;
// - the social network's sign-in sheet SIGN_IN_NAME, which asks the player to continue as the
//   network's profile (SIGN_IN_ACCEPT_NAME) or to cancel (SIGN_IN_CANCEL_NAME); the social service
//   says when it is asked, and the device file can answer it by itself;
// - the share sheet, the mail composer and the tweet sheet (SHARE_SHEET_NAME, MAIL_SHEET_NAME,
//   TWEET_SHEET_NAME) with their texts, a send control SHEET_SEND_NAME and SHEET_CANCEL_NAME;
// - the store's purchase sheet PURCHASE_SHEET_NAME, which shows the product's title and price and
//   asks the player to buy (PURCHASE_BUY_NAME) or to cancel (PURCHASE_CANCEL_NAME); the store billing
//   says when a purchase is asked, and the device file can answer it by itself.
//
// The overlays hook into the services at construction and unhook in the destructor, so the shell
// destroys this object before the services and the stage.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Event.h"
#include "device/SocialNetwork.h"

namespace rt {

class DeviceServices;
class DisplayObject;
class Sprite;
class Stage;

class DeviceOverlays {
public:
    static constexpr const char* LAYER_NAME = "rt-device-layer";
    static constexpr const char* INTERSTITIAL_NAME = "interstitialAd";
    static constexpr const char* CLOSE_NAME = "interstitialCloseBtn";
    // At the 480 x 800 design size (larger stages scale them).
    static constexpr double CLOSE_SIZE = 56;
    static constexpr double CLOSE_MARGIN = 16;
    static constexpr const char* SIGN_IN_NAME = "socialSignInSheet";
    static constexpr const char* SIGN_IN_ACCEPT_NAME = "signInAcceptBtn";
    static constexpr const char* SIGN_IN_CANCEL_NAME = "signInCancelBtn";
    static constexpr const char* SHARE_SHEET_NAME = "shareSheet";
    static constexpr const char* MAIL_SHEET_NAME = "mailSheet";
    static constexpr const char* TWEET_SHEET_NAME = "tweetSheet";
    static constexpr const char* SHEET_SEND_NAME = "sheetSendBtn";
    static constexpr const char* SHEET_CANCEL_NAME = "sheetCancelBtn";
    static constexpr const char* PURCHASE_SHEET_NAME = "purchaseSheet";
    static constexpr const char* PURCHASE_BUY_NAME = "purchaseBuyBtn";
    static constexpr const char* PURCHASE_CANCEL_NAME = "purchaseCancelBtn";

    DeviceOverlays(Stage& stage, DeviceServices& services);
    ~DeviceOverlays();
    DeviceOverlays(const DeviceOverlays&) = delete;
    DeviceOverlays& operator=(const DeviceOverlays&) = delete;

    // The sheet while the ad is up, else null.
    DisplayObject* interstitial() const;
    // The sign-in sheet while it is up, else null.
    DisplayObject* signInSheet() const;
    // The share, mail or tweet sheet while one is up, else null.
    DisplayObject* shareSheet() const;
    // The purchase sheet while it is up, else null.
    DisplayObject* purchaseSheet() const;

private:
    void showInterstitial(bool visible);
    std::shared_ptr<Sprite> buildInterstitial();
    // The advert the interstitial shows: a picture, the network's marks, a headline, a line of pitch
    // and a call to action, in a w x h panel at (x, y).
    std::shared_ptr<Sprite> buildSampleAdvert(double x, double y, double w, double h);
    // Points of the 480 x 800 design per stage pixel: the sheets' sizes grow with the screen.
    double unit() const;
    void onCloseTouched(Event& event);
    void showSignIn(bool visible);
    std::shared_ptr<Sprite> buildSignIn();
    void onSignInTouched(Event& event);
    void showShareSheet(const SocialNetwork::Request* request);
    std::shared_ptr<Sprite> buildShareSheet(const SocialNetwork::Request& request);
    void onShareTouched(Event& event);
    void showPurchase(bool visible);
    std::shared_ptr<Sprite> buildPurchase();
    void onPurchaseTouched(Event& event);
    // Puts sheet (null: none) in place of the one in slot.
    void showSheet(std::shared_ptr<Sprite>& slot, std::shared_ptr<Sprite> sheet);
    void addSheetButton(Sprite& sheet, const char* name, const std::string& label, std::uint32_t color,
                        double y, void (DeviceOverlays::*handler)(Event&));
    // A sheet of the device: the dimmed game, a panel from top down with its title bar.
    std::shared_ptr<Sprite> sheetBase(const std::string& name, double top, const std::string& title,
                                      std::uint32_t headerColor, std::uint32_t titleColor);
    // The control an ended touch was on, else null.
    static DisplayObject* endedTouchTarget(Event& event);
    // The layer goes on the stage with the first sheet and off with the last.
    void showLayer();
    void hideLayerWhenEmpty();
    // The device's screens stay above whatever the game puts on the stage meanwhile.
    void keepOnTop();

    Stage& _stage;
    DeviceServices& _services;
    std::shared_ptr<Sprite> _layer;
    std::shared_ptr<Sprite> _interstitial;
    std::shared_ptr<Sprite> _signIn;
    std::shared_ptr<Sprite> _share;
    std::shared_ptr<Sprite> _purchase;
    // What the send control of the open share, mail or tweet sheet answers.
    std::string _shareDoneResult;
    ListenerId _frameListener = 0;
};

}  // namespace rt
