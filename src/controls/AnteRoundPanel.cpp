/*
 * Lets the player set an ante and a pair plus bet, and sends them to the game service once. Each
 * stepper change goes through applyLimits, which keeps twice the ante plus the pair plus within
 * the balance and copies the result into _tcpPlayerObj. The deal button and the round's timeout
 * both end in sendRequest, and _requestSent lets only the first of them through. The answer either
 * updates the balance and is passed on through the signal hub, or ends in raiseGameError.
 */
#include "controls/AnteRoundPanel.h"

#include <algorithm>
#include <cmath>

#include "app/Constants.h"
#include "core/Trace.h"
#include "display/Button.h"
#include "display/Events.h"
#include "display/Image.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "net/Json.h"
#include "signals/GameProxySignals.h"
#include "signals/GameServerProxy.h"
#include "signals/NewGameProxySignals.h"
#include "ui/NumericStepper.h"
#include "ui/TextInput.h"
#include "ui/UiButton.h"
#include "utils/AppTheme.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"

namespace {

constexpr double kInputWidth = 60;
constexpr double kInputHeight = 40;
constexpr double kInputGap = 2;
constexpr double kButtonAlpha = 0.8;

double balanceNow() {
    const auto& user = MainModel::getInstance().userInfo;
    // Without a user the balance is 0, which leaves nothing to bet.
    return user ? user->chips : 0;
}

// The room's minimum ante as the steppers' step; a room without one steps by the panel's minimum.
double stepOf(int32_t minAnte) {
    // The inner maximum keeps the step at 1 or more: with no room minimum, a minAnte of 25 steps
    // by 25 and a minAnte of 0 steps by 1.
    return Constants::roomMinAnte > 0 ? Constants::roomMinAnte : std::max<double>(minAnte, 1);
}

int32_t wholeChips(double value) {
    // Not-a-number, infinity and negatives become 0, and larger values are capped before the cast,
    // since converting an out-of-range double to an integer is undefined. So 99.9 gives 99 and
    // 3000000000 gives 2147483647.
    if (!std::isfinite(value) || value <= 0) return 0;
    return static_cast<int32_t>(std::min<double>(std::floor(value), INT32_MAX));
}

void styleStepperButton(rt::UiButton& button, const std::string& textureName) {
    auto& assets = IterativeAssetManager::getInstance();
    // The up, down and hover states share one texture, so the button looks the same in all three.
    for (auto setSkin : {&rt::UiButton::setUpSkin, &rt::UiButton::setDownSkin, &rt::UiButton::setHoverSkin}) {
        (button.*setSkin)(assets.getImage(textureName));
    }
    button.setAlpha(kButtonAlpha);
    const auto& fonts = Fonts::getInstance();
    button.setDefaultLabelFormat(rt::TextFormat(fonts.fontBold, fonts.largeFont(), fonts.colorBlack, true));
}

}  // namespace

AnteRoundPanel::AnteRoundPanel(const std::shared_ptr<TableVw>& tableVw, int32_t minAnte)
    : TableControlPanel(tableVw), _minAnte(minAnte) {
    // Comes before the steppers are made, so the stylings are registered when their inputs and
    // buttons are created.
    registerStylings();
    const double balance = balanceNow();
    // Half the balance is the most the ante can be, because each ante chip reserves a second one.
    // With a balance of 1000 and a minimum of 50 the ante may reach 500.
    _anteBetStepper =
        makeStepper("_anteBetStepper", "anteRoundPanel/anteStepper", _minAnte, balance / 2, _minAnte);
    _anteBetStepper->addEventListener(rt::Events::CHANGE, this, &AnteRoundPanel::onAnteChange);
    _pairPlusStepper = makeStepper("_pairPlusStepper", "anteRoundPanel/ppStepper", 0, balance - _minAnte, 0);
    _pairPlusStepper->addEventListener(rt::Events::CHANGE, this, &AnteRoundPanel::onPairPlusChange);
    // The first call that takes effect, as both steppers now exist. It narrows the starting range:
    // with 1000 chips and an ante of 50 the pair plus maximum goes from 950 to 900. It also fills
    // _tcpPlayerObj for a player who deals without changing anything.
    applyLimits();

    _submitButton = std::make_shared<rt::Button>(IterativeAssetManager::getInstance().getTexture("deal_btn"));
    _submitButton->setName("_submitButton");
    const rt::Point at = place("anteRoundPanel/submitbtn");
    _submitButton->setPosition(at.x, at.y);
    _submitButton->addEventListener(rt::Events::TRIGGERED, this, &AnteRoundPanel::onSubmit);
    _panelContainer->addChild(_submitButton);

    _hubConnections += NewGameProxySignals::getInstance().anteRoundTimeoutlSignal.add(
        this, &AnteRoundPanel::onAnteRoundTimeOut);
}

AnteRoundPanel::~AnteRoundPanel() = default;

void AnteRoundPanel::registerStylings() {
    const auto& theme = MainModel::getInstance().CurrentTheme;
    // Without a theme no styling is registered, and the panel is still built.
    if (!theme) return;
    // The stylings outlive the panel: they hold copies of the theme's skin set and look the rest up
    // when they run.
    theme->setInitializer<rt::TextInput>(
        [skin = theme->backgroundSkinTextures()](rt::TextInput& input) {
            input.setBackgroundSkin(skin.makeImage(1, kInputWidth, kInputHeight));
            input.setBackgroundDisabledSkin(skin.makeImage(1, kInputWidth, kInputHeight));
            input.setBackgroundFocusedSkin(skin.makeImage(1, kInputWidth, kInputHeight));
            input.setSize(kInputWidth, kInputHeight);
            const auto& fonts = Fonts::getInstance();
            rt::TextFormat editor(fonts.fontBold, fonts.largeFont(), AppTheme::LIGHT_TEXT_COLOR, true);
            editor.hAlign = rt::HAlign::Center;
            editor.vAlign = rt::VAlign::Center;
            input.setTextEditorFormat(editor);
            input.setTextEditorDisabledFormat(editor);
        },
        rt::NumericStepper::DEFAULT_CHILD_STYLE_NAME_TEXT_INPUT);
    theme->setInitializer<rt::UiButton>([](rt::UiButton& b) { styleStepperButton(b, "subtractbtn_1"); },
                                        rt::NumericStepper::DEFAULT_CHILD_STYLE_NAME_DECREMENT_BUTTON);
    theme->setInitializer<rt::UiButton>([](rt::UiButton& b) { styleStepperButton(b, "addbtn_1"); },
                                        rt::NumericStepper::DEFAULT_CHILD_STYLE_NAME_INCREMENT_BUTTON);
}

std::shared_ptr<rt::NumericStepper> AnteRoundPanel::makeStepper(const std::string& name,
                                                                const std::string& element, double minimum,
                                                                double maximum, double value) {
    auto stepper = std::make_shared<rt::NumericStepper>();
    // The parts derive their names from this one, for example "_anteBetStepper.value" and
    // "_anteBetStepper.increment", so the two steppers' parts stay distinct.
    stepper->setName(name);
    // The value changes only through the buttons.
    stepper->setTextInputFactory([name] {
        auto input = std::make_shared<rt::TextInput>();
        input->setIsEditable(false);
        input->setName(name + ".value");
        return input;
    });
    stepper->setDecrementButtonFactory([name] {
        auto button = std::make_shared<rt::UiButton>();
        button->setName(name + ".decrement");
        return button;
    });
    stepper->setIncrementButtonFactory([name] {
        auto button = std::make_shared<rt::UiButton>();
        button->setName(name + ".increment");
        return button;
    });
    // The button art carries its own sign.
    stepper->setDecrementButtonLabel("");
    stepper->setIncrementButtonLabel("");
    stepper->setTextInputGap(kInputGap);
    // Minimum, maximum and step go in before the value, so the starting value is set against the
    // final range.
    stepper->setMinimum(minimum);
    stepper->setMaximum(maximum);
    stepper->setStep(stepOf(_minAnte));
    stepper->setValue(value);
    const rt::Point at = place(element);
    stepper->setPosition(at.x, at.y);
    _panelContainer->addChild(stepper);
    return stepper;
}

void AnteRoundPanel::onAnteChange(rt::Event&) {
    _tcpPlayerObj.ante = wholeChips(_anteBetStepper->value());
    // The other stepper's maximum depends on this value, so both are limited again after either
    // one changes.
    applyLimits();
}

void AnteRoundPanel::onPairPlusChange(rt::Event&) {
    if (!_pairPlusStepper) return;  // the first value is set while the stepper is being made
    _tcpPlayerObj.ppAmount = wholeChips(_pairPlusStepper->value());
    applyLimits();
}

void AnteRoundPanel::applyLimits() {
    // Setting a limit can change a value and raise CHANGE, whose handler calls back into this
    // method; _applyingLimits stops that recursion. After the request is sent nothing may run
    // here, or the disabled steppers would be enabled again.
    if (_applyingLimits || !_anteBetStepper || !_pairPlusStepper || _requestSent) return;
    _applyingLimits = true;
    const double balance = balanceNow();
    const double step = stepOf(_minAnte);
    // Twice: a pair plus cut down by a smaller ante maximum leaves room for the ante again.
    for (int pass = 0; pass < 2; ++pass) {
        // What the pair plus leaves is split in two halves, the ante and its reserve. With a
        // balance of 1000 and a pair plus of 300 the ante may go up to 350.
        const double anteMax = std::floor((balance - std::floor(_pairPlusStepper->value())) / 2);
        _anteBetStepper->setMinimum(_minAnte);
        _anteBetStepper->setMaximum(anteMax);
        _anteBetStepper->setStep(step);
        // With a maximum no higher than the minimum there is nothing to choose, so the stepper is
        // disabled.
        _anteBetStepper->setIsEnabled(anteMax > _minAnte);

        const double ppMax = balance - 2 * std::floor(_anteBetStepper->value());
        _pairPlusStepper->setMinimum(0);
        _pairPlusStepper->setStep(step);
        // With a balance of 100 and an ante of 50 nothing is left, so the pair plus is forced to 0
        // and locked. With 180 chips and the same ante it may go up to 80.
        if (ppMax <= 0) {
            _pairPlusStepper->setMaximum(0);
            _pairPlusStepper->setValue(0);
            _pairPlusStepper->setIsEnabled(false);
        } else {
            _pairPlusStepper->setMaximum(std::floor(ppMax));
            _pairPlusStepper->setIsEnabled(true);
        }
    }
    // Read back after both passes, so the stored bets are the values the steppers ended on.
    _tcpPlayerObj.ante = wholeChips(_anteBetStepper->value());
    _tcpPlayerObj.ppAmount = wholeChips(_pairPlusStepper->value());
    _applyingLimits = false;
}

void AnteRoundPanel::disableAllButtons() {
    collapsePanel(SLIDE_OUT_SECONDS, rt::Transition::EaseInOut);
    // The null checks let this run whichever of the controls exist.
    if (_submitButton) _submitButton->setEnabled(false);
    if (_anteBetStepper) _anteBetStepper->setIsEnabled(false);
    if (_pairPlusStepper) _pairPlusStepper->setIsEnabled(false);
}

void AnteRoundPanel::onSubmit(rt::Event&) {
    if (_requestSent) return;
    disableAllButtons();
    // A stored ante of 0 means none was set, so the panel's minimum is sent instead.
    const int32_t ante = _tcpPlayerObj.ante != 0 ? _tcpPlayerObj.ante : _minAnte;
    const auto& user = MainModel::getInstance().userInfo;
    _tcpPlayerObj.playerId = user ? user->userID : 0;
    GameProxySignals::getInstance().removeTurnTimer();
    sendRequest(ante, _tcpPlayerObj.ppAmount);
}

void AnteRoundPanel::onAnteRoundTimeOut() {
    // A timeout that comes after the player's own deal, or when the table is no longer live, sends
    // nothing.
    if (_requestSent || !tableIsLive()) return;
    disableAllButtons();
    // The stepper values are ignored: with an ante of 300 and a pair plus of 100 chosen but not
    // dealt, and a room minimum of 50, the request carries 50 and 0.
    sendRequest(wholeChips(Constants::roomMinAnte), 0);
}

void AnteRoundPanel::sendRequest(int32_t ante, int32_t pairPlus) {
    // Disconnected and marked before the request goes out, so neither the timeout nor a second
    // press can start another one.
    _hubConnections.disconnectAll();
    _requestSent = true;
    // shared_from_this needs a panel already owned by a shared_ptr, so this must not be reached
    // from the constructor.
    auto self = std::static_pointer_cast<AnteRoundPanel>(shared_from_this());
    GameServerProxy::getInstance().anteRoundService(
        std::to_string(ante), std::to_string(pairPlus),
        ServiceCallback(self, &AnteRoundPanel::onSubmitAntePPSuccess),
        ServiceCallback(self, &AnteRoundPanel::onSubmitAntePPFailed));
}

// The request is not repeated: _requestSent stays true and the steppers stay disabled, so the
// failure goes on as a game error.
void AnteRoundPanel::onSubmitAntePPFailed(rt::Event& event) {
    detachFromLoader();
    rt::trace(CLASS_NAME + " : the ante request failed (" + event.type() + ")");
    raiseGameError(NO_ANSWER);
}

void AnteRoundPanel::onSubmitAntePPSuccess(rt::Event& event) {
    detachFromLoader();
    const auto answer = roundAnswer(event, "onSubmitAntePPSuccess");
    // An answer that roundAnswer cannot provide has no status to look at and is treated like an
    // unknown one.
    if (!answer) return raiseGameError(UNKNOWN_ANSWER);
    const std::string status = rt::jsonTextOr(*answer, "status");
    auto& hub = NewGameProxySignals::getInstance();
    if (status == "ok") {
        // The ante is off the balance now: the service's figure is the one the play round must cover.
        // Without a usable chips value the balance stays as it was.
        if (const auto chips = rt::jsonDouble(*answer, "chips"))
            MainModel::getInstance().setUserChips(*chips);
        const auto ante = rt::jsonInt32(*answer, "ante");
        // An "ok" without an ante, or with an ante of 0, gives the next round nothing to build on
        // and is raised as an error. A balance in the same answer has already been taken over by
        // then.
        if (!ante || *ante == 0) return raiseGameError(OK_BUT_FAIL);
        // A missing pair plus is passed on as 0, since that bet is optional; only the ante is
        // required.
        hub.sendAnteSuccessResponse(*ante, rt::jsonInt32(*answer, "pp").value_or(0),
                                    rt::jsonTextOr(*answer, "ucards"));
    } else if (status == "error") {
        raiseGameError(RESULT_ERROR);
    } else {
        // Any status other than "ok" and "error" is traced with its text before the error is
        // raised, as the error itself does not carry it.
        rt::trace(CLASS_NAME + " : the ante answer's status is \"" + status + "\"");
        raiseGameError(UNKNOWN_ANSWER);
    }
}
