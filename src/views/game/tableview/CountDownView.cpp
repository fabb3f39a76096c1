#include "views/game/tableview/CountDownView.h"

#include <cmath>

#include "core/Timer.h"
#include "signals/GameProxySignals.h"
#include "utils/CustomTextfield.h"
#include "utils/Fonts.h"

namespace {
constexpr double kTickMs = 1000;
}

CountDownView::CountDownView(int32_t state, int32_t n, std::string customMsg, uint32_t colour, int32_t fontSize)
    : _start(n), _state(state), _customMsg(std::move(customMsg)), _colour(colour), _fontSize(fontSize) {
    _id = "";
    excute();
}

CountDownView::~CountDownView() {
    stop();
}

void CountDownView::excute() {
    if (_state != 0 && _state != 1) {
        stop();
        return;
    }
    const double size = _fontSize != 0 ? _fontSize : std::floor(Fonts::getInstance().largeFont());
    myText_txt = std::make_shared<CustomTextfield>(1, 1, "", FONT, size, _colour);
    myText_txt->setName("myText_txt");
    myText_txt->setAutoSize(rt::AutoSize::Both);
    addChild(myText_txt);
    myTimer = std::make_shared<rt::Timer>(kTickMs, _start);
    myTimer->addEventListener(rt::Timer::TIMER, this, &CountDownView::onTick);
    myTimer->start();
}

void CountDownView::onTick(rt::Event&) {
    if (!myTimer || !myText_txt) return;
    const int k = myTimer->currentCount();
    if (k >= _start) {
        myText_txt->setText(" ");
        centre();
        GameProxySignals::getInstance().timerStopped();
        return;
    }
    myText_txt->setText(_customMsg + std::to_string(_start - k) + " seconds");
    centre();
}

void CountDownView::centre() {
    myText_txt->setPivotX(myText_txt->width() / 2);
    myText_txt->setPivotY(myText_txt->height() / 2);
}

void CountDownView::stop() {
    if (!myTimer) return;
    myTimer->stop();
    myTimer->removeEventListener(rt::Timer::TIMER, this, &CountDownView::onTick);
    myTimer.reset();
}

void CountDownView::cleanUp() {
    stop();
    if (myText_txt) myText_txt->dispose();
    _customMsg.clear();
}

void CountDownView::dispose() {
    stop();
    AbstractBaseView::dispose();
}

std::string CountDownView::lineText() const {
    if (!myText_txt) return {};
    const std::string& text = myText_txt->text();
    return !text.empty() && text[0] == ' ' ? text.substr(1) : text;
}
