/*
 * Turns the ticks of a one-second timer into a falling count and leaves the look of its lines to
 * the derived view. excute() builds the lines and starts the timer, and onTick() maps each tick to
 * a remaining number until the last one blanks the lines and reports timerStopped. The destructor,
 * cleanUp() and dispose() all go through stop(), which ends at once when no timer is held, so they
 * may follow each other in any order.
 */
#include "views/game/tableview/SecondsCountdown.h"

#include "core/Timer.h"
#include "signals/GameProxySignals.h"
#include "utils/CustomTextfield.h"

namespace {
constexpr double kTickMs = 1000;
}

// Stores its arguments and nothing more: buildLines() is pure virtual here, so excute() has to
// wait until the derived part exists.
SecondsCountdown::SecondsCountdown(int32_t state, int32_t n, std::string customMsg, uint32_t colour,
                                   int32_t fontSize)
    : _start(n), _state(state), _customMsg(std::move(customMsg)), _colour(colour), _fontSize(fontSize) {
    _id = "";
}

SecondsCountdown::~SecondsCountdown() {
    stop();
}

void SecondsCountdown::excute() {
    if (_state != 0 && _state != 1) {
        stop();
        return;
    }
    buildLines();
    myTimer = std::make_shared<rt::Timer>(kTickMs, _start);
    myTimer->addEventListener(rt::Timer::TIMER, this, &SecondsCountdown::onTick);
    myTimer->start();
}

void SecondsCountdown::showCountNow() {
    if (!myTimer || myTimer->currentCount() >= _start) return;
    showCount(_start - myTimer->currentCount());
}

void SecondsCountdown::onTick(rt::Event&) {
    if (!myTimer) return;
    const int k = myTimer->currentCount();
    // With _start 10, tick 3 shows 7 and tick 9 shows 1; tick 10 goes on to the blanking below.
    if (k < _start) {
        showCount(_start - k);
        return;
    }
    clearLines();
    GameProxySignals::getInstance().timerStopped();
}

void SecondsCountdown::stop() {
    if (!myTimer) return;
    myTimer->stop();
    myTimer->removeEventListener(rt::Timer::TIMER, this, &SecondsCountdown::onTick);
    myTimer.reset();
}

void SecondsCountdown::cleanUp() {
    stop();
    if (myText_txt) myText_txt->dispose();
    _customMsg.clear();
}

void SecondsCountdown::dispose() {
    stop();
    AbstractBaseView::dispose();
}

std::shared_ptr<CustomTextfield> SecondsCountdown::addLine(const std::string& name, const std::string& font,
                                                           double size, uint32_t colour) {
    auto line = std::make_shared<CustomTextfield>(1, 1, "", font, size, colour);
    line->setName(name);
    line->setAutoSize(rt::AutoSize::Both);
    addChild(line);
    return line;
}

void SecondsCountdown::showCentred(CustomTextfield* line, const std::string& text) {
    if (!line) return;
    line->setText(text);
    // Measured after setText(), because the line sizes itself to its text and a pivot from the
    // previous text would sit off centre.
    line->setPivotX(line->width() / 2);
    line->setPivotY(line->height() / 2);
}

std::string SecondsCountdown::shown(const CustomTextfield* line) {
    if (!line) return {};
    const std::string& text = line->text();
    return !text.empty() && text[0] == ' ' ? text.substr(1) : text;
}
