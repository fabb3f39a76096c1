/*
 * Builds the offer rows and turns a press into a reward request and, except for the invite, an
 * opened link. The handlers meet in requestReward, whose answer updates the balance, stores the
 * once-only flag and shows a popup if the view is still open; the watch offer gets there through a
 * one-shot timer. Answers hold the view weakly, because they may come after it is gone, while the
 * balance and the flags live in singletons. postConstruct has to run before a press can happen,
 * since it creates the rows, and cleanUp sets _closed, which the timer and answer handlers check.
 */
#include "views/stores/FreeChipsVw.h"

#include <algorithm>

#include "app/ConfigSettings.h"
#include "app/Constants.h"
#include "core/Loop.h"
#include "core/Timer.h"
#include "core/Trace.h"
#include "device/DeviceAccess.h"
#include "device/DeviceServices.h"
#include "display/Button.h"
#include "display/Events.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "models/MainModel.h"
#include "models/localstorage/LocalStorage.h"
#include "net/HttpRequest.h"
#include "net/Json.h"
#include "services/FreeChipsService.h"
#include "ui/PopUpManager.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"
#include "utils/MainElementsInfo.h"
#include "utils/TextHandler.h"
#include "views/popup/GenericPopup.h"
#include "views/stores/FreeChipsItem.h"
#include "views/stores/FreeChipsLogoItem.h"
#include "views/stores/InviteRandomFriendVw.h"
#include "views/stores/OverlayFrame.h"

namespace {
// The reward answers belong to the player, not to the overlay: they are handled for the whole run,
// also after the overlay has closed.
const std::shared_ptr<int>& rewardLife() {
    // Created on first use and not replaced afterwards, so a callback bound to it does not expire
    // with a view. Such a callback must therefore check for itself whether its view still exists.
    static const std::shared_ptr<int> life = std::make_shared<int>(0);
    return life;
}

// Stores the offer's once-per-installation flag, if it has one.
void markUsed(FreeChipsVw::Offer offer) {
    auto& storage = LocalStorage::getInstance();
    // The whole record is read, one field changed and the record written back, so the other flags
    // keep their stored values.
    FreeChipsSettings flags = storage.freeChipsSetting();
    switch (offer) {
        case FreeChipsVw::Offer::Like: flags.isLikeUsed = true; break;
        case FreeChipsVw::Offer::DownloadMV: flags.isMVDownloaded = true; break;
        case FreeChipsVw::Offer::DownloadBT: flags.isBTPDownloaded = true; break;
        // Invite and Watch have no flag: return before the storage is written.
        default: return;
    }
    storage.setFreeChipsSetting(flags);
}
}  // namespace

std::shared_ptr<FreeChipsVw> FreeChipsVw::create() {
    // The shared pointer must exist before the rows do, because requestReward and showPopup call
    // shared_from_this(), which needs an owning shared pointer.
    auto view = std::make_shared<FreeChipsVw>();
    view->postConstruct();
    return view;
}

FreeChipsVw::FreeChipsVw() {
    setName(CLASS_NAME);
}

// Covers a view that is destroyed without cleanUp. The pop-up manager was handed the popups too,
// so they are taken from it here; after cleanUp the list is empty and the loop does nothing.
FreeChipsVw::~FreeChipsVw() {
    if (_videoTimer) _videoTimer->stop();
    for (auto& popup : _popups) {
        auto& manager = rt::PopUpManager::instance();
        if (manager.isPopUp(popup.get())) manager.removePopUp(popup.get());
    }
}

std::string FreeChipsVw::rewardMessage(Offer offer) {
    switch (offer) {
        case Offer::Invite: return "Congratulations! You receive 100 chips";
        case Offer::Like: return "Congratulations!! You won 500 chips";
        case Offer::Watch: return "Congratulations! You receive 500 chips";
        case Offer::DownloadMV:
        case Offer::DownloadBT: return "Congratulations! You receive 750 chips";
    }
    // The switch has no default, so a compiler can warn about an offer added without a message;
    // only a value outside the enumerators gets here.
    return {};
}

void FreeChipsVw::postConstruct() {
    const auto& layout = MainElementsInfo::getInstance().uiElements();
    const auto scale = LayoutScale::current();
    const auto& fonts = Fonts::getInstance();
    // Goes in before the other children, which then lie above it and can be seen and pressed.
    OverlayFrame::addBackground(*this);
    returnBtn = OverlayFrame::addReturnButton(*this);
    const rt::Point title = scale.place(layout.freeChipsTitle);
    _title = OverlayFrame::addTitle(*this, TITLE, fonts.headerFont(), false, title.x, title.y);

    const FreeChipsSettings flags = LocalStorage::getInstance().freeChipsSetting();
    const bool socialPlayer = LocalStorage::getInstance().localuserprofile().loggedInAs == Constants::FB_LOGIN_OPTION;
    // Just one of the two rows is built, so either _invite or _like stays null and later code has
    // to test them. A social player with 3 listed friends gets the invite row; with 2, the like
    // row.
    if (socialPlayer && Constants::FaceBook_Friends.size() >= MIN_FRIENDS_FOR_INVITE) {
        addInviteRow();
    } else {
        _like = addLogoRow("likeUsItem", "Get 500 Chips Free", "Like", "fblike", 0,
                           scale.placeYOnly(layout.freeChipsLikeUsPos).y, flags.isLikeUsed);
        _like->actionBtn->addEventListener(rt::Events::TRIGGERED, this, &FreeChipsVw::onLike);
    }
    // No flag is stored for watching, so the row starts enabled each time the overlay is built.
    _watch = addLogoRow("watchVideoItem", "Get 500 Chips Free", "Watch", "watchthevideo", 0,
                        scale.placeYOnly(layout.freeChipswatchVideoPos).y, false);
    _watch->actionBtn->addEventListener(rt::Events::TRIGGERED, this, &FreeChipsVw::onWatch);
    const rt::Point mv = scale.place(layout.freeChipsdownloadMVPos);
    _downloadMV = addLogoRow("downloadMirthvaleItem", "Get 750 Chips Free", "Download", "mirthvale", mv.x, mv.y,
                             flags.isMVDownloaded);
    _downloadMV->actionBtn->addEventListener(rt::Events::TRIGGERED, this, &FreeChipsVw::onDownloadMV);
    _downloadBT = addLogoRow("downloadBramboItem", "Get 750 Chips Free ", "Download", "brambttp", 0,
                             scale.placeYOnly(layout.freeChipsdownloadBramboPos).y, flags.isBTPDownloaded);
    _downloadBT->actionBtn->addEventListener(rt::Events::TRIGGERED, this, &FreeChipsVw::onDownloadBT);

    auto user = MainModel::getInstance().userInfo;
    // Without a player record the offer is built for a balance of 0.
    _thankYou = std::make_shared<FreeChipsItem>(user ? user->chips : 0);
}

std::shared_ptr<FreeChipsLogoItem> FreeChipsVw::addLogoRow(const std::string& name, const std::string& text,
                                                           const std::string& label, const std::string& logo,
                                                           double x, double y, bool used) {
    auto row = std::make_shared<FreeChipsLogoItem>(text, label, logo);
    row->setName(name);
    row->setPosition(x, y);
    // A used offer keeps its place in the list and only its button is disabled.
    row->actionBtn->setEnabled(!used);
    addChild(row);
    return row;
}

void FreeChipsVw::addInviteRow() {
    const auto& friends = Constants::FaceBook_Friends;
    // With an empty list, size() - 1 would wrap round to the largest size_t. The list can have
    // become empty since the overlay was built, as a logout clears it; onInvite then leaves the
    // view with no invite row.
    if (friends.empty()) return;
    // Both bounds are included: 3 friends give an index from 0 to 2. Nothing excludes the friend
    // drawn last time, so the same one may come up again.
    std::uniform_int_distribution<size_t> pick(0, friends.size() - 1);
    const auto& chosen = friends[pick(_random)];
    _invite = std::make_shared<InviteRandomFriendVw>(chosen.name, chosen.id);
    _invite->setName("inviteRandomFriendItem");
    const rt::Point at = LayoutScale::current().place(MainElementsInfo::getInstance().uiElements().freeChipsinvitePos);
    _invite->setPosition(at.x, at.y);
    // Added beside the row's own reaction, the request dialog; this listener replaces the row and
    // claims the reward.
    _invite->actionBtn->addEventListener(rt::Events::TRIGGERED, this, &FreeChipsVw::onInvite);
    addChild(_invite);
    _invite->postConstruct();
}

void FreeChipsVw::onInvite(rt::Event&) {
    // The pressed row is still dispatching its own press: it leaves the tree after this event.
    auto old = std::move(_invite);
    // Cut off at once, so that another press on the old row, while it waits to be removed, claims
    // no second reward.
    old->actionBtn->removeEventListenersOf(this);
    if (auto* loop = rt::Loop::current()) {
        // The closure owns the row and does not capture the view, so the row lives until it has
        // been removed even if the overlay goes first.
        loop->post([old] {
            old->removeFromParent();
            old->cleanup();
        });
    } else {
        // With no loop to defer to, the row is only hidden and stays a child of the view.
        old->setVisible(false);
    }
    addInviteRow();
    requestReward(Offer::Invite);
}

void FreeChipsVw::onLike(rt::Event&) {
    // Disabled before the request, so one opening claims this reward at most once. No answer
    // enables the button again: after a failure the offer comes back when the overlay is next
    // built, from the stored flag. The download handlers work the same way.
    _like->actionBtn->setEnabled(false);
    requestReward(Offer::Like);
    openLink(PAGE_SETTING);
}

void FreeChipsVw::onDownloadMV(rt::Event&) {
    _downloadMV->actionBtn->setEnabled(false);
    requestReward(Offer::DownloadMV);
    openLink(MV_STORE_SETTING);
}

void FreeChipsVw::onDownloadBT(rt::Event&) {
    _downloadBT->actionBtn->setEnabled(false);
    requestReward(Offer::DownloadBT);
    openLink(BT_STORE_SETTING);
}

void FreeChipsVw::onWatch(rt::Event&) {
    _watch->actionBtn->setEnabled(false);
    // Completes once, after 30000 ms. It is a member so that cleanUp and the destructor can stop
    // it, which gives up the reward.
    _videoTimer = std::make_unique<rt::Timer>(VIDEO_MS, 1);
    _videoTimer->addEventListener(rt::Timer::TIMER_COMPLETE, this, &FreeChipsVw::onVideoTimer);
    _videoTimer->start();
    std::uniform_int_distribution<size_t> pick(0, VIDEO_SETTINGS.size() - 1);
    openLink(VIDEO_SETTINGS[pick(_random)]);
}

void FreeChipsVw::onVideoTimer(rt::Event&) {
    // cleanUp stops the timer as well; this test covers a completion that is still delivered after
    // it.
    if (_closed) return;
    requestReward(Offer::Watch);
}

bool FreeChipsVw::isVideoTimerRunning() const {
    return _videoTimer && _videoTimer->running();
}

void FreeChipsVw::requestReward(Offer offer) {
    std::weak_ptr<FreeChipsVw> view = std::static_pointer_cast<FreeChipsVw>(shared_from_this());
    ServiceCallback answer(rewardLife(), [offer, view](rt::Event& event) {
        const auto* request = rt::HttpRequest::from(event);
        const auto json = request ? rt::parseJson(request->data()) : std::nullopt;
        // The status stays empty when there is no request or its body is not JSON. Both
        // comparisons below then fail, so *json is read only when it holds a value.
        const std::string status = json ? rt::jsonTextOr(*json, "status") : std::string();
        const bool ok = status == "ok";
        // Example: a Like answered with status "error" and message "reward already claimed" leaves
        // the balance alone, stores isLikeUsed and shows ALREADY_GIVEN_TEXT. With another message
        // the flag is not stored and REFUSED_TEXT is shown.
        const bool alreadyGiven =
            status == "error" && rt::jsonTextOr(*json, "message") == ALREADY_GIVEN_MESSAGE;
        if (ok) {
            // The answer carries the new balance, not an amount to add. If "chips" is missing the
            // balance stays as it was, and the offer still counts as paid.
            if (auto chips = rt::jsonDouble(*json, "chips")) MainModel::getInstance().setUserChips(*chips);
        } else {
            rt::trace(CLASS_NAME + ": reward refused: " + (request ? request->data() : std::string()),
                      rt::TraceLevel::Warning);
        }
        // A once-only reward the service has paid before is used up here too, or it would be asked
        // for again at every press.
        if (ok || alreadyGiven) markUsed(offer);
        // From here on only the popup is left, and it needs a live view: lock() is null once the
        // view is destroyed, and _closed is set when it was cleaned up but is still held
        // somewhere.
        auto open = view.lock();
        if (!open || open->_closed) return;
        if (ok) {
            open->showPopup(REWARD_POPUP_NAME, rewardMessage(offer));
        } else {
            open->showPopup(REFUSAL_POPUP_NAME, alreadyGiven ? ALREADY_GIVEN_TEXT : REFUSED_TEXT);
        }
    });
    auto& service = FreeChipsService::getInstance();
    switch (offer) {
        case Offer::Invite: service.inviteFaceBookFriendsService(std::move(answer)); break;
        case Offer::Like: service.likeUsService(std::move(answer)); break;
        case Offer::Watch: service.refilChipsService(std::move(answer)); break;
        case Offer::DownloadMV: service.downloadMVService(std::move(answer)); break;
        case Offer::DownloadBT: service.downloadBTService(std::move(answer)); break;
    }
}

void FreeChipsVw::showPopup(const std::string& name, const std::string& body) {
    auto& texts = TextHandler::getInstance();
    PopupMessage message;
    message.headerText = texts.getText("areyouSure");
    message.bodyText = body;
    message.fontName = Fonts::getInstance().fontRegular;
    PopupButtons buttons;
    buttons.label1 = texts.getText(GenericPopup::OK_LABEL_ID);
    // The button's callback needs the popup's address, which is known only after construction.
    // Callback and function share this cell, which is filled before the popup is shown. It holds a
    // raw pointer because a shared one would make the popup own itself through its callback.
    auto self = std::make_shared<const GenericPopup*>(nullptr);
    std::weak_ptr<FreeChipsVw> view = std::static_pointer_cast<FreeChipsVw>(shared_from_this());
    auto popup = std::make_shared<GenericPopup>(
        message,
        [view, self] {
            if (auto open = view.lock()) open->closePopup(*self);
        },
        &buttons);
    *self = popup.get();
    popup->setName(name);
    _popups.push_back(popup);
    rt::PopUpManager::instance().addPopUp(popup, true, true);
}

void FreeChipsVw::closePopup(const GenericPopup* popup) {
    // The pointer is only compared, not followed, so a popup that was closed before is simply not
    // found.
    auto it = std::find_if(_popups.begin(), _popups.end(), [&](const auto& p) { return p.get() == popup; });
    if (it == _popups.end()) return;
    // Kept alive until the end of this call: the popup is closing from its own button.
    auto held = *it;
    // Erased before the removal, so a repeated call for the same popup returns early. It also
    // makes the loop in cleanUp end, as each call shortens the list by one.
    _popups.erase(it);
    auto& manager = rt::PopUpManager::instance();
    if (manager.isPopUp(held.get())) manager.removePopUp(held.get());
    held->cleanUp();
}

void FreeChipsVw::openLink(const std::string& setting) {
    const std::string url = ConfigSettings::getInstance().getValue(setting);
    auto* device = rt::DeviceAccess::services();
    // Without device services or a configured address nothing is opened; the trace names the
    // setting, and the caller is not told.
    if (!device || url.empty()) {
        rt::trace("FreeChipsVw: no browser for " + setting, rt::TraceLevel::Warning);
        return;
    }
    device->browser().openUrl(url);
}

void FreeChipsVw::cleanUp() {
    // Set before the rest, so that an answer or a timer event from now on opens no popup and
    // claims no reward.
    _closed = true;
    if (_videoTimer) _videoTimer->stop();
    while (!_popups.empty()) closePopup(_popups.back().get());
    // Rows that were not built are null, as _like is when the invite row took its place.
    for (auto* row : {_like.get(), _watch.get(), _downloadMV.get(), _downloadBT.get()}) {
        if (row) row->actionBtn->removeEventListenersOf(this);
    }
    if (_invite) _invite->actionBtn->removeEventListenersOf(this);
}
