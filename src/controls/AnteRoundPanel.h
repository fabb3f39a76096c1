#pragma once
// The controls of one ante round: an ante stepper, a pair-plus stepper and the Deal button. Deal
// sends the chosen bets through the game-round client; the table's ante time-out sends the room's
// minimum ante and no pair plus. The answer goes on as anteResponseSuccess with the player's cards;
// every other outcome (a refusal, a failed request, an answer that is not understood) is a game
// error; the balance an "ok" answer reports becomes the signed-in player's. One panel sends at most
// one ante request.
//
// Every bet the steppers offer is one the service accepts: ante + pair plus is taken now and a play
// bet equal to the ante later, so after every change the ante stays within
// floor((balance - pair plus) / 2) and the pair plus within balance - 2 x ante. Amounts go out as
// whole-number text.
#include <cstdint>
#include <memory>
#include <string>

#include "controls/TableControlPanel.h"
#include "models/TcpPlayerObj.h"

namespace rt {
class Button;
class NumericStepper;
}  // namespace rt

class AnteRoundPanel : public TableControlPanel {
public:
    static inline const std::string CLASS_NAME = "AnteRoundPanel";
    static inline const std::string OK_BUT_FAIL = "onSubmitAntePPSuccess : result == ok but Fail";
    static inline const std::string RESULT_ERROR = "onSubmitAntePPSuccess : result == Error";
    // The request failed on its way (no answer will come), or the answer is no JSON object or has a
    // status other than "ok" and "error".
    static inline const std::string NO_ANSWER = "onSubmitAntePPSuccess : no answer";
    static inline const std::string UNKNOWN_ANSWER = "onSubmitAntePPSuccess : answer not understood";
    static constexpr double SLIDE_OUT_SECONDS = 0.2;

    // Builds the controls on the table and listens for the ante time-out. The balance is the signed-in
    // player's chips now.
    AnteRoundPanel(const std::shared_ptr<TableVw>& tableVw, int32_t minAnte);
    ~AnteRoundPanel() override;

    // Slides the controls out and disables Deal and both steppers.
    void disableAllButtons();

    rt::NumericStepper* anteBetStepper() const { return _anteBetStepper.get(); }
    rt::NumericStepper* pairPlusStepper() const { return _pairPlusStepper.get(); }
    rt::Button* submitButton() const { return _submitButton.get(); }
    const TcpPlayerObj& tcpPlayerObj() const { return _tcpPlayerObj; }
    bool requestSent() const { return _requestSent; }

private:
    // Replaces the stepper stylings on the theme in force (none: the toolkit's defaults stay).
    static void registerStylings();
    std::shared_ptr<rt::NumericStepper> makeStepper(const std::string& name, const std::string& element,
                                                    double minimum, double maximum, double value);
    void onAnteChange(rt::Event& event);
    void onPairPlusChange(rt::Event& event);
    void applyLimits();
    void onSubmit(rt::Event& event);
    void onAnteRoundTimeOut();
    void sendRequest(int32_t ante, int32_t pairPlus);
    void onSubmitAntePPSuccess(rt::Event& event);
    void onSubmitAntePPFailed(rt::Event& event);

    int32_t _minAnte;
    std::shared_ptr<rt::NumericStepper> _anteBetStepper;
    std::shared_ptr<rt::NumericStepper> _pairPlusStepper;
    std::shared_ptr<rt::Button> _submitButton;
    TcpPlayerObj _tcpPlayerObj;
    bool _requestSent = false;
    bool _applyingLimits = false;
};
