#pragma once
// The desktop form of the in-app web view: the desktop has no page view inside the window, so each
// page is handed to the external browser, and the view reports it loaded on the next frame.
#include <memory>
#include <string>

#include "utils/IStageWebView.h"

namespace rt {
class ExternalBrowser;
class Loop;
}  // namespace rt

class BrowserStageWebView : public IStageWebView {
public:
    // The browser and the loop (null: the current one) must outlive the view's pending notices; a
    // disposed or destroyed view drops them.
    explicit BrowserStageWebView(rt::ExternalBrowser& browser, rt::Loop* loop = nullptr);
    ~BrowserStageWebView() override;

    void setStageAttached(bool attached) override { _attached = attached; }
    bool isStageAttached() const override { return _attached; }
    void setViewPort(const rt::Rectangle& viewPort) override { _viewPort = viewPort; }
    rt::Rectangle viewPort() const override { return _viewPort; }
    void loadURL(const std::string& url) override;
    const std::string& location() const override { return _location; }
    void assignFocus() override { _focused = true; }
    bool hasFocus() const { return _focused; }
    void setLoadedHandler(LoadedHandler handler) override { _onLoaded = std::move(handler); }
    void dispose() override;
    bool isDisposed() const { return _disposed; }

private:
    void notifyLoaded();

    rt::ExternalBrowser& _browser;
    rt::Loop* _loop;
    rt::Rectangle _viewPort;
    std::string _location;
    LoadedHandler _onLoaded;
    bool _attached = false;
    bool _focused = false;
    bool _disposed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
