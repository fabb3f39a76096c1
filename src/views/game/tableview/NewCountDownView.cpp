#include "views/game/tableview/NewCountDownView.h"

#include "app/Constants.h"
#include "core/Timer.h"
#include "signals/GameProxySignals.h"
#include "utils/CustomTextfield.h"
#include "utils/Fonts.h"
#include "utils/LayoutScale.h"

namespace {

constexpr double kTickMs = 1000;
constexpr double kNumberBelow = 35;
constexpr double kSecondsBelow = 70;
constexpr double kSecondsRight = 5;

std::string shown(const std::shared_ptr<CustomTextfield>& field) {
    if (!field) return {};
    const std::string& text = field->text();
    return !text.empty() && text[0] == ' ' ? text.substr(1) : text;
}

// Centres the line on the point it stands at.
void centreOnPoint(CustomTextfield& field) {
    field.setPivotX(field.width() / 2);
    field.setPivotY(field.height() / 2);
}

}  // namespace

NewCountDownView::NewCountDownView(int32_t state, int32_t n, std::string customMsg, uint32_t colour,
                                   int32_t fontSize)
    : _start(n), _state(state), _customMsg(std::move(customMsg)), _colour(colour), _fontSize(fontSize) {
    _id = "";
    excute();
}

NewCountDownView::~NewCountDownView() {
    stop();
}

std::shared_ptr<CustomTextfield> NewCountDownView::addLine(const std::string& name, double size, uint32_t colour) {
    // The device's default face: the text field's own default.
    auto field = std::make_shared<CustomTextfield>(1, 1, "", rt::TextFormat().font, size, colour);
    field->setName(name);
    field->setAutoSize(rt::AutoSize::Both);
    addChild(field);
    return field;
}

void NewCountDownView::excute() {
    if (_state != 0 && _state != 1) {
        stop();
        return;
    }
    const auto& fonts = Fonts::getInstance();
    const LayoutScale scale = LayoutScale::current();
    myText_txt = addLine("myText_txt", fonts.largeFont(), fonts.colorWhite);
    myText_Timer = addLine("myText_Timer", fonts.headerFont(), fonts.colorRed);
    myText_Timer->setY(kNumberBelow * scale.yScale());
    myText_Seconds = addLine("myText_Seconds", fonts.largeFont(), fonts.colorWhite);
    myText_Seconds->setPosition(kSecondsRight * scale.xScale(), kSecondsBelow * scale.yScale());
    myTimer = std::make_shared<rt::Timer>(kTickMs, _start);
    myTimer->addEventListener(rt::Timer::TIMER, this, &NewCountDownView::onTick);
    myTimer->start();
}

void NewCountDownView::show(const std::string& message, const std::string& number, const std::string& seconds) {
    for (auto [field, text] : {std::pair{myText_txt.get(), &message}, std::pair{myText_Timer.get(), &number},
                               std::pair{myText_Seconds.get(), &seconds}}) {
        if (!field) continue;
        field->setText(*text);
        centreOnPoint(*field);
    }
}

void NewCountDownView::onTick(rt::Event&) {
    if (!myTimer) return;
    const int k = myTimer->currentCount();
    if (k >= _start) {
        show(" ", "", "");
        GameProxySignals::getInstance().timerStopped();
        return;
    }
    show(_customMsg, std::to_string(_start - k), SECONDS);
}

void NewCountDownView::stop() {
    if (!myTimer) return;
    myTimer->stop();
    myTimer->removeEventListener(rt::Timer::TIMER, this, &NewCountDownView::onTick);
    myTimer.reset();
}

void NewCountDownView::cleanUp() {
    stop();
    if (myText_txt) myText_txt->dispose();
    _customMsg.clear();
}

void NewCountDownView::dispose() {
    stop();
    AbstractBaseView::dispose();
}

std::string NewCountDownView::messageText() const {
    return shown(myText_txt);
}
std::string NewCountDownView::numberText() const {
    return shown(myText_Timer);
}
std::string NewCountDownView::secondsText() const {
    return shown(myText_Seconds);
}
