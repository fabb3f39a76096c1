#pragma once
// A web page shown over the stage by the platform: it takes a viewport on the native stage, loads an
// address, can take the input focus and tells when a page has loaded. The loaded notice arrives later
// on the loop, never inside the call that loads the page.
#include <functional>
#include <string>

#include "display/Rectangle.h"

class IStageWebView {
public:
    using LoadedHandler = std::function<void()>;

    virtual ~IStageWebView() = default;

    // Shows the view on (true) or takes it off (false) the native stage.
    virtual void setStageAttached(bool attached) = 0;
    virtual bool isStageAttached() const = 0;
    virtual void setViewPort(const rt::Rectangle& viewPort) = 0;
    virtual rt::Rectangle viewPort() const = 0;
    virtual void loadURL(const std::string& url) = 0;
    virtual const std::string& location() const = 0;
    virtual void assignFocus() = 0;
    // Called once per page that has loaded.
    virtual void setLoadedHandler(LoadedHandler handler) = 0;
    // Stops every notice; the view loads nothing afterwards. Safe to call more than once.
    virtual void dispose() = 0;
};
