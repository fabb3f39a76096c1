#pragma once
// The Three Card Poker table: one player against the dealer, hand after hand, in the joined room.
//
// The service deals, settles and keeps the balance; the table only times the phases of a hand and
// shows what the answers say. One one-shot phase timer runs at a time (start countdown 5 s on the
// first hand only, ante 10 s, play 10 s, payout 10 s); beside it run the 3 s reveal delay and the
// countdown views' one-second tickers. The ante and play panels send their own requests and pass the
// answers on through the hubs; the table sends the start-game request of every later hand.
//
// Lifetime: the table listens to the hubs with itself as the listener's owner and drops every one of
// those registrations in dispose() and in its destructor, so a hub never calls into a gone table. Its
// own request completions, the profile picture and the popup callbacks are bound to the table's life
// and check that it has not been disposed, so a late answer reaches neither a newer table nor a freed
// one. dispose() also takes down the table's popups and store overlays.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "views/game/tableview/InGameStores.h"
#include "views/game/tableview/TableVw.h"
#include "views/popup/PopupButtons.h"

namespace rt {
class Button;
class DisplayObject;
class Event;
class Image;
class Quad;
class Sprite;
class TextField;
class Timer;
class TouchEvent;
}  // namespace rt
class AnteRoundPanel;
class CountDownView;
class GameRoomVw;
class GenericPopup;
class PlayRoundPanel;
class PlayerChipsVw;
class ProfilePic;
class ThreeCPPlayerSettlementVw;
class UserInfo;

class VadedArurOdiduTableVw : public TableVw {
public:
    using KindSelf = VadedArurOdiduTableVw;
    using KindBase = TableVw;

    // Phase lengths that are not carried by a signal.
    static constexpr double PAYOUT_PAUSE_MS = 10000;
    static constexpr double REVEAL_DELAY_MS = 3000;
    static constexpr double CARD_TURN_SECONDS = 0.5;
    // Play time-outs since the last Play after which the room is left on its own.
    static constexpr double AUTO_EXIT_FOLDS = 5;
    static inline const std::string START_CAPTION = "Game Starts in";
    static inline const std::string ANTE_CAPTION = " Ante Time :";
    static inline const std::string PLAY_CAPTION = "Play Time: ";
    static inline const std::string REFILL_TEXT_ID = "RefilChips";
    static inline const std::string ACCESSORY_FAILED_TEXT_ID = "accessoryfailed";
    // The refill popup's second button, when the hand is over for want of chips.
    static inline const std::string LEAVE_LABEL = "Leave";

    // A store open on the table covers it whole: whatever the hand adds meanwhile (a betting panel,
    // the payout) goes beneath the open stores.
    rt::DisplayObject* addChildAt(std::shared_ptr<rt::DisplayObject> child, int index) override;

    // Builds the scene on the room's screen and attaches the hub listeners; nothing starts until the
    // room sends the start signal.
    explicit VadedArurOdiduTableVw(const std::shared_ptr<GameRoomVw>& view);
    ~VadedArurOdiduTableVw() override;

    // Hub handlers and the flow's steps, in the order of a hand.
    void showStartGameTimer(int32_t state, int32_t seconds);
    void onGameTimerComplete(rt::Event& event);
    void onStartAnteRound(int32_t state, int32_t seconds);
    void onAnteTimeOut(rt::Event& event);
    void onAnteResponseSuccess(int32_t ante, int32_t pairPlus, const std::string& cards);
    void ShowPlayeCards(rt::Event& event);
    void onStartPlayRound(int32_t seconds);
    void onPlayTimeOut(rt::Event& event);
    void onPlayerFold();
    void onPlayResponseSuccess(const std::vector<std::string>& dealer, const std::vector<std::string>& wins);
    void showSettlementPopup();
    void removeTurnTimer();
    void addMainGameSignals();
    void addAnteRoundPanel(double minAnte);
    void addPlayRoundPanel();
    void onGamePause();
    void onGameResume();

    // Scene.
    void initAntePPValue();
    void addChipsOnTable();
    void removeAntePPPlayValues();
    void setCardPosition(rt::DisplayObject& card, int index) const;

    // Stores and errors.
    void onStoreBtnClicked(rt::Event& event);
    void closeAccesStore(rt::Event& event);
    void onAccessoryPurchase(const std::string& item, double cost);
    void onGameError(const std::string& message);
    void openStore();
    void removeStore(rt::Event& event);
    void addFreeChipsVw(rt::TouchEvent& event);
    void removeFreeChips(rt::Event& event);
    void confirmationCallback(rt::Event& event);

    // Detaches every hub listener, stops every timer and takes down the table's popups and overlays.
    void dispose() override;

    // What the flow and the scene hold, for the room and for tests.
    bool gameState = true;
    const std::shared_ptr<rt::Timer>& phaseTimer() const { return timer; }
    const std::shared_ptr<rt::Timer>& revealDelay() const { return _revealDelay; }
    const std::shared_ptr<NewCountDownView>& newCountDownView() const { return _countDownView; }
    const std::shared_ptr<CountDownView>& oldCountDownView() const { return _oldcountDownView; }
    const std::shared_ptr<AnteRoundPanel>& anteRoundPanel() const { return _anteRoundPanel; }
    const std::shared_ptr<PlayRoundPanel>& playRoundPanel() const { return _playRoundPanel; }
    const std::shared_ptr<ThreeCPPlayerSettlementVw>& settlementPopup() const { return _3CpSettlementPopup; }
    const std::shared_ptr<GenericPopup>& errorMsgPopup() const { return _errorMsgPopup; }
    const std::shared_ptr<GenericPopup>& accessoryFailedPopup() const { return _accessoryFailedPopup; }
    const std::shared_ptr<rt::Sprite>& cardContainerView() const { return cardContainer; }
    int32_t matchAnte() const override { return _matchAnte; }
    const std::string& playerCards() const { return PlayerCards; }
    const std::vector<std::string>& matchSettlement() const { return matchSettelment; }
    const std::vector<std::shared_ptr<rt::Image>>& playerCloseCards() const { return _closeCards; }
    const std::vector<std::shared_ptr<rt::Image>>& dealerCloseCards() const { return _closeDealerCards; }
    rt::TextField* anteText() const { return _anteTf.get(); }
    rt::TextField* pairPlusText() const { return _ppTf.get(); }
    rt::TextField* playText() const { return _playTf.get(); }
    rt::TextField* dealerStatus() const { return _dealerStatus.get(); }
    rt::Image* anteChip() const { return _anteChip.get(); }
    rt::Image* pairPlusChip() const { return _ppChip.get(); }
    rt::Image* symbolsOnTable() const { return _symbolsOnTable.get(); }
    rt::Button* storeButton() const { return storeBtn.get(); }
    rt::Button* accessoryButton() const { return accessory.get(); }
    rt::DisplayObject* faceTouchArea() const;
    PlayerChipsVw* chipsBox() const { return playChipsVw.get(); }
    const InGameStores::Overlay& accessoriesStore() const { return ascesStore; }
    const InGameStores::Overlay& chipsStore() const { return inGameStore; }
    const InGameStores::Overlay& freeChipsOverlay() const { return freeChipsVw; }
    bool greetingsShown() const;

protected:
    void startNewMatch();
    void startNewMatch(rt::Event& event);
    void onStartMatchSucess(rt::Event& event);
    void onStartMatchFailed(rt::Event& event);
    void startCountDownTimer(int32_t state, int32_t seconds, const std::string& caption = "");
    void onCountDownTimer(int32_t state, int32_t whereToStart, const std::string& customMsg = "") override;
    void showOpenCardAnimation(rt::DisplayObject& card);

private:
    // Scene building.
    void buildDealerPanel();
    void buildPlayerPanel();
    void showDealerText();
    void removeDealerText();
    void showPlayerText();
    void removePlayerText();
    void fetchProfilePicture();
    void onFaceTouch(rt::TouchEvent& event);
    void onChipsBoxTouch(rt::TouchEvent& event);
    // The chips box's "Buy": the chips store over the table, the hand paused while it is open.
    void onChipsBoxBuy(rt::Event& event);
    void closeChipsBox();
    // A greeting line at a layout place: an intro in grey, or a name in green bold.
    std::shared_ptr<rt::TextField> addLabelAt(const std::string& element, const std::string& name,
                                              const std::string& text, bool intro);
    std::shared_ptr<rt::TextField> makeLabel(const std::string& name, const std::string& text,
                                             const std::string& font, uint32_t colour, bool bold) const;

    // Bet area.
    void addSymbol();
    void showAntePPValues(int32_t ante, int32_t pairPlus);
    void showPlayValues(int32_t play);
    void removeSymbol();
    void checkUIforNewMatch();
    void removeSettlementPopupIfThere();
    void showStoreButtonOrAccessory(bool shown);

    // Cards.
    std::shared_ptr<rt::Image> makeCloseCard(const std::string& name, double width, double height) const;
    void showDealerCloseCards();
    void showPlayerCloseCards();
    void onFoldClick();
    void showdealerCards(const std::string& cards, const std::string& qualified);
    void setDealerCardPosition(rt::DisplayObject& card, int index) const;
    void showDealerQualified(const std::string& qualified);
    void addDealerStatusField(const std::string& text, uint32_t colour);
    void turnCardsUp(const std::string& cards, const std::string& side, bool dealer);
    void removeCards();
    void removeCloseCards();
    void removeDealerCloseCards();
    double cardHeight(const std::string& side) const;

    // Timers.
    void startPhaseTimer(double ms, void (VadedArurOdiduTableVw::*handler)(rt::Event&));
    void dropPhaseTimer();
    void cleanUp();
    void detachHubs();
    void vibrate(double ms) const;

    // Stores and popups.
    static void onAccessoryPurchaseResponse(const std::weak_ptr<VadedArurOdiduTableVw>& table,
                                            const std::string& item, rt::Event& event);
    void placeAccessory(const std::string& item);
    // Says that the chosen accessory was not bought; the hand waits until the player has read it.
    void showAccessoryFailed();
    void closeAccessoryFailed();
    void showGameErrorPopup(const std::string& message);
    // A message popup of the table (body text by id, the regular font), modal and centred; its
    // buttons reach onButton only while the table is there and not disposed.
    std::shared_ptr<GenericPopup> openPopup(const std::string& name, const std::string& bodyTextId,
                                            PopupButtons buttons,
                                            std::function<void(VadedArurOdiduTableVw&, rt::Event&)> onButton);
    static void closePopup(std::shared_ptr<GenericPopup>& held);
    void removeErrorPopup();
    void setRoomBackButtonVisible(bool visible) const;
    void closeOverlay(InGameStores::Overlay& overlay);
    void closeStores();

    std::weak_ptr<GameRoomVw> _view;
    std::shared_ptr<UserInfo> userInfo;
    // The life that the table's own completions and callbacks are bound to.
    std::shared_ptr<int> _life = std::make_shared<int>(0);

    std::shared_ptr<rt::Timer> timer;
    std::shared_ptr<rt::Timer> _revealDelay;
    std::shared_ptr<CountDownView> _oldcountDownView;
    std::shared_ptr<AnteRoundPanel> _anteRoundPanel;
    std::shared_ptr<PlayRoundPanel> _playRoundPanel;
    int32_t _matchAnte = 0;
    std::string PlayerCards;
    std::vector<std::string> matchSettelment;

    std::shared_ptr<rt::Image> _dealerprofilePanel;
    std::shared_ptr<rt::TextField> _dealerIntro;
    std::shared_ptr<rt::TextField> _dealerName;
    std::shared_ptr<rt::Image> _dealerImg;
    std::shared_ptr<rt::Sprite> profilBg;
    std::shared_ptr<rt::Image> _playerProfilPic;
    std::shared_ptr<rt::Image> _playerprofilePanel;
    std::shared_ptr<rt::TextField> _playerIntro;
    std::shared_ptr<rt::TextField> _playerName;
    std::shared_ptr<rt::Quad> faceBg;
    std::shared_ptr<PlayerChipsVw> playChipsVw;
    std::shared_ptr<ProfilePic> _profilePic;
    std::shared_ptr<rt::Sprite> cardContainer;
    std::shared_ptr<rt::Button> storeBtn;
    std::shared_ptr<rt::Button> accessory;
    std::shared_ptr<rt::Image> _symbolsOnTable;
    std::shared_ptr<rt::TextField> _anteTf;
    std::shared_ptr<rt::TextField> _ppTf;
    std::shared_ptr<rt::TextField> _playTf;
    std::shared_ptr<rt::Image> _anteChip;
    std::shared_ptr<rt::Image> _ppChip;
    std::vector<std::shared_ptr<rt::Image>> _closeDealerCards;
    std::vector<std::shared_ptr<rt::Image>> _closeCards;
    std::shared_ptr<rt::TextField> _dealerStatus;
    std::shared_ptr<ThreeCPPlayerSettlementVw> _3CpSettlementPopup;
    InGameStores::Overlay ascesStore;
    InGameStores::Overlay inGameStore;
    InGameStores::Overlay freeChipsVw;
    std::shared_ptr<GenericPopup> _errorMsgPopup;
    std::shared_ptr<GenericPopup> _accessoryFailedPopup;
    // The next-hand check found the chips short: closing the chips store runs it again.
    bool _awaitingRefill = false;
    bool _disposed = false;
};
