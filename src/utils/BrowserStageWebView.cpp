/*
 * Hands each address to the external browser and posts the loaded notice to the loop, so the
 * handler runs later and not inside loadURL().
 */
#include "utils/BrowserStageWebView.h"

#include <stdexcept>

#include "core/Loop.h"
#include "device/ExternalBrowser.h"

BrowserStageWebView::BrowserStageWebView(rt::ExternalBrowser& browser, rt::Loop* loop)
    : _browser(browser), _loop(loop ? loop : rt::Loop::current()) {
    if (!_loop) throw std::logic_error("BrowserStageWebView needs a loop");
}

BrowserStageWebView::~BrowserStageWebView() {
    *_alive = false;
}

void BrowserStageWebView::loadURL(const std::string& url) {
    if (_disposed || url.empty()) return;
    _location = url;
    _browser.openUrl(url);
    std::weak_ptr<bool> alive = _alive;
    // The lambda holds the flag weakly: after destruction the lock fails, and after dispose() the
    // flag reads false, so in neither case is the view touched.
    _loop->post([this, alive] {
        auto flag = alive.lock();
        if (flag && *flag) notifyLoaded();
    });
}

void BrowserStageWebView::notifyLoaded() {
    if (_disposed || !_onLoaded) return;
    // A copy: the handler may dispose of the view.
    auto handler = _onLoaded;
    handler();
}

void BrowserStageWebView::dispose() {
    if (_disposed) return;
    _disposed = true;
    _attached = false;
    _onLoaded = nullptr;
    *_alive = false;
}
