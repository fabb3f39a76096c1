#pragma once
// The in-app viewer of the game's help pages: a header across the stage with a back button (and a
// next button while further pages remain), a busy indicator until the first page has loaded, and
// the platform's web view below the header. The web view comes from the factory that start-up
// installs; without one the viewer shows its header only (traced).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/Sprite.h"
#include "utils/IStageWebView.h"

namespace rt {
class Button;
class DisplayObjectContainer;
class Event;
class Header;
}  // namespace rt

class BusyIndicator;

class CustomStageWebView : public rt::Sprite {
public:
    using WebViewFactory = std::function<std::unique_ptr<IStageWebView>()>;

    static inline const std::string CLASS_NAME = "CustomStageWebView";
    static inline const std::string BUTTON_TEXTURE = "backbtn";

    static void setWebViewFactory(WebViewFactory factory);
    static const WebViewFactory& webViewFactory();

    // The header goes on parentContainer; the callback is what the back button does.
    CustomStageWebView(std::shared_ptr<rt::DisplayObjectContainer> parentContainer,
                       std::vector<std::string> urlsArray, const std::string& heading,
                       std::function<void()> callback);
    ~CustomStageWebView() override;

    // Takes the web view off the native stage and disposes it, removes and disposes the header, its
    // buttons and the busy indicator, and drops the callback. Safe to call more than once.
    void cleanup();
    void dispose() override;

    size_t pageIndex() const { return _index; }
    const std::shared_ptr<rt::Header>& header() const { return _header; }
    const std::shared_ptr<rt::Button>& backButton() const { return _back; }
    const std::shared_ptr<rt::Button>& nextButton() const { return _next; }
    const std::shared_ptr<BusyIndicator>& busyIndicator() const { return _busy; }
    IStageWebView* webView() const { return _webView.get(); }

private:
    static WebViewFactory& factorySlot();
    void showBusyIndicator();
    void openWebView();
    void onBack(rt::Event& e);
    void onNext(rt::Event& e);
    void onPageLoaded();
    void removeNextButton();

    std::weak_ptr<rt::DisplayObjectContainer> _parentContainer;
    std::vector<std::string> _urls;
    size_t _index = 0;
    std::function<void()> _callback;
    std::shared_ptr<rt::Header> _header;
    std::shared_ptr<rt::Button> _back;
    std::shared_ptr<rt::Button> _next;
    std::shared_ptr<BusyIndicator> _busy;
    std::unique_ptr<IStageWebView> _webView;
    bool _cleanedUp = false;
};
