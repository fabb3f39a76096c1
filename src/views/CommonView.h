#pragma once
// The base of the lobby and game-room screens. A new screen of this kind starts with no listener on
// the notification signal, so that a screen that was never torn down cannot still be told of one.
#include <any>
#include <string>

#include "display/Sprite.h"
#include "mvc/View.h"

class CommonView : public rt::Sprite, public rt::View {
public:
    static inline const std::string CLASS_NAME = "CommonView";

    // The parameter that navigation passes is accepted for the subclasses' sake and not read here.
    explicit CommonView(const std::any& params = {});
    ~CommonView() override;

    // A hook for screens that show an ad banner.
    virtual void toggleAdVisible() {}
    // Traces how many listeners the notification signal still has, with the signed-in player's id.
    void cleanupSignals();
};
