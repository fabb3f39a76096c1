/*
 * Shows a list of web pages one at a time in the platform's web view, under a header added to the
 * caller's container. The constructor builds the header, puts up the busy indicator and opens the
 * first page; the loaded handler takes the indicator down. The back button hands control to the
 * caller's callback, and the next button steps through the list. Both dispose() and the destructor
 * end in cleanup(), which does its work once.
 */
#include "utils/CustomStageWebView.h"

#include <utility>

#include "app/Constants.h"
#include "display/Button.h"
#include "display/DisplayObjectContainer.h"
#include "display/Events.h"
#include "ui/Header.h"
#include "ui/PopUpManager.h"
#include "utils/BusyIndicator.h"
#include "utils/ErrorHandler.h"
#include "utils/IterativeAssetManager.h"

// A function-local static, so the slot exists on first use whatever order static objects are
// initialised in.
CustomStageWebView::WebViewFactory& CustomStageWebView::factorySlot() {
    static WebViewFactory factory;
    return factory;
}

void CustomStageWebView::setWebViewFactory(WebViewFactory factory) {
    factorySlot() = std::move(factory);
}

const CustomStageWebView::WebViewFactory& CustomStageWebView::webViewFactory() {
    return factorySlot();
}

CustomStageWebView::CustomStageWebView(std::shared_ptr<rt::DisplayObjectContainer> parentContainer,
                                       std::vector<std::string> urlsArray, const std::string& heading,
                                       std::function<void()> callback)
    : _parentContainer(parentContainer), _urls(std::move(urlsArray)), _callback(std::move(callback)) {
    auto& assets = IterativeAssetManager::getInstance();
    _back = std::make_shared<rt::Button>(assets.getTexture(BUTTON_TEXTURE));
    _back->setPosition(0, 0);
    _back->addEventListener(
        rt::Events::TRIGGERED, [this](rt::Event& e) { onBack(e); }, this);

    _header = std::make_shared<rt::Header>(heading);
    _header->setWidth(Constants::stageWidth);
    _header->setLeftItems({_back});
    if (parentContainer) parentContainer->addChild(_header);

    // The header has to exist by now, as its height places the web view, and the indicator goes up
    // first because openWebView() may have to dismiss it.
    showBusyIndicator();
    openWebView();

    if (_urls.size() > 1) {
        _next = std::make_shared<rt::Button>(assets.getTexture(BUTTON_TEXTURE));
        _next->setX(Constants::stageWidth - _next->width());
        _next->addEventListener(
            rt::Events::TRIGGERED, [this](rt::Event& e) { onNext(e); }, this);
        _header->setRightItems({_next});
    }
}

CustomStageWebView::~CustomStageWebView() {
    cleanup();
}

void CustomStageWebView::showBusyIndicator() {
    _busy = std::make_shared<BusyIndicator>();
    _busy->show();
    rt::PopUpManager::instance().addPopUp(_busy, true, false);
}

void CustomStageWebView::openWebView() {
    const auto& factory = factorySlot();
    // Calling an empty std::function throws, so a factory that was not installed becomes a null
    // web view here.
    _webView = factory ? factory() : nullptr;
    if (!_webView) {
        ErrorHandler::log(CLASS_NAME, "no web view on this platform: the page is not shown");
        BusyIndicator::dismiss(_busy);
        return;
    }
    _webView->setStageAttached(true);
    _webView->setViewPort(
        rt::Rectangle(0, _header->minHeight(), Constants::screenWidth, Constants::screenHeight));
    _webView->setLoadedHandler([this] { onPageLoaded(); });
    if (_urls.empty()) {
        // Nothing will load, so nothing would take the indicator down.
        BusyIndicator::dismiss(_busy);
    } else {
        _webView->loadURL(_urls.front());
    }
    _webView->assignFocus();
}

void CustomStageWebView::onBack(rt::Event& /*e*/) {
    // A copy: the callback usually cleans the viewer up.
    auto callback = _callback;
    if (callback) callback();
}

void CustomStageWebView::onNext(rt::Event& /*e*/) {
    // Adding to the index, instead of subtracting from the size, keeps an empty list from wrapping
    // around. With two pages the first press moves the index from 0 to 1, and 1 + 1 >= 2 then
    // removes the button.
    if (_index + 1 >= _urls.size()) return;
    ++_index;
    if (_webView) _webView->loadURL(_urls[_index]);
    if (_index + 1 >= _urls.size()) removeNextButton();
}

void CustomStageWebView::removeNextButton() {
    if (!_next) return;
    if (_header) _header->setRightItems({});
    // This can run inside the button's own event, so the local pointer keeps the button alive
    // until the function ends.
    auto next = std::exchange(_next, nullptr);
    next->removeEventListenersOf(this);
    next->removeFromParent(true);
}

void CustomStageWebView::onPageLoaded() {
    BusyIndicator::dismiss(_busy);
}

void CustomStageWebView::cleanup() {
    if (_cleanedUp) return;
    // Set before the teardown, so that a nested call returns at once.
    _cleanedUp = true;
    if (_webView) {
        _webView->setStageAttached(false);
        _webView->dispose();
        _webView.reset();
    }
    removeNextButton();
    if (_header) std::exchange(_header, nullptr)->removeFromParent(true);
    if (_back) {
        _back->removeEventListenersOf(this);
        std::exchange(_back, nullptr)->removeFromParent(true);
    }
    BusyIndicator::dismiss(_busy);
    _callback = nullptr;
}

void CustomStageWebView::dispose() {
    cleanup();
    rt::Sprite::dispose();
}
