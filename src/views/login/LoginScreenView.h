#pragma once
// The login screen: the station picture, the social network's button and the guest link. The screen
// sounds the train horn once, on the first frame at which the application has been running for 20 s.
//
// The guest link is left off where the device family has no guest login, so that it never leads to a
// login nothing can serve.
#include <any>
#include <memory>
#include <string>

#include "display/Sprite.h"
#include "mvc/View.h"

namespace rt {
class Button;
class Event;
}  // namespace rt
class CustomTextfield;

class LoginScreenView : public rt::Sprite, public rt::View {
public:
    static inline const std::string CLASS_NAME = "LoginScreenView";
    static constexpr double HORN_AFTER_MS = 20000;

    explicit LoginScreenView(const std::any& params = {});
    ~LoginScreenView() override;

    static std::string getSpriteSheetName() { return "login/"; }

    void postConstruct() override;
    void dispose() override;

    std::shared_ptr<rt::Button> fbLoginBtn;
    std::shared_ptr<CustomTextfield> GuestLoginBtn;

    bool hornSounded() const { return _hornSounded; }

private:
    void onEnterFrame(rt::Event& event);
    void stopHornWatch();

    // The application's running time at the last horn.
    double _lastHornTime = 0;
    bool _hornSounded = false;
    bool _watchingHorn = false;
};
