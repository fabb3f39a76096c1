#pragma once
// The one way screens change: navigation events name the next screen, and this bean hands them to the
// framework's view manager. It also shows the first screen when the framework is set up.
#include <any>
#include <functional>
#include <memory>

#include "display/DisplayObject.h"
#include "events/ChangeRoomData.h"
#include "mvc/Bean.h"
#include "mvc/ScreenId.h"
#include "mvc/ViewManager.h"

class NavigationController : public rt::Bean {
public:
    void inject(rt::Injector& injector) override;
    void registerHandlers(rt::HandlerRegistry& handlers) override;
    // Shows the pre-loading screen.
    void postConstruct() override;

    // "change_view".
    void changeView(const rt::ScreenId& screen);
    // "change_room": the next view, built with the room id.
    void changeRoom(const ChangeRoomData& data);
    // "add_view": stops the event first, then stacks the view.
    void addView(const std::shared_ptr<rt::DisplayObject>& view,
                 const std::function<void()>& stopImmediatePropagation);

private:
    void show(const rt::ScreenId& screen, std::any param = {});

    std::shared_ptr<rt::ViewManager> _viewManager;
};
