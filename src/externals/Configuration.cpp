/*
 * Requests the settings, checks the answer step by step and keeps the recognised values under
 * their stored names. Each check that fails ends the handling through fail(), so one answer leads
 * to either the loaded or the failed event. Nothing is stored until all the checks have passed.
 */
#include "externals/Configuration.h"

#include "app/AppVersion.h"
#include "app/ConfigSettings.h"
#include "core/Trace.h"
#include "events/GlobalEvent.h"
#include "net/HttpRequest.h"
#include "services/ServiceLoader.h"
#include "services/WebServiceInterface.h"

Configuration::Configuration() {
    excute();
}

Configuration::~Configuration() = default;

std::string Configuration::serviceUrl() {
    auto address = ConfigSettings::getInstance().getValue(ConfigSettings::CONFIG_SERVICE_URL);
    return ServiceLoader::withScheme(address, "https") + SERVICE_PATH;
}

void Configuration::excute() {
    WebServiceInterface::getInstance().getConfigExternalService(
        serviceUrl(), std::string(AppVersion::Version),
        ServiceCallback(_life, [this](rt::Event& event) { onConfigAnswer(event); }));
}

// The pointer refers into _values, so it must not outlive this object, and a later answer with the
// same key changes what it points to.
const rt::Json* Configuration::value(std::string_view storedName) const {
    auto it = _values.find(storedName);
    return it == _values.end() ? nullptr : &it->second;
}

void Configuration::onConfigAnswer(rt::Event& event) {
    if (event.type() == rt::HttpRequest::IO_ERROR) return fail(ServiceLoader::ioErrorTrace(event));
    if (event.type() == rt::HttpRequest::SECURITY_ERROR)
        return fail(ServiceLoader::securityErrorTrace(event));
    const auto* request = rt::HttpRequest::from(event);
    std::string text = request ? request->data() : std::string();
    if (text.empty()) return fail("Configuration load failed: empty answer");

    auto answer = rt::parseJson(text);
    if (!answer) return fail("Configuration load failed: the answer is not JSON");
    auto status = rt::jsonText(*answer, "status");
    // A case-sensitive substring test: "autherror" fails, "Error" does not, and an absent status
    // passes.
    if (status && status->find("error") != std::string::npos) return fail("Configuration load error");
    const rt::Json* list = rt::jsonArray(*answer, "AppConfigInfo");
    const rt::Json* info = list ? rt::jsonIndex(*list, 0) : nullptr;
    if (!info || !info->is_object())
        return fail("Configuration load failed: the answer has no AppConfigInfo");

    // A missing key is no failure. After a repeated excute() it keeps its earlier value, while
    // found keys are overwritten.
    for (const auto& key : KEYS) {
        if (const rt::Json* found = rt::jsonMember(*info, key.answerKey)) {
            _values.insert_or_assign(std::string(key.storedName), *found);
        }
    }
    // Sent after the loop so that listeners can already read the new values through value().
    send(GlobalEvent::CONFIG_LOADED);
}

void Configuration::fail(const std::string& why) {
    rt::trace(why, rt::TraceLevel::Warning);
    send(GlobalEvent::CONFIG_FAILED);
}

void Configuration::send(const std::string& type) {
    GlobalEvent event(type);
    dispatchEvent(event);
}
