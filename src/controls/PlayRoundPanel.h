#pragma once
// The controls of one play round: Play and Fold. Play sends play "1" through the game-round client;
// Fold, or the table's play time-out, sends play "0". Play needs a balance that covers the play bet
// (the hand's ante); short of it, it asks for a refill and sends nothing. An "ok" answer writes the
// new balance into the signed-in player and hands the dealer's cards, the dealer's qualification and
// the four win amounts to the table (playResponseSuccess, then matchsettlement); every other outcome
// (a refusal, a failed request, an answer that is not understood) becomes a game error.
//
// One request per hand: once Play or Fold has sent it, both buttons are disabled and further presses
// and time-outs are ignored. The new balance belongs to the player, so it is written even when the
// answer arrives after the panel is gone; the signals are sent only while the panel lives. An answer
// of an earlier game than the current one changes nothing.
#include <memory>
#include <string>

#include "controls/TableControlPanel.h"

namespace rt {
class Button;
}
class UserInfo;

class PlayRoundPanel : public TableControlPanel {
public:
    static inline const std::string CLASS_NAME = "PlayRoundPanel";
    static inline const std::string RESULT_ERROR = "onPlayRoundeSucess : result == Error";
    // The request failed on its way (no answer will come), or the answer is no JSON object or has a
    // status other than "ok" and "error".
    static inline const std::string NO_ANSWER = "onPlayRoundeSucess : no answer";
    static inline const std::string UNKNOWN_ANSWER = "onPlayRoundeSucess : answer not understood";
    static inline const std::string REFILL_TEXT_ID = "RefilChips";
    static constexpr double SLIDE_SECONDS = 1;

    // Builds Play and Fold on the table, slides them in and listens for the settlement and the play
    // time-out.
    explicit PlayRoundPanel(const std::shared_ptr<TableVw>& tableVw);
    ~PlayRoundPanel() override;

    // Slides the buttons out and disables them.
    void disableAllButtons();

    rt::Button* playBtn() const { return _playBtn.get(); }
    rt::Button* foldBtn() const { return _foldBtn.get(); }
    bool requestSent() const { return _requestSent; }

    // The signed-in player when the panel was built.
    std::shared_ptr<UserInfo> userInfo;

private:
    std::shared_ptr<rt::Button> makeButton(const std::string& name, const std::string& texture,
                                           const std::string& element);
    void onPlay(rt::Event& event);
    void onFold(rt::Event& event);
    void fold();
    void onPlayRoundTimeOut();
    void onMatchSettlement();
    void sendRequest(const std::string& play);
    // The answer, also after the panel is gone (then only the balance is written).
    static void onPlayRoundeSucess(const std::weak_ptr<PlayRoundPanel>& panel, rt::Event& event);
    void onPlayRoundFailed(rt::Event& event);
    void passOn(const std::vector<std::string>& dealerInfo, const std::vector<std::string>& settlement);

    std::shared_ptr<rt::Button> _playBtn;
    std::shared_ptr<rt::Button> _foldBtn;
    rt::Connection _timeoutConnection;
    bool _requestSent = false;
};
