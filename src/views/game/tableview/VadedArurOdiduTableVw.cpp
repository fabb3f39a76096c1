/*
 * Runs a card table for one player against the dealer: it builds the scene, leads each hand from
 * the ante round through the reveal and the play round to the payout, and lays stores and popups
 * over it. Hub signals open the rounds, and a single phase timer, replaced at each step, ends them
 * or starts the next hand. Answers count just when the panel of the current round has sent a
 * request. Pausing stops the phase timer and the countdowns, and resuming starts them again.
 * dispose() raises _disposed before it detaches anything, and late callbacks test that flag or a
 * weak pointer.
 */
#include "views/game/tableview/VadedArurOdiduTableVw.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>

#include "CustomCards/CustomCard.h"
#include "app/Capabilities.h"
#include "app/Constants.h"
#include "app/SNManagerFactory.h"
#include "audio/SoundDirector.h"
#include "controls/AnteRoundPanel.h"
#include "controls/PlayRoundPanel.h"
#include "core/NumberText.h"
#include "core/Timer.h"
#include "core/Trace.h"
#include "display/Button.h"
#include "display/Events.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "display/Touch.h"
#include "display/TouchEvent.h"
#include "display/Tween.h"
#include "display/Tweens.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "models/localstorage/LocalStorage.h"
#include "net/HttpRequest.h"
#include "net/Json.h"
#include "services/ServiceCallback.h"
#include "signals/GameProxySignals.h"
#include "signals/GameServerProxy.h"
#include "signals/NewGameProxySignals.h"
#include "ui/PopUpManager.h"
#include "utils/CardUtil.h"
#include "utils/CustomTextfield.h"
#include "utils/ElementsInfo.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"
#include "utils/ProfilePic.h"
#include "utils/TextHandler.h"
#include "views/game/GameRoomVw.h"
#include "views/game/PlayerChipsVw.h"
#include "views/game/tableview/CountDownView.h"
#include "views/game/tableview/NewCountDownView.h"
#include "views/game/tableview/ThreeCPPlayerSettlementVw.h"
#include "views/popup/GenericPopup.h"

namespace {

const std::string kIntroFont = "Impact";

bool onIos() {
    return rt::Capabilities::current().isIos();
}

// The play-round time-outs counted so far; a table built without a room has none.
double foldCount() {
    // NaN has to become 0 here: NaN plus 1 stays NaN, and NaN compared with AUTO_EXIT_FOLDS is
    // false, so the automatic exit would never come.
    return std::isnan(Constants::Fold_Count) ? 0 : Constants::Fold_Count;
}

std::string decimal(int32_t value) {
    return std::to_string(value);
}

// Accepts null and leaves the caller's pointer set. A caller that later reads the pointer as "is
// it there" has to reset it as well.
void takeOff(const std::shared_ptr<rt::DisplayObject>& object, bool dispose = false) {
    if (object) object->removeFromParent(dispose);
}

// Takes the texts off the table, disposes and forgets them.
void dropAll(std::initializer_list<std::shared_ptr<rt::TextField>*> texts) {
    // The list carries the addresses of the members, not copies, so that the reset reaches the
    // table's own pointers.
    for (auto* text : texts) {
        takeOff(*text, true);
        text->reset();
    }
}

}  // namespace

// The order of the addChild calls is the drawing order, with the card layer above both banners.
// The hubs get the raw address of the table, which the destructor takes back. The table has to be
// owned by a shared_ptr before a round signal arrives, because the round panels are built with
// shared_from_this().
VadedArurOdiduTableVw::VadedArurOdiduTableVw(const std::shared_ptr<GameRoomVw>& view) : _view(view) {
    setName("_tableView");
    userInfo = MainModel::getInstance().userInfo;
    buildDealerPanel();
    buildPlayerPanel();

    const auto& layout = ElementsInfo::getInstance();
    const LayoutScale scale = LayoutScale::current();
    cardContainer = std::make_shared<rt::Sprite>();
    cardContainer->setName("cardContainer");
    // An invisible quad gives the card layer its extent, from the top of the table down to the
    // player's banner. It stays child 0 of the layer, which removeCards() relies on. Both sides
    // are held at 1 or more, so missing screen measures do not give an empty quad.
    auto area = std::make_shared<rt::Quad>(std::max(1, Constants::stageWidth),
                                           std::max(1.0, layout.y("newPlayer/panel", scale)), 0x000000);
    area->setAlpha(0);
    area->setTouchable(false);
    cardContainer->addChild(area);
    addChild(cardContainer);

    auto& assets = IterativeAssetManager::getInstance();
    auto storeTexture = assets.getTexture("store_icon");
    storeBtn = std::make_shared<rt::Button>(storeTexture, "", storeTexture);
    storeBtn->setName("storeBtn");
    const rt::Point storeAt = layout.place("storeIcon", scale);
    storeBtn->setPosition(storeAt.x, storeAt.y);
    storeBtn->addEventListener(rt::Events::TRIGGERED, this, &VadedArurOdiduTableVw::onStoreBtnClicked);
    addChild(storeBtn);

    auto& game = NewGameProxySignals::getInstance();
    auto& proxy = GameProxySignals::getInstance();
    game.startGameTimer.add(this, &VadedArurOdiduTableVw::showStartGameTimer);
    game.startAnteTimer.add(this, &VadedArurOdiduTableVw::onStartAnteRound);
    game.startPlayTimer.add(this, &VadedArurOdiduTableVw::onStartPlayRound);
    // Registered through a method of their own because the handlers take themselves off after
    // their answer, and startNewMatch() puts them back for the next hand.
    addMainGameSignals();
    proxy.removeTurnTimerSignal.add(this, &VadedArurOdiduTableVw::removeTurnTimer);
    proxy.tcpAnteSignal.add(this, &VadedArurOdiduTableVw::onStartAnteRound);
    game.pauseGameSignal.add(this, &VadedArurOdiduTableVw::onGamePause);
    game.resumeGameSignal.add(this, &VadedArurOdiduTableVw::onGameResume);
    game.gameErrorSignal.add(this, &VadedArurOdiduTableVw::onGameError);
    game.accessoriPurchaseSignal.add(this, &VadedArurOdiduTableVw::onAccessoryPurchase);
}

// Keeps an open store above whatever the table adds meanwhile by capping the index at the store's
// own. With the store at 8, a new child asked for at 9 goes in at 8 and pushes the store to 9. A
// child moved up from 3 is capped at 7, since its removal lets the store drop to 7 first.
// freeChipsVw is not looked at, because it hangs on the room.
rt::DisplayObject* VadedArurOdiduTableVw::addChildAt(std::shared_ptr<rt::DisplayObject> child, int index) {
    for (const auto* overlay : {&ascesStore, &inGameStore}) {
        const auto* view = overlay->view.get();
        // The store being placed itself is not capped by its own position, and an overlay that is
        // not a child of this table has no index to compare with.
        if (!view || view == child.get() || view->parent() != this) continue;
        int below = getChildIndex(view);
        // A child moved from under the store leaves a gap the store then falls into.
        if (child && child->parent() == this && getChildIndex(child.get()) < below) --below;
        index = std::min(index, below);
    }
    return TableVw::addChildAt(std::move(child), index);
}

VadedArurOdiduTableVw::~VadedArurOdiduTableVw() {
    // Needed here too, for a table destroyed without dispose(): the hubs are shared instances and
    // would go on calling a dead address.
    detachHubs();
    // An overlay someone else still holds must not call back into this table.
    for (auto* overlay : {&ascesStore, &inGameStore, &freeChipsVw}) {
        if (overlay->returnBtn) overlay->returnBtn->removeEventListenersOf(this);
        if (overlay->freeChips) overlay->freeChips->removeEventListenersOf(this);
    }
    if (_revealDelay) _revealDelay->stop();
    if (timer) timer->stop();
}

// ---------------------------------------------------------------------------------------------
// Scene building

std::shared_ptr<rt::TextField> VadedArurOdiduTableVw::makeLabel(const std::string& name,
                                                                const std::string& text,
                                                                const std::string& font, uint32_t colour,
                                                                bool bold) const {
    auto label =
        std::make_shared<rt::TextField>(1, 1, text, font, Fonts::getInstance().largeFont(), colour, bold);
    label->setAutoSize(rt::AutoSize::Both);
    label->setName(name);
    label->setTouchable(false);
    return label;
}

void VadedArurOdiduTableVw::buildDealerPanel() {
    const auto& layout = ElementsInfo::getInstance();
    const LayoutScale scale = LayoutScale::current();
    auto& assets = IterativeAssetManager::getInstance();
    _dealerprofilePanel = assets.getImage("dealerprofile");
    _dealerprofilePanel->setName("_dealerprofilePanel");
    _dealerprofilePanel->setPosition(0, layout.y("Dealer/panel", scale));
    _dealerprofilePanel->setWidth(Constants::screenWidth);
    addChild(_dealerprofilePanel);
    showDealerText();
    _dealerImg = assets.getImage(Constants::roomDealer);
    _dealerImg->setName("_dealerImg");
    const double side = layout.pictureSide(scale);
    _dealerImg->setWidth(side);
    _dealerImg->setHeight(side);
    const rt::Point at = layout.place("Dealer/img", scale);
    _dealerImg->setPosition(at.x, at.y);
    addChild(_dealerImg);
}

void VadedArurOdiduTableVw::buildPlayerPanel() {
    const auto& layout = ElementsInfo::getInstance();
    const LayoutScale scale = LayoutScale::current();
    auto& assets = IterativeAssetManager::getInstance();
    const rt::Point picAt = layout.place("newPlayer/profilepic", scale);
    const double side = layout.tableAvatarSide(scale);

    // The banner is drawn opaque where the picture sits, so the picture goes above it.
    _playerprofilePanel = assets.getImage("playerprofile");
    _playerprofilePanel->setName("_playerprofilePanel");
    _playerprofilePanel->setPosition(0, layout.y("newPlayer/panel", scale));
    _playerprofilePanel->setWidth(Constants::screenWidth);
    // The banner closes the table at the screen's foot. Its place follows the height ratio and its
    // picture the smaller ratio, so on a screen taller than 5:3 it would stop short of the foot and
    // leave a black band under it: it reaches down to the foot instead.
    const double toFoot = Constants::screenHeight - _playerprofilePanel->y();
    if (toFoot > _playerprofilePanel->height()) _playerprofilePanel->setHeight(toFoot);
    addChild(_playerprofilePanel);
    // The picture sits in a sprite of its own, so fetchProfilePicture() can swap it without
    // changing the drawing order of the table's children.
    profilBg = std::make_shared<rt::Sprite>();
    profilBg->setName("profilBg");
    profilBg->setPosition(picAt.x, picAt.y);
    profilBg->addChild(std::make_shared<rt::Quad>(std::max(1.0, side), std::max(1.0, side), 0x000000));
    _playerProfilPic = assets.getImage("Male");
    _playerProfilPic->setName("_playerProfilPic");
    _playerProfilPic->setWidth(side);
    _playerProfilPic->setHeight(side);
    profilBg->addChild(_playerProfilPic);
    addChild(profilBg);

    showPlayerText();

    // The touch area covers 80 percent of the picture's width on both sides, from the same corner:
    // a picture of 100 gives a square of 80. It is drawn with alpha 0 and still takes touches, as
    // it is left touchable.
    const double touchSide = std::max(1.0, 0.8 * _playerProfilPic->width());
    faceBg = std::make_shared<rt::Quad>(touchSide, touchSide, 0x000000);
    faceBg->setAlpha(0);
    faceBg->setName("faceBg");
    faceBg->setPosition(picAt.x, picAt.y);
    faceBg->addEventListener(rt::Events::TOUCH, this, &VadedArurOdiduTableVw::onFaceTouch);
    addChild(faceBg);
    fetchProfilePicture();
}

void VadedArurOdiduTableVw::fetchProfilePicture() {
    // Other login options, and a table without user data, keep the "Male" picture that
    // buildPlayerPanel() has put up.
    if (LocalStorage::getInstance().localuserprofile().loggedInAs != Constants::FB_LOGIN_OPTION || !userInfo)
        return;
    const auto& layout = ElementsInfo::getInstance();
    const rt::Point size = layout.tableAvatarRequestSize();
    _profilePic = std::make_shared<ProfilePic>();
    // Bound to the table's life: a picture that arrives after the table is gone reaches nothing.
    auto onPicture = [this](const ProfilePic::Picture& picture) {
        // Without a bitmap the present picture stays. The old one is disposed before the pointer
        // is overwritten, and the new one goes into the same sprite, so it appears in the same
        // place.
        if (_disposed || !picture.bitmap || !profilBg) return;
        const double side = ElementsInfo::getInstance().pictureSide();
        takeOff(_playerProfilPic, true);
        _playerProfilPic = std::make_shared<rt::Image>(picture.bitmap);
        _playerProfilPic->setName("_playerProfilPic");
        _playerProfilPic->setWidth(side);
        _playerProfilPic->setHeight(side);
        profilBg->addChild(_playerProfilPic);
    };
    _profilePic->getProfilePic(userInfo->externalID(), static_cast<int32_t>(size.x),
                               static_cast<int32_t>(size.y), "Male", ProfilePic::Callback(_life, onPicture),
                               static_cast<int32_t>(Constants::FB_LOGIN_OPTION));
}

std::shared_ptr<rt::TextField> VadedArurOdiduTableVw::addLabelAt(const std::string& element,
                                                                 const std::string& name,
                                                                 const std::string& text, bool intro) {
    const auto& fonts = Fonts::getInstance();
    auto label = intro ? makeLabel(name, text, kIntroFont, fonts.colorGraylite, false)
                       : makeLabel(name, text, CustomTextfield::DEFAULT_FONT, fonts.colorGreen, true);
    const rt::Point at = ElementsInfo::getInstance().place(element);
    label->setPosition(at.x, at.y);
    addChild(label);
    return label;
}

void VadedArurOdiduTableVw::showDealerText() {
    _dealerIntro = addLabelAt("Dealer/intro", "_dealerIntro", "I AM THE", true);
    _dealerName = addLabelAt("Dealer/name", "_dealerName", "DEALER", false);
}

void VadedArurOdiduTableVw::removeDealerText() {
    dropAll({&_dealerIntro, &_dealerName});
}

void VadedArurOdiduTableVw::showPlayerText() {
    _playerIntro = addLabelAt("newPlayer/intro", "_playerIntro", "WELCOME", true);
    _playerName =
        addLabelAt("newPlayer/name", "_playerName", userInfo ? userInfo->firstName : std::string(), false);
}

void VadedArurOdiduTableVw::removePlayerText() {
    dropAll({&_playerIntro, &_playerName});
}

bool VadedArurOdiduTableVw::greetingsShown() const {
    return _dealerIntro || _dealerName || _playerIntro || _playerName;
}

rt::DisplayObject* VadedArurOdiduTableVw::faceTouchArea() const {
    return faceBg.get();
}

void VadedArurOdiduTableVw::onFaceTouch(rt::TouchEvent& event) {
    // Opens on release, not on press. While a box is held in playChipsVw further touches do
    // nothing, so there is one box at a time.
    if (!event.getTouch(faceBg.get(), rt::TouchPhase::Ended) || playChipsVw || _disposed) return;
    const auto& layout = ElementsInfo::getInstance();
    const rt::Point at = layout.place("newPlayer/profilepic");
    playChipsVw = std::make_shared<PlayerChipsVw>(_playerProfilPic->width(), _playerProfilPic->height());
    playChipsVw->setName("playChipsVw");
    playChipsVw->setPosition(at.x, at.y);
    playChipsVw->addEventListener(rt::Events::TOUCH, this, &VadedArurOdiduTableVw::onChipsBoxTouch);
    if (auto* buy = playChipsVw->buyButton()) {
        buy->addEventListener(rt::Events::TRIGGERED, this, &VadedArurOdiduTableVw::onChipsBoxBuy);
    }
    addChild(playChipsVw);
}

void VadedArurOdiduTableVw::onChipsBoxTouch(rt::TouchEvent& event) {
    // Just a touch that ends on the box's own background closes it here; the buy button has its
    // own handler.
    if (!playChipsVw || !event.getTouch(playChipsVw->Bg.get(), rt::TouchPhase::Ended)) return;
    closeChipsBox();
}

void VadedArurOdiduTableVw::onChipsBoxBuy(rt::Event&) {
    closeChipsBox();
    // A store that is already open has paused the hand itself, so this returns before pausing it a
    // second time.
    if (_disposed || inGameStore || ascesStore) return;
    // As the accessories store does: the hand waits while the player shops; closing resumes it.
    onGamePause();
    // When no chips store can be built, openStore() goes through removeStore(), which resumes the
    // hand that was paused above.
    openStore();
}

void VadedArurOdiduTableVw::closeChipsBox() {
    if (!playChipsVw) return;
    // The member is emptied first, so a nested call ends at the null test. The local reference
    // keeps the box alive while it is taken apart, which matters because this can run inside one
    // of its own events.
    auto box = std::move(playChipsVw);
    box->removeEventListenersOf(this);
    if (auto* buy = box->buyButton()) buy->removeEventListenersOf(this);
    box->cleanUp();
    box->removeFromParent();
}

// ---------------------------------------------------------------------------------------------
// Bet area

void VadedArurOdiduTableVw::addSymbol() {
    const auto& layout = ElementsInfo::getInstance();
    const LayoutScale scale = LayoutScale::current();
    // The pointer doubles as the mark that the bet area is up: checkUIforNewMatch() builds the
    // area when it is null, and placeAccessory() shows a bought accessory when it is set.
    _symbolsOnTable = IterativeAssetManager::getInstance().getImage("pokersymbol");
    _symbolsOnTable->setName("_symbolsOnTable");
    const rt::Point at = layout.place("antePPsymbol", scale);
    _symbolsOnTable->setPosition(at.x, at.y);
    _symbolsOnTable->setTouchable(false);
    addChild(_symbolsOnTable);
    // Follows the symbol, so the numbers are drawn over it. They start out empty and get their
    // text when the ante and play amounts are known.
    initAntePPValue();
}

void VadedArurOdiduTableVw::initAntePPValue() {
    const auto& layout = ElementsInfo::getInstance();
    const LayoutScale scale = LayoutScale::current();
    const auto white = Fonts::getInstance().colorWhite;
    auto place = [&](const std::string& name, const std::string& element) {
        auto text = makeLabel(name, "", CustomTextfield::DEFAULT_FONT, white, true);
        const rt::Point at = layout.place("antePPsymbol/" + element, scale);
        text->setPosition(at.x, at.y);
        addChild(text);
        return text;
    };
    _anteTf = place("_anteTf", "anteValue");
    _ppTf = place("_ppTf", "pairplusValue");
    _playTf = place("_playTf", "playValue");
}

void VadedArurOdiduTableVw::showAntePPValues(int32_t ante, int32_t pairPlus) {
    _matchAnte = ante;
    if (_anteTf) _anteTf->setText(decimal(ante));
    if (_ppTf) _ppTf->setText(decimal(pairPlus));
    // Comes after the texts are set, because addChipsOnTable() reads the pair plus amount back
    // from _ppTf.
    addChipsOnTable();
}

void VadedArurOdiduTableVw::addChipsOnTable() {
    const auto& layout = ElementsInfo::getInstance();
    const LayoutScale scale = LayoutScale::current();
    auto& assets = IterativeAssetManager::getInstance();
    takeOff(_anteChip, true);
    takeOff(_ppChip, true);
    // Reset explicitly, since a hand without a pair plus bet creates no new blue chip and would
    // keep the disposed one. _anteChip needs no reset, as it is overwritten each time.
    _ppChip.reset();
    _anteChip = assets.getImage("redchip");
    _anteChip->setName("_anteChip");
    const rt::Point anteAt = layout.place("antePPsymbol/anteChips", scale);
    _anteChip->setPosition(anteAt.x, anteAt.y);
    addChild(_anteChip);
    // A text of "0", an empty or unreadable one and a missing label all count as no bet, so the
    // blue chip stays away.
    const double pairPlus = _ppTf ? rt::parseNumber(_ppTf->text()).value_or(0) : 0;
    if (pairPlus > 0) {
        _ppChip = assets.getImage("bluechip");
        _ppChip->setName("_ppChip");
        const rt::Point ppAt = layout.place("antePPsymbol/pairplusChips", scale);
        _ppChip->setPosition(ppAt.x, ppAt.y);
        addChild(_ppChip);
    }
}

void VadedArurOdiduTableVw::showPlayValues(int32_t play) {
    if (_playTf) _playTf->setText(decimal(play));
}

void VadedArurOdiduTableVw::removeSymbol() {
    // Hidden for the payout; checkUIforNewMatch() shows it again together with the new bet area.
    showStoreButtonOrAccessory(false);
    takeOff(_symbolsOnTable, true);
    _symbolsOnTable.reset();
    removeAntePPPlayValues();
}

void VadedArurOdiduTableVw::removeAntePPPlayValues() {
    for (auto* chip : {&_anteChip, &_ppChip}) {
        takeOff(*chip, true);
        chip->reset();
    }
    dropAll({&_anteTf, &_ppTf, &_playTf});
}

// A bought accessory stands in for the store button, so one of the two is switched and the other
// is left alone.
void VadedArurOdiduTableVw::showStoreButtonOrAccessory(bool shown) {
    if (accessory) {
        accessory->setVisible(shown);
    } else if (storeBtn) {
        storeBtn->setVisible(shown);
    }
}

// May be called repeatedly within a hand: startNewMatch() and both round handlers call it, and
// with the bet area standing it just makes sure that the payout panel is gone.
void VadedArurOdiduTableVw::checkUIforNewMatch() {
    removeSettlementPopupIfThere();
    if (_symbolsOnTable) return;
    addSymbol();
    showStoreButtonOrAccessory(true);
}

void VadedArurOdiduTableVw::removeSettlementPopupIfThere() {
    if (!_3CpSettlementPopup) return;
    // The local reference holds the panel through cleanUp(), which takes it off its parent, and
    // the empty member lets showSettlementPopup() build a new one for the next hand.
    auto panel = std::move(_3CpSettlementPopup);
    panel->cleanUp();
}

// ---------------------------------------------------------------------------------------------
// Cards

double VadedArurOdiduTableVw::cardHeight(const std::string& side) const {
    return ElementsInfo::getInstance().cardSize(side + "/card", onIos()).y;
}

std::shared_ptr<rt::Image> VadedArurOdiduTableVw::makeCloseCard(const std::string& name, double width,
                                                                double height) const {
    auto card = IterativeAssetManager::getInstance().getImage("close_card");
    card->setName(name);
    card->setWidth(width);
    card->setHeight(height);
    card->setTouchable(false);
    return card;
}

void VadedArurOdiduTableVw::showDealerCloseCards() {
    // A second call replaces the three backs instead of laying another set over them.
    removeDealerCloseCards();
    const auto& layout = ElementsInfo::getInstance();
    const LayoutScale scale = LayoutScale::current();
    const double width = layout.size("Dealer/card", scale).x;
    const double height = cardHeight("Dealer");
    for (int i = 0; i < 3; ++i) {
        auto card = makeCloseCard("closeDealerCard" + std::to_string(i + 1), width, height);
        const rt::Point at = layout.place("Dealer/card" + std::to_string(i + 1), scale);
        card->setPosition(at.x, at.y);
        addChild(card);
        _closeDealerCards.push_back(card);
    }
}

void VadedArurOdiduTableVw::showPlayerCloseCards() {
    removeCloseCards();
    const auto& layout = ElementsInfo::getInstance();
    const LayoutScale scale = LayoutScale::current();
    const double width = layout.size("newPlayer/card", scale).x;
    const double height = cardHeight("newPlayer");
    // The three cards share the height of card1; just their x comes from their own layout entries.
    const double y = layout.y("newPlayer/card1", scale);
    for (int i = 0; i < 3; ++i) {
        auto card = makeCloseCard("closeCard" + std::to_string(i + 1), width, height);
        card->setPosition(layout.x("newPlayer/card" + std::to_string(i + 1), scale), y);
        addChild(card);
        _closeCards.push_back(card);
    }
    // A reveal still waiting from an earlier deal is stopped, so that the newest delay alone turns
    // the cards.
    if (_revealDelay) _revealDelay->stop();
    _revealDelay = std::make_shared<rt::Timer>(REVEAL_DELAY_MS, 1);
    _revealDelay->addEventListener(rt::Timer::TIMER_COMPLETE, this, &VadedArurOdiduTableVw::ShowPlayeCards);
    _revealDelay->start();
}

void VadedArurOdiduTableVw::removeCloseCards() {
    for (auto& card : _closeCards) takeOff(card, true);
    _closeCards.clear();
}

void VadedArurOdiduTableVw::removeDealerCloseCards() {
    for (auto& card : _closeDealerCards) takeOff(card, true);
    _closeDealerCards.clear();
}

// Serves both hands: side selects the layout entries for size and place, and dealer selects the
// name and the placing method. The faces go into cardContainer, where removeCards() finds them,
// unlike the card backs of the deal, which hang on the table itself.
void VadedArurOdiduTableVw::turnCardsUp(const std::string& cards, const std::string& side, bool dealer) {
    const auto& layout = ElementsInfo::getInstance();
    const double width = layout.size(side + "/card").x;
    const double height = cardHeight(side);
    const std::vector<Card> hand = CardUtil::getCards(cards);
    // Shows three cards at most, matching the places card1 to card3, and fewer when the hand is
    // shorter.
    for (int i = 0; i < static_cast<int>(hand.size()) && i < 3; ++i) {
        // A card the service sent that cannot be read is shown as a card back in its place.
        auto face = CustomCard::manufacture(hand[i], width, height);
        face->setName((dealer ? "dealerCard" : "playerCard") + std::to_string(i + 1));
        showOpenCardAnimation(*face);
        if (dealer) {
            setDealerCardPosition(*face, i);
        } else {
            setCardPosition(*face, i);
        }
        cardContainer->addChild(face);
    }
}

void VadedArurOdiduTableVw::setCardPosition(rt::DisplayObject& card, int index) const {
    const rt::Point at = ElementsInfo::getInstance().place("newPlayer/card" + std::to_string(index + 1));
    card.setPosition(at.x, at.y);
}

void VadedArurOdiduTableVw::setDealerCardPosition(rt::DisplayObject& card, int index) const {
    const rt::Point at = ElementsInfo::getInstance().place("Dealer/card" + std::to_string(index + 1));
    card.setPosition(at.x, at.y);
}

void VadedArurOdiduTableVw::showOpenCardAnimation(rt::DisplayObject& card) {
    // Mirrors the card and lets the tween bring it back: a card at scale 1 starts at -1, is a thin
    // line halfway at 0 and ends at 1, which looks like a card being turned. The end value is 1
    // whatever scale the card came with.
    card.setScaleX(-card.scaleX());
    // The tween takes a shared pointer, so the card must already be owned by one when it gets
    // here.
    auto target = std::static_pointer_cast<rt::DisplayObject>(card.shared_from_this());
    rt::Tweens::tween(target, CARD_TURN_SECONDS, rt::Transition::Linear)->animate("scaleX", 1);
}

void VadedArurOdiduTableVw::onFoldClick() {
    // Clears the open hand first, so the backs added below are the player's only cards on the
    // layer.
    removeCards();
    const auto& layout = ElementsInfo::getInstance();
    const LayoutScale scale = LayoutScale::current();
    const rt::Point size = layout.size("newPlayer/card", scale);
    const double centre = layout.x("newPlayer/card2", scale);
    const double y = layout.y("newPlayer/card1", scale);
    // The folded cards overlap by half a card around the middle place: with the centre at 400 and
    // a width of 100 they stand at 350, 400 and 450.
    const double xs[3] = {centre - size.x / 2, centre, centre + size.x / 2};
    for (int i = 0; i < 3; ++i) {
        auto card = makeCloseCard("foldedCard" + std::to_string(i + 1), size.x, size.y);
        card->setPosition(xs[i], y);
        // Added to the card layer and not listed in _closeCards, so it is removeCards() at the
        // next hand that clears them.
        cardContainer->addChild(card);
    }
}

// Starts the end of the hand as one chain: the dealer's faces, then the qualified label, then the
// payout panel and its pause, which the label's method sets off.
void VadedArurOdiduTableVw::showdealerCards(const std::string& cards, const std::string& qualified) {
    // These backs are children of the table, not of cardContainer, so removeCards() would not
    // reach them.
    removeDealerCloseCards();
    turnCardsUp(cards, "Dealer", true);
    showDealerQualified(qualified);
}

void VadedArurOdiduTableVw::showDealerQualified(const std::string& qualified) {
    const auto& fonts = Fonts::getInstance();
    // Just a text that reads as the number 1 means qualified; an empty or unreadable one counts as
    // not qualified.
    const bool yes = rt::parseNumber(qualified).value_or(0) == 1;
    const std::string id = yes ? "dealer.qualified" : "dealer.notqualified";
    addDealerStatusField(TextHandler::getInstance().getText(id), yes ? fonts.colorGreen : fonts.colorRed);
}

void VadedArurOdiduTableVw::addDealerStatusField(const std::string& text, uint32_t colour) {
    // A label already standing on the layer is kept with its text and colour, so a repeated call
    // does not lay a second one over it.
    if (!_dealerStatus || !_dealerStatus->parent()) {
        _dealerStatus = makeLabel("_dealerStatus", text, CustomTextfield::DEFAULT_FONT, colour, true);
        const rt::Point at = ElementsInfo::getInstance().place("Dealer/status");
        _dealerStatus->setPosition(at.x, at.y);
        cardContainer->addChild(_dealerStatus);
    }
    // Placing the label also opens the payout. matchSettelment has to hold this hand's results by
    // then, as the panel is built from it.
    showSettlementPopup();
}

void VadedArurOdiduTableVw::removeCards() {
    removeCloseCards();
    // The first child is the layer's own transparent area.
    while (cardContainer->numChildren() > 1) {
        cardContainer->getChildAt(cardContainer->numChildren() - 1)->removeFromParent(true);
    }
    // The loop has taken the status label off along with the cards; forgetting it makes
    // addDealerStatusField() build a fresh one.
    _dealerStatus.reset();
}

// ---------------------------------------------------------------------------------------------
// The hand

void VadedArurOdiduTableVw::startPhaseTimer(double ms, void (VadedArurOdiduTableVw::*handler)(rt::Event&)) {
    // One timer serves all phases. Dropping the previous one first means that the time-out of a
    // finished phase cannot fire into the new one.
    dropPhaseTimer();
    timer = std::make_shared<rt::Timer>(ms, 1);
    timer->addEventListener(rt::Timer::TIMER_COMPLETE, this, handler);
    timer->start();
}

void VadedArurOdiduTableVw::dropPhaseTimer() {
    if (!timer) return;
    // Moving the timer out keeps it alive to the end of this method even when its own completion
    // handler is the caller, as in onAnteTimeOut(), and leaves the member null for
    // startPhaseTimer().
    auto old = std::move(timer);
    old->stop();
    old->removeEventListenersOf(this);
}

void VadedArurOdiduTableVw::showStartGameTimer(int32_t state, int32_t seconds) {
    addSymbol();
    // Has to precede the new countdown, because removeTurnTimer() takes both countdown views off
    // the table and discards the phase timer.
    removeTurnTimer();
    startCountDownTimer(state, seconds, START_CAPTION);
    startPhaseTimer(seconds * 1000.0, &VadedArurOdiduTableVw::onGameTimerComplete);
}

void VadedArurOdiduTableVw::startCountDownTimer(int32_t state, int32_t seconds, const std::string& caption) {
    // Takes the previous countdown off the screen before the pointer is overwritten; the table
    // would otherwise show two counts at the same place.
    takeOff(_countDownView);
    _countDownView = std::make_shared<NewCountDownView>(state, seconds, caption);
    _countDownView->setName("_countDownView");
    const rt::Point at = ElementsInfo::getInstance().place("newTimetext");
    _countDownView->setPosition(at.x, at.y);
    addChild(_countDownView);
    SoundDirector::getInstance().playGameWaiting();
}

void VadedArurOdiduTableVw::onGameTimerComplete(rt::Event&) {
    dropPhaseTimer();
    // The ante round is requested from the hub instead of being opened here directly, the same way
    // as after a successful start request in onStartMatchSucess().
    NewGameProxySignals::getInstance().startAnteTime(1, 10);
}

void VadedArurOdiduTableVw::onStartAnteRound(int32_t /*state*/, int32_t seconds) {
    vibrate(500);
    // Clears a payout panel left from the last hand and makes sure the bet area stands before the
    // panel of this round is added over it.
    checkUIforNewMatch();
    removePlayerText();
    // Passes state 0 whatever state the signal brought; 0 and 1 both make the view count.
    startCountDownTimer(0, seconds, ANTE_CAPTION);
    addAnteRoundPanel(Constants::roomMinAnte);
    // The phase timer, not the countdown view, ends the round: 10 seconds become a single shot
    // after 10000 ms.
    startPhaseTimer(seconds * 1000.0, &VadedArurOdiduTableVw::onAnteTimeOut);
}

void VadedArurOdiduTableVw::addAnteRoundPanel(double minAnte) {
    // Both kinds of panel are cleared, so a play panel from the last hand or an ante panel from a
    // repeated signal does not stay beside the new one. Each is moved out of its member before its
    // clean-up, so the table no longer refers to it meanwhile.
    if (_playRoundPanel) {
        auto old = std::move(_playRoundPanel);
        old->cleanUp();
        old->removeFromParent();
    }
    if (_anteRoundPanel) {
        auto old = std::move(_anteRoundPanel);
        old->cleanUp();
        old->removeFromParent();
    }
    auto self = std::static_pointer_cast<TableVw>(shared_from_this());
    _anteRoundPanel = std::make_shared<AnteRoundPanel>(self, static_cast<int32_t>(minAnte));
    _anteRoundPanel->setName("_anteRoundPanel");
    const rt::Point at = ElementsInfo::getInstance().place("anteRoundPanel");
    _anteRoundPanel->setPosition(at.x, at.y);
    addChild(_anteRoundPanel);
}

void VadedArurOdiduTableVw::onAnteTimeOut(rt::Event&) {
    // The expired timer is dropped before the signal goes out, so a listener that starts the next
    // phase does not have its new timer discarded afterwards.
    dropPhaseTimer();
    NewGameProxySignals::getInstance().sendAnteRoundTimeOut();
}

void VadedArurOdiduTableVw::onAnteResponseSuccess(int32_t ante, int32_t pairPlus, const std::string& cards) {
    // Only this hand's ante answer counts; one meant for an earlier table finds no request sent here.
    if (!_anteRoundPanel || !_anteRoundPanel->requestSent()) return;
    // One answer per hand: a repeated one would deal the cards again. addMainGameSignals()
    // restores the listener in startNewMatch().
    NewGameProxySignals::getInstance().anteResponseSuccess.remove(
        this, &VadedArurOdiduTableVw::onAnteResponseSuccess);
    // Stored now because the hand is turned up later, when ShowPlayeCards() runs after the reveal
    // delay.
    PlayerCards = cards;
    removeDealerText();
    showAntePPValues(ante, pairPlus);
    showDealerCloseCards();
    showPlayerCloseCards();
}

void VadedArurOdiduTableVw::ShowPlayeCards(rt::Event&) {
    if (_revealDelay) {
        // Holds the timer while its own event is being handled, and leaves the member null so that
        // nothing stops it a second time.
        auto done = std::move(_revealDelay);
        done->removeEventListenersOf(this);
    }
    removeCloseCards();
    turnCardsUp(PlayerCards, "newPlayer", false);
    // The play round is requested once the player's cards are face up, so its time does not run
    // while they are still hidden.
    NewGameProxySignals::getInstance().startPlayTime(10);
}

void VadedArurOdiduTableVw::onStartPlayRound(int32_t seconds) {
    vibrate(500);
    checkUIforNewMatch();
    onCountDownTimer(1, seconds, PLAY_CAPTION);
    // Also discards an ante timer that is still running, so the ante time-out cannot arrive during
    // the play round.
    startPhaseTimer(seconds * 1000.0, &VadedArurOdiduTableVw::onPlayTimeOut);
    addPlayRoundPanel();
}

// Uses its own view and place instead of the base's: the play round counts in _oldcountDownView at
// timetext, the start and ante countdowns in _countDownView at newTimetext.
void VadedArurOdiduTableVw::onCountDownTimer(int32_t state, int32_t whereToStart,
                                             const std::string& customMsg) {
    // A start of 0 or less leaves a countdown already on the table as it is and plays no cue.
    if (whereToStart <= 0) return;
    takeOff(_oldcountDownView);
    _oldcountDownView = std::make_shared<CountDownView>(state, whereToStart, customMsg);
    _oldcountDownView->setName("_oldcountDownView");
    const rt::Point at = ElementsInfo::getInstance().place("timetext");
    _oldcountDownView->setPosition(at.x, at.y);
    addChild(_oldcountDownView);
    SoundDirector::getInstance().playGameWaiting();
}

void VadedArurOdiduTableVw::addPlayRoundPanel() {
    // The ante panel goes before the play panel comes, and from here on onAnteResponseSuccess()
    // ignores answers, because it requires that panel.
    if (_anteRoundPanel) {
        auto old = std::move(_anteRoundPanel);
        old->cleanUp();
        old->removeFromParent();
    }
    auto self = std::static_pointer_cast<TableVw>(shared_from_this());
    _playRoundPanel = std::make_shared<PlayRoundPanel>(self);
    _playRoundPanel->setName("_playRoundPanel");
    const rt::Point at = ElementsInfo::getInstance().place("playRoundPanel");
    _playRoundPanel->setPosition(at.x, at.y);
    addChild(_playRoundPanel);
}

void VadedArurOdiduTableVw::onPlayTimeOut(rt::Event&) {
    dropPhaseTimer();
    auto& game = NewGameProxySignals::getInstance();
    game.sendPlayRoundTimeOut();
    // A time-out in the play round counts as a fold, so both signals go out, the time-out first.
    game.sendUserFoldSignal();
    // The count lives in Constants, outside the table, and startNewMatch() compares it with
    // AUTO_EXIT_FOLDS. An unset count becomes 1 at the first time-out.
    Constants::Fold_Count = foldCount() + 1;
}

void VadedArurOdiduTableVw::onPlayerFold() {
    // A fold makes sense just in the play round; without its panel the signal is ignored and the
    // listener stays.
    if (!_playRoundPanel) return;
    // Taken off so that a second fold signal in the same hand does not lay the cards down again.
    NewGameProxySignals::getInstance().playerFoldSignal.remove(this, &VadedArurOdiduTableVw::onPlayerFold);
    showPlayValues(0);
    onFoldClick();
}

void VadedArurOdiduTableVw::onPlayResponseSuccess(const std::vector<std::string>& dealer,
                                                  const std::vector<std::string>& wins) {
    // Drops an answer that does not belong to a request of the panel now on the table, such as one
    // that arrives after the next hand has begun.
    if (!_playRoundPanel || !_playRoundPanel->requestSent()) return;
    NewGameProxySignals::getInstance().playResponseSuccess.remove(
        this, &VadedArurOdiduTableVw::onPlayResponseSuccess);
    // Must be set before showdealerCards(), whose last step builds the payout panel from it.
    matchSettelment = wins;
    // Missing entries are passed on as empty texts, and an empty second one shows the dealer as
    // not qualified.
    showdealerCards(dealer.size() > 0 ? dealer[0] : std::string(),
                    dealer.size() > 1 ? dealer[1] : std::string());
}

void VadedArurOdiduTableVw::showSettlementPopup() {
    removeSymbol();
    // A repeated call keeps the panel that is up and does not replay its effects; just the payout
    // pause below starts again.
    if (!_3CpSettlementPopup) {
        _3CpSettlementPopup = std::make_shared<ThreeCPPlayerSettlementVw>(matchSettelment);
        _3CpSettlementPopup->setName("_3CpSettlementPopup");
        _3CpSettlementPopup->setPosition(0, ElementsInfo::getInstance().y("payOut"));
        addChild(_3CpSettlementPopup);
        // A hand won is paid out with the dancer and the payout fanfare.
        if (_3CpSettlementPopup->totalChips > 0) _3CpSettlementPopup->playClubDancerAnim();
    }
    // startNewMatch has two overloads, and the cast picks the one that takes an event, as the
    // timer needs it.
    startPhaseTimer(PAYOUT_PAUSE_MS, static_cast<void (VadedArurOdiduTableVw::*)(rt::Event&)>(
                                         &VadedArurOdiduTableVw::startNewMatch));
}

void VadedArurOdiduTableVw::startNewMatch(rt::Event&) {
    startNewMatch();
}

void VadedArurOdiduTableVw::startNewMatch() {
    // While the game is paused the phase timer is kept on purpose: onGameResume() restarts it, so
    // the payout pause runs again and leads back here.
    if (!gameState) return;
    dropPhaseTimer();
    checkUIforNewMatch();
    removeCards();
    // Brings back the answer and fold listeners that removed themselves during the last hand.
    addMainGameSignals();
    userInfo = MainModel::getInstance().userInfo;
    // Checked before the chips, so a player who has let too many play rounds run out leaves the
    // table instead of being dealt in or asked to buy.
    if (foldCount() >= AUTO_EXIT_FOLDS) {
        NewGameProxySignals::getInstance().sendAutoGameExitSignal();
        return;
    }
    const double chips = userInfo ? userInfo->chips : 0;
    // The balance has to cover twice the smallest ante: with a minimum of 50, 100 chips are
    // enough, and 99 give 49.5 and are not. A missing user counts as 0 chips.
    if (chips / 2.0 >= Constants::roomMinAnte) {
        auto self = std::static_pointer_cast<VadedArurOdiduTableVw>(shared_from_this());
        // A request that fails must not leave the table waiting with nothing running.
        GameServerProxy::getInstance().startNewGameService(
            ServiceCallback(self, &VadedArurOdiduTableVw::onStartMatchSucess),
            ServiceCallback(self, &VadedArurOdiduTableVw::onStartMatchFailed));
        vibrate(300);
    } else {
        // Set before the signal, because the popup that answers it offers the way to the lobby
        // just while this flag is set, and removeStore() uses it to run this check again.
        _awaitingRefill = true;
        NewGameProxySignals::getInstance().sendGameErrorSignal(
            TextHandler::getInstance().getText(REFILL_TEXT_ID));
    }
}

void VadedArurOdiduTableVw::onStartMatchSucess(rt::Event& event) {
    if (_disposed) return;
    const auto* request = rt::HttpRequest::from(event);
    const auto answer = request ? rt::parseJson(request->data()) : std::nullopt;
    // No request, no JSON and no status field all end as an empty status, which falls through to
    // the general game error.
    const std::string status = answer ? rt::jsonTextOr(*answer, "status") : std::string();
    if (status == "ok") {
        // The id is stored before the ante round is requested, so it is in place when that round
        // begins.
        GameServerProxy::getInstance().setGameId(rt::jsonTextOr(*answer, "gameid"));
        NewGameProxySignals::getInstance().startAnteTime(1, 10);
        return;
    }
    // A refused amount (the answer keeps the balance, now short of the room) asks for a refill;
    // anything else (no JSON, another status) is a game error, so the table does not wait for ever
    // with nothing running.
    const int64_t chips = answer ? rt::jsonInt64(*answer, "chips").value_or(-1) : -1;
    // Needs a reported balance, as -1 stands for none. With a minimum of 50, an error with 80
    // chips gives 40 and asks for a refill, while an error with 200 chips is treated as a game
    // error.
    const bool refused =
        status == "error" && chips >= 0 && static_cast<double>(chips) / 2.0 < Constants::roomMinAnte;
    if (refused) {
        // The service's balance replaces the local one, which was high enough to pass the check in
        // startNewMatch(); otherwise the next check would send the same request again.
        MainModel::getInstance().setUserChips(static_cast<double>(chips));
        _awaitingRefill = true;
    }
    NewGameProxySignals::getInstance().sendGameErrorSignal(
        refused ? TextHandler::getInstance().getText(REFILL_TEXT_ID) : "startgame : " + status);
}

void VadedArurOdiduTableVw::onStartMatchFailed(rt::Event& event) {
    if (_disposed) return;
    NewGameProxySignals::getInstance().sendGameErrorSignal("startgame : " + event.type());
}

// Ends the clock of the running phase without choosing a successor. The countdown views leave the
// screen but stay referenced; later calls to takeOff() on them are harmless. A new phase needs its
// own startPhaseTimer().
void VadedArurOdiduTableVw::removeTurnTimer() {
    takeOff(_countDownView);
    takeOff(_oldcountDownView);
    if (timer) {
        timer->stop();
        timer->removeEventListener(rt::Timer::TIMER_COMPLETE, this, &VadedArurOdiduTableVw::onAnteTimeOut);
        timer->removeEventListener(rt::Timer::TIMER_COMPLETE, this, &VadedArurOdiduTableVw::onPlayTimeOut);
        timer.reset();
    }
}

void VadedArurOdiduTableVw::addMainGameSignals() {
    auto& game = NewGameProxySignals::getInstance();
    game.anteResponseSuccess.add(this, &VadedArurOdiduTableVw::onAnteResponseSuccess);
    game.playResponseSuccess.add(this, &VadedArurOdiduTableVw::onPlayResponseSuccess);
    game.playerFoldSignal.add(this, &VadedArurOdiduTableVw::onPlayerFold);
}

void VadedArurOdiduTableVw::onGamePause() {
    // Also holds back the next hand, since startNewMatch() returns while this is false.
    gameState = false;
    if (timer) timer->stop();
    // The view may be there without a timer, as a state other than 0 or 1 never creates one.
    if (_countDownView && _countDownView->myTimer) _countDownView->myTimer->stop();
    if (_oldcountDownView && _oldcountDownView->myTimer) _oldcountDownView->myTimer->stop();
}

namespace {
// A countdown that has not reached its last tick goes on from where it stood.
void resumeTicker(const std::shared_ptr<rt::Timer>& ticker) {
    if (!ticker) return;
    // With 10 repeats, a timer stopped at 4 goes on to 5, and one that has reached 10 is left
    // alone. A repeat count of 0 has no last tick, so such a timer is always started.
    if (ticker->repeatCount() > 0 && ticker->currentCount() >= ticker->repeatCount()) return;
    ticker->start();
}
}  // namespace

void VadedArurOdiduTableVw::onGameResume() {
    gameState = true;
    if (timer) {
        // A one-shot timer that has already expired would not fire again without a reset; either way
        // the phase gets its whole duration from now.
        timer->reset();
        timer->start();
    }
    // The countdowns keep their ticks, unlike the phase timer: after a pause 4 seconds into a
    // 10-second round the display goes on from 6 while the phase has 10 seconds again.
    if (_countDownView) resumeTicker(_countDownView->myTimer);
    if (_oldcountDownView) resumeTicker(_oldcountDownView->myTimer);
}

void VadedArurOdiduTableVw::vibrate(double ms) const {
    if (onIos()) return;
    SNManagerFactory::vibrate(ms);
}

// ---------------------------------------------------------------------------------------------
// Stores, accessories and errors

void VadedArurOdiduTableVw::setRoomBackButtonVisible(bool visible) const {
    // The room is held weakly and may already be gone, in which case there is no button to switch.
    auto view = _view.lock();
    if (view && view->returnBtn) view->returnBtn->setVisible(visible);
}

void VadedArurOdiduTableVw::onStoreBtnClicked(rt::Event&) {
    if (_disposed || ascesStore) return;
    // Built before the pause and before the room's button is hidden, so a store that cannot be
    // built leaves the running hand untouched. A tap on the accessory comes through here as well.
    ascesStore = InGameStores::createAccessoriesStore();
    if (!ascesStore) {
        rt::trace("VadedArurOdiduTableVw : the accessories store is not available", rt::TraceLevel::Warning);
        return;
    }
    onGamePause();
    setRoomBackButtonVisible(false);
    ascesStore.view->setName("ascesStore");
    addChild(ascesStore.view);
    if (ascesStore.returnBtn) {
        ascesStore.returnBtn->addEventListener(rt::Events::TRIGGERED, this,
                                               &VadedArurOdiduTableVw::closeAccesStore);
    }
}

void VadedArurOdiduTableVw::closeOverlay(InGameStores::Overlay& overlay) {
    if (!overlay) return;
    // The member is emptied before anything is called, so a clean-up that reaches back into the
    // table finds the overlay closed. The explicit reset is needed because moving alone does not
    // guarantee an empty cleanUp function.
    auto closing = std::move(overlay);
    overlay = {};
    if (closing.returnBtn) closing.returnBtn->removeEventListenersOf(this);
    if (closing.freeChips) closing.freeChips->removeEventListenersOf(this);
    closing.view->removeFromParent();
    if (closing.cleanUp) closing.cleanUp();
}

void VadedArurOdiduTableVw::closeAccesStore(rt::Event&) {
    if (!ascesStore) return;
    // Matches the pause in onStoreBtnClicked(). The test above keeps a call without an open store
    // from resuming a hand that something else has paused.
    onGameResume();
    closeOverlay(ascesStore);
    setRoomBackButtonVisible(true);
}

void VadedArurOdiduTableVw::onAccessoryPurchase(const std::string& item, double cost) {
    rt::Event none(rt::Events::TRIGGERED);
    // The handler does not look at its event, so an empty one will do, and it returns at once when
    // the store is already closed.
    closeAccesStore(none);
    // Nothing stands on the table until the service has charged for it: a refused or failed charge
    // leaves the table as it was.
    // The answer's balance belongs to the player even when the table has gone by then, so the
    // completion lives as long as its request; the table is only looked at.
    auto life = std::make_shared<int>(0);
    // A weak reference, so a slow answer does not keep the table alive; both completions lock it
    // before they use the table.
    std::weak_ptr<VadedArurOdiduTableVw> table =
        std::static_pointer_cast<VadedArurOdiduTableVw>(shared_from_this());
    // Each completion captures life, so the token exists as long as they do. Whichever answer
    // comes first takes the listeners kept under its address off the loader, which lets the
    // completions and the token go.
    auto detach = [life] {
        if (auto& loader = GameServerProxy::getInstance().myLoader)
            loader->removeEventListenersOf(life.get());
    };
    GameServerProxy::getInstance().accessoryPurchaseService(
        item, cost,
        ServiceCallback(life,
                        [life, table, item, detach](rt::Event& event) {
                            detach();
                            onAccessoryPurchaseResponse(table, item, event);
                        }),
        ServiceCallback(life, [life, table, detach](rt::Event& event) {
            detach();
            rt::trace("VadedArurOdiduTableVw : the accessory purchase failed (" + event.type() + ")");
            if (auto alive = table.lock()) alive->showAccessoryFailed();
        }));
}

void VadedArurOdiduTableVw::onAccessoryPurchaseResponse(const std::weak_ptr<VadedArurOdiduTableVw>& weakTable,
                                                        const std::string& item, rt::Event& event) {
    const auto* request = rt::HttpRequest::from(event);
    const auto answer = request ? rt::parseJson(request->data()) : std::nullopt;
    const std::string status = answer ? rt::jsonTextOr(*answer, "status") : std::string();
    if (status == "ok") {
        // An answer without a readable balance leaves the stored one unchanged, and the accessory
        // is still placed.
        if (auto chips = rt::jsonInt32(*answer, "chips")) MainModel::getInstance().setUserChips(*chips);
    } else {
        rt::trace("VadedArurOdiduTableVw : the accessory purchase of \"" + item + "\" was not charged (" +
                  (answer ? "status \"" + status + "\"" : std::string("no JSON answer")) + ")");
    }
    // The balance is already stored at this point, so a table that has gone or been disposed
    // misses just the picture or the message.
    auto table = weakTable.lock();
    if (!table || table->_disposed) return;
    if (status == "ok") {
        table->placeAccessory(item);
    } else {
        table->showAccessoryFailed();
    }
}

void VadedArurOdiduTableVw::placeAccessory(const std::string& item) {
    if (storeBtn) storeBtn->setVisible(false);
    // Removes the accessory bought earlier, so the newest one is the only one on the table.
    takeOff(accessory, true);
    auto texture = IterativeAssetManager::getInstance().getTexture(item);
    accessory = std::make_shared<rt::Button>(texture, "", texture);
    accessory->setName("accessory");
    const rt::Point at = ElementsInfo::getInstance().place("storeItem");
    accessory->setPosition(at.x, at.y);
    // The store button is hidden behind the accessory, so a tap on the accessory has to open the
    // same store.
    accessory->addEventListener(rt::Events::TRIGGERED, this, &VadedArurOdiduTableVw::onStoreBtnClicked);
    // Bought during the payout, it shows with the next hand's bet area, as the store button would.
    accessory->setVisible(_symbolsOnTable != nullptr);
    addChild(accessory);
}

void VadedArurOdiduTableVw::showAccessoryFailed() {
    // While the message is up a second failure adds neither another popup nor another pause.
    if (_disposed || _accessoryFailedPopup) return;
    // The hand waits while the player reads it, as it does while the store is open.
    onGamePause();
    PopupButtons buttons;
    buttons.label1 = "ok";
    _accessoryFailedPopup =
        openPopup("_accessoryFailedPopup", ACCESSORY_FAILED_TEXT_ID, buttons,
                  [](VadedArurOdiduTableVw& table, rt::Event&) { table.closeAccessoryFailed(); });
}

void VadedArurOdiduTableVw::closeAccessoryFailed() {
    if (!_accessoryFailedPopup) return;
    // Empties the member first, so the failure popup itself does not count among the things that
    // still hold the hand.
    closePopup(_accessoryFailedPopup);
    // Whatever else holds the hand (a store, an error popup) lets it go itself.
    if (!ascesStore && !inGameStore && !_errorMsgPopup) onGameResume();
}

void VadedArurOdiduTableVw::onGameError(const std::string& message) {
    rt::trace("VadedArurOdiduTableVw : game error: " + message);
    onGamePause();
    // Further errors are not taken while this one is being handled. openStore() and
    // confirmationCallback() add the listener back, so each way out of the popup has to end in one
    // of them.
    NewGameProxySignals::getInstance().gameErrorSignal.remove(this, &VadedArurOdiduTableVw::onGameError);
    if (_errorMsgPopup) return;
    showGameErrorPopup(message);
}

void VadedArurOdiduTableVw::showGameErrorPopup(const std::string& message) {
    // The text itself tells the two kinds apart, so a sender who wants the refill popup must pass
    // exactly the text of REFILL_TEXT_ID. Any other message is traced above, and the player sees
    // the general "gameerror" text.
    const bool refill = message == TextHandler::getInstance().getText(REFILL_TEXT_ID);
    PopupButtons buttons;
    buttons.label1 = refill ? "Buy Chips" : "ok";
    // With the hand over for want of chips, the popup is modal over the room's back button: besides
    // the store it offers the way back to the lobby, so that closing the store unbought never leaves
    // the player with nothing to touch but the store again.
    if (refill && _awaitingRefill) buttons.label2 = LEAVE_LABEL;
    _errorMsgPopup = openPopup("_errorMsgPopup", refill ? REFILL_TEXT_ID : "gameerror", buttons,
                               [refill](VadedArurOdiduTableVw& table, rt::Event& event) {
                                   // One callback serves both buttons, and the name of the pressed
                                   // one tells them apart. In a refill popup the first button
                                   // opens the store and the cancel button leaves for the lobby;
                                   // in any other error popup every button leaves.
                                   auto* pressed = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
                                   const bool leave = pressed && pressed->name() == GenericPopup::CANCEL_NAME;
                                   if (refill && !leave) {
                                       table.openStore();
                                   } else {
                                       table.confirmationCallback(event);
                                   }
                               });
}

std::shared_ptr<GenericPopup> VadedArurOdiduTableVw::openPopup(
    const std::string& name, const std::string& bodyTextId, PopupButtons buttons,
    std::function<void(VadedArurOdiduTableVw&, rt::Event&)> onButton) {
    PopupMessage text;
    text.bodyText = TextHandler::getInstance().getText(bodyTextId);
    text.fontName = Fonts::getInstance().fontRegular;
    // The popup is handed to the shared popup manager and can outlast the table, so its callback
    // holds the table weakly and does nothing once it is gone or disposed.
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    auto call = [weak, onButton = std::move(onButton)](rt::Event& event) {
        auto table = std::static_pointer_cast<VadedArurOdiduTableVw>(weak.lock());
        if (table && !table->_disposed) onButton(*table, event);
    };
    auto popup = std::make_shared<GenericPopup>(text, PopupCallback(std::move(call)), &buttons);
    popup->setName(name);
    rt::PopUpManager::instance().addPopUp(popup, true, true);
    return popup;
}

void VadedArurOdiduTableVw::closePopup(std::shared_ptr<GenericPopup>& held) {
    if (!held) return;
    // The caller's pointer is empty before the popup is removed, so a repeated close is harmless,
    // and the local reference keeps the popup valid for cleanUp().
    auto popup = std::move(held);
    rt::PopUpManager::instance().removePopUp(popup.get());
    popup->cleanUp();
}

void VadedArurOdiduTableVw::removeErrorPopup() {
    closePopup(_errorMsgPopup);
}

void VadedArurOdiduTableVw::confirmationCallback(rt::Event&) {
    NewGameProxySignals::getInstance().gameErrorSignal.add(this, &VadedArurOdiduTableVw::onGameError);
    // Leaving ends the wait for chips, so a store closed afterwards does not run the next-hand
    // check again.
    _awaitingRefill = false;
    removeErrorPopup();
    GameProxySignals::getInstance().toLobbyOnGameExit();
}

void VadedArurOdiduTableVw::openStore() {
    if (_disposed) return;
    setRoomBackButtonVisible(false);
    // Has to happen before removeStore() can be reached below, because that method repeats the
    // next-hand check just when no error popup is held.
    removeErrorPopup();
    NewGameProxySignals::getInstance().gameErrorSignal.add(this, &VadedArurOdiduTableVw::onGameError);
    // The listener and the popup are settled even when the store is already up; then there is
    // nothing left to build.
    if (inGameStore) return;
    inGameStore = InGameStores::createChipsStore();
    if (!inGameStore) {
        // Without a chips store the refill cannot be bought here; the next-hand check decides again.
        rt::trace("VadedArurOdiduTableVw : the chips store is not available", rt::TraceLevel::Warning);
        rt::Event none(rt::Events::TRIGGERED);
        // There is no overlay to close here; the call is made for its other effects, which are
        // resuming the hand, showing the room's back button and repeating the next-hand check.
        removeStore(none);
        return;
    }
    inGameStore.view->setName("inGameStore");
    addChild(inGameStore.view);
    if (inGameStore.returnBtn) {
        inGameStore.returnBtn->addEventListener(rt::Events::TRIGGERED, this,
                                                &VadedArurOdiduTableVw::removeStore);
    }
    if (inGameStore.freeChips) {
        inGameStore.freeChips->addEventListener(rt::Events::TOUCH, this,
                                                &VadedArurOdiduTableVw::addFreeChipsVw);
    }
}

void VadedArurOdiduTableVw::removeStore(rt::Event&) {
    // Must come before the check below, since startNewMatch() returns at once while the game is
    // paused.
    onGameResume();
    closeOverlay(inGameStore);
    setRoomBackButtonVisible(true);
    // The hand ended at the next-hand check when the chips ran short: with the store closed, the
    // check runs again (it starts the hand when chips were bought, or shows the refill popup again).
    if (_awaitingRefill && !_disposed && !_errorMsgPopup) {
        // Cleared before the call, not after, because startNewMatch() sets it again when the chips
        // are still short.
        _awaitingRefill = false;
        startNewMatch();
    }
}

void VadedArurOdiduTableVw::addFreeChipsVw(rt::TouchEvent& event) {
    if (!inGameStore || !event.getTouch(nullptr, rt::TouchPhase::Ended)) return;
    rt::Event none(rt::Events::TRIGGERED);
    // The chips store closes completely before the offers open, including the next-hand check if
    // one is due.
    removeStore(none);
    auto room = _view.lock();
    // The offers need the room to stand on, so a room that is gone ends it here, as does an
    // overlay that is already open.
    if (!room || freeChipsVw) return;
    freeChipsVw = InGameStores::createFreeChips();
    if (!freeChipsVw) return;
    freeChipsVw.view->setName("freeChipsVw");
    room->addChild(freeChipsVw.view);
    if (freeChipsVw.returnBtn) {
        freeChipsVw.returnBtn->addEventListener(rt::Events::TRIGGERED, this,
                                                &VadedArurOdiduTableVw::removeFreeChips);
    }
}

void VadedArurOdiduTableVw::removeFreeChips(rt::Event&) {
    closeOverlay(freeChipsVw);
    // The offers were reached from the chips store, so closing them leads back to a newly built
    // one.
    openStore();
}

// Takes the overlays off without resuming the hand or showing the room's back button, which suits
// a table that is being disposed. Overlays that are not open are skipped by closeOverlay().
void VadedArurOdiduTableVw::closeStores() {
    closeOverlay(ascesStore);
    closeOverlay(inGameStore);
    closeOverlay(freeChipsVw);
}

// ---------------------------------------------------------------------------------------------
// Leaving

void VadedArurOdiduTableVw::detachHubs() {
    // Mirrors the registrations in the constructor and in addMainGameSignals(): a signal added
    // there needs its line here, or the hub keeps the address of a destroyed table. Both dispose()
    // and the destructor call this, so it has to bear being run twice.
    auto& game = NewGameProxySignals::getInstance();
    auto& proxy = GameProxySignals::getInstance();
    game.startGameTimer.removeOwner(this);
    game.startAnteTimer.removeOwner(this);
    game.startPlayTimer.removeOwner(this);
    game.anteResponseSuccess.removeOwner(this);
    game.playerFoldSignal.removeOwner(this);
    game.playResponseSuccess.removeOwner(this);
    proxy.removeTurnTimerSignal.removeOwner(this);
    proxy.tcpAnteSignal.removeOwner(this);
    game.pauseGameSignal.removeOwner(this);
    game.resumeGameSignal.removeOwner(this);
    game.gameErrorSignal.removeOwner(this);
    game.accessoriPurchaseSignal.removeOwner(this);
}

void VadedArurOdiduTableVw::cleanUp() {
    MainModel::getInstance().tcpPlayerArray.clear();
    dropPhaseTimer();
    // A reveal still pending would turn the cards and request a play round for a table that is
    // being left.
    if (_revealDelay) {
        auto delay = std::move(_revealDelay);
        delay->stop();
        delay->removeEventListenersOf(this);
    }
}

void VadedArurOdiduTableVw::dispose() {
    if (_disposed) return;
    // Raised before the rest, so a callback that the steps below set off already sees a disposed
    // table, and a nested dispose() returns at once.
    _disposed = true;
    TableVw::dispose();
    // The hubs go before the popups and stores, so no signal reaches the table while it is being
    // taken apart.
    detachHubs();
    cleanUp();
    removeErrorPopup();
    closeAccessoryFailed();
    closeStores();
    closeChipsBox();
}
