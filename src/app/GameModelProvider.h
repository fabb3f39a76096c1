#pragma once
// What the view-and-mediator framework is set up with: the beans, each living once for the whole
// run, in the order they are wired, and the screens the view manager can build.
//
// A screen mediator joins the bean list, in its place, with one line when its screen class lands;
// a screen joins the screen table with one line under its id. The classes the lobby opens and the
// outside services' implementations join in screens() too, with one line each:
// LobbyScreenVw::setSettingsViewMaker, LobbyScreenMediator::setOverlayMaker,
// SNManagerFactory::registerManager / setFacebookInviter, TransactionManagerFactory::registerAndroidStore.
#include "mvc/BeanList.h"
#include "mvc/ScreenRegistry.h"

class GameModelProvider {
public:
    GameModelProvider() = delete;

    static rt::BeanList beans();
    static rt::ScreenRegistry screens();
};
