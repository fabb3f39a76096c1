#include "notifications/PushGCM.h"

#include "app/AppLifecycle.h"
#include "app/ConfigSettings.h"
#include "app/Global.h"
#include "core/Trace.h"
#include "device/DeviceAccess.h"
#include "device/DeviceServices.h"
#include "device/PushEvent.h"
#include "display/Events.h"
#include "models/MainModel.h"
#include "services/WebServiceInterface.h"
#include "signals/ProxySignals.h"

PushGCM::PushGCM() = default;

PushGCM::~PushGCM() {
    // The device may be gone already: only a service that is still attached is unhooked.
    if (auto* service = push()) service->removeEventListenersOf(this);
    if (_invokeSource && _invokeSource == rt::AppLifecycle::current())
        _invokeSource->removeEventListenersOf(this);
}

std::string PushGCM::GCM_SENDER_ID() {
    return ConfigSettings::getInstance().getValue(SENDER_ID_SETTING);
}

rt::PushRegistration* PushGCM::push() const {
    auto* services = rt::DeviceAccess::stillAttached(_services);
    return services ? &services->push() : nullptr;
}

void PushGCM::initialize() {
    if (_initialized) return;
    _initialized = true;
    // Every later login of the run gets its registration id too.
    _connections +=
        ProxySignals::getInstance().webServiceLoginSuccessSignal.add(this, &PushGCM::onLoginSuccess);
    _services = rt::DeviceAccess::services();
    auto* service = push();
    if (!service) {
        rt::trace(CLASS_NAME + ": no push service on this device");
        return;
    }
    service->addEventListener(rt::PushEvent::REGISTERED, this, &PushGCM::onRegistered);
    service->addEventListener(rt::PushEvent::UNREGISTERED, this, &PushGCM::onUnregistered);
    service->addEventListener(rt::PushEvent::MESSAGE, this, &PushGCM::onMessage);
    // Registration errors are left to the service, which retries by itself where it can.
    const std::string answer = service->registerDevice(GCM_SENDER_ID());
    if (answer.find(rt::PushRegistration::REGISTERED_PREFIX) == std::string::npos) return;
    // Registered before: the id is everything after the answer's first colon.
    _registrationId = answer.substr(answer.find(':') + 1);
    uploadRegistrationId();
    checkPendingFromLaunchPayload();
}

void PushGCM::onRegistered(rt::Event& event) {
    const auto* registered = dynamic_cast<const rt::PushEvent*>(&event);
    if (!registered) return;
    _registrationId = registered->deviceRegistrationId;
    uploadRegistrationId();
}

void PushGCM::onUnregistered(rt::Event&) {
    rt::trace(CLASS_NAME + ": the device is no longer registered for push");
}

void PushGCM::onMessage(rt::Event& event) {
    const auto* message = dynamic_cast<const rt::PushEvent*>(&event);
    if (!message) return;
    _payload = message->message;
    auto* lifecycle = rt::AppLifecycle::current();
    if (!lifecycle || _invokeSource == lifecycle) return;
    _invokeSource = lifecycle;
    lifecycle->addEventListener(
        rt::Events::ACTIVATE, [this](rt::Event&) { onInvoke(); }, this);
}

void PushGCM::onInvoke() {
    if (_invokeSource) _invokeSource->removeEventListenersOf(this);
    _invokeSource = nullptr;
    handlePayload();
}

void PushGCM::checkPendingFromLaunchPayload() {
    auto* service = push();
    if (!service) return;
    const std::string payload = service->checkPendingFromLaunch();
    if (payload == rt::PushRegistration::NO_PAYLOAD) return;
    _payload = payload;
    handlePayload();
}

void PushGCM::localMessage(int32_t, const std::string&, const std::string&) {
    // The game schedules no local notifications.
}

void PushGCM::onLoginSuccess() {
    uploadRegistrationId();
}

bool PushGCM::uploadRegistrationId() {
    const auto& user = MainModel::getInstance().userInfo;
    if (!user || !_registrationId) return false;
    // The id the last login reported is known to the service already; a short one is no real id.
    if (*_registrationId == user->deviceId || _registrationId->size() <= MIN_UPLOAD_LENGTH) return false;
    const auto base = Global::baseUrl();
    if (!base) {
        rt::trace(CLASS_NAME + ": no service address for the registration id", rt::TraceLevel::Warning);
        return false;
    }
    WebServiceInterface::getInstance().updatePushDeviceId(*base + REGISTER_PATH, *_registrationId,
                                                          user->userID);
    return true;
}
