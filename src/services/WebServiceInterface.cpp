/*
 * Turns the arguments of typed calls into query variables and starts a GET on the URL the caller
 * gives. Most requests go through send, the two logins through sendLogin; the configuration and
 * inventory requests call ServiceLoader::start themselves because they need a different set of
 * listeners. The request that comes back is stored in myLoader, so after two quick calls loader()
 * shows only the second while the first still runs. The handlers for failures and ignored answers
 * only write traces; they keep no state and start no retry.
 */
#include "services/WebServiceInterface.h"

#include <stdexcept>
#include <utility>

#include "app/Constants.h"
#include "core/Trace.h"
#include "models/MainModel.h"
#include "net/HttpRequest.h"
#include "net/PercentEncoding.h"
#include "net/UrlVariables.h"
#include "services/ServiceLoader.h"
#include "tcp/model/impl/AppInfo.h"

namespace {

const std::string kComplete = rt::HttpRequest::COMPLETE;
const std::string kIOError = rt::HttpRequest::IO_ERROR;
const std::string kSecurityError = rt::HttpRequest::SECURITY_ERROR;

// Goes by the login source held in AppInfo, not by the build's platform, so the result follows
// whatever the source is at the time of the call.
bool onIOS() {
    return AppInfo::loginSource == Constants::IOS_LOGIN_SOURCE;
}

}  // namespace

// Both objects are function-local statics, created on the first call. The guard is declared first
// because the instance is built from its address, which is what makes the pointer non-null.
WebServiceInterface& WebServiceInterface::getInstance() {
    static const Guard guard;
    static WebServiceInterface instance(&guard);
    return instance;
}

// The pointer is only tested here and not stored, so the guard serves no purpose after
// construction.
WebServiceInterface::WebServiceInterface(const Guard* guard) {
    if (!guard) {
        throw std::logic_error(
            "Cannot create instance of singleton class WebServiceInterface, use getInstance() instead");
    }
}

WebServiceInterface::~WebServiceInterface() = default;

// The lambda holds a bare this, which does not keep the client alive. Binding the callback to
// _life is what ties it to the client's lifetime, so a handler of this class should be registered
// through here and not as a plain lambda.
ServiceCallback WebServiceInterface::own(void (WebServiceInterface::*handler)(rt::Event&)) {
    return ServiceCallback(_life, [this, handler](rt::Event& event) { (this->*handler)(event); });
}

// Only starts the request; the caller has to store the result in myLoader. The callback hears
// nothing of a failure, so a screen that waits on it needs one of the other listener sets.
std::shared_ptr<rt::HttpRequest> WebServiceInterface::send(const std::string& url,
                                                           const rt::UrlVariables& variables,
                                                           ServiceCallback callBack) {
    return ServiceLoader::start(url, variables,
                                {{kComplete, std::move(callBack)},
                                 {kIOError, own(&WebServiceInterface::onIOError)},
                                 {kSecurityError, own(&WebServiceInterface::onSecurityError)}});
}

std::shared_ptr<rt::HttpRequest> WebServiceInterface::sendLogin(const std::string& url,
                                                                const rt::UrlVariables& variables,
                                                                ServiceCallback callBack,
                                                                ServiceCallback onFailure) {
    // Listeners are registered in order, so the trace is written before onFailure runs and may
    // change screens. onFailure is copied, not moved, because it is listed for two event types;
    // moving it in the first entry would leave the second without it.
    return ServiceLoader::start(url, variables,
                                {{kComplete, std::move(callBack)},
                                 {kIOError, own(&WebServiceInterface::onIOError)},
                                 {kIOError, onFailure},
                                 {kSecurityError, own(&WebServiceInterface::onSecurityError)},
                                 {kSecurityError, onFailure}});
}

void WebServiceInterface::getConfigExternalService(const std::string& url, const std::string& version,
                                                   ServiceCallback callBack) {
    // Copied here and three more times below, so no use of callBack in this method may become a
    // move.
    _callBack = callBack;
    // One callback receives three event types, so it has to look at the event's type before it
    // reads an answer. An ioError is not traced here, while a securityError is traced first and
    // then handed on.
    rt::UrlVariables variables{{"version", version}, {"appid", Constants::TARGET_APPCONFIG}};
    // The configuration must hear of every outcome: without one start-up would wait on the splash.
    myLoader = ServiceLoader::start(url, variables,
                                    {{kComplete, callBack},
                                     {kIOError, callBack},
                                     {kSecurityError, own(&WebServiceInterface::onSecurityError)},
                                     {kSecurityError, callBack}});
}

void WebServiceInterface::getLoginExternalService(const std::string& url, const std::string& mailID,
                                                  const std::string& guestSecret, ServiceCallback callBack,
                                                  bool isNewUser, ServiceCallback onFailure) {
    rt::UrlVariables variables;
    // Exactly one level of encoding is removed: "a%2540b" becomes "a%40b", not "a@b". Decoding
    // again would change an id that really contains a percent sign.
    variables.set("externalid", rt::percentDecodeOnce(mailID));
    // The text form matters: a login option of 100 has to go out as "100", without a fraction.
    variables.set("did", ServiceLoader::numberText(AppInfo::loginOption));
    variables.set("guestsecret", guestSecret);
    if (isNewUser) {
        // With no user info present, name and gender are still sent, as empty texts, so a new
        // user's request has the same keys either way. For a returning user both keys are absent.
        auto user = MainModel::getInstance().userInfo;
        variables.set("name", user ? user->firstName : std::string());
        variables.set("gender", user ? user->gender : std::string());
    }
    myLoader = sendLogin(url, variables, std::move(callBack), std::move(onFailure));
}

// Unlike the other login, nothing is decoded here and did is a fixed text that does not depend on
// AppInfo::loginOption.
void WebServiceInterface::getLoginExternalServiceForFb(const std::string& url, const FbDetails& fbDetails,
                                                       ServiceCallback callBack, ServiceCallback onFailure) {
    rt::UrlVariables variables{{"externalid", fbDetails.externalid},  {"firstname", fbDetails.first_name},
                               {"emailid", fbDetails.emailid},        {"dob", fbDetails.dob},
                               {"gender", fbDetails.gender},          {"did", "100"},
                               {"accesstoken", fbDetails.accessToken}};
    myLoader = sendLogin(url, variables, std::move(callBack), std::move(onFailure));
}

// The user id comes from the caller but the token from whoever is signed in at this moment, so
// call it while that same user is signed in.
void WebServiceInterface::updatePushDeviceId(const std::string& url, const std::string& deviceId,
                                             int32_t userid) {
    // Every login source other than the Android one is sent as 2001, not just the iOS one.
    bool android = AppInfo::loginSource == Constants::ANDROID_LOGIN_SOURCE;
    rt::UrlVariables variables{{"uid", std::to_string(userid)},
                               {"deviceid", deviceId},
                               {"fromdevice", android ? "1001" : "2001"},
                               {"token", ServiceLoader::signedInToken()}};
    myLoader = send(url, variables, own(&WebServiceInterface::onNoOp));
}

// Sends nothing and leaves myLoader as it was.
void WebServiceInterface::getUserInfo(double /*userID*/) {}

void WebServiceInterface::sendErrorInfo(const std::string& url, std::string_view objClass,
                                        const std::string& message, int32_t playerId) {
    rt::UrlVariables variables{
        {"classObj", std::string(objClass)}, {"message", message}, {"playerid", std::to_string(playerId)}};
    // The empty callback means the answer is dropped; failures are still traced by send.
    myLoader = send(url, variables, {});
}

// The room type travels under the key externalid, which the logins use for the player's identity:
// type 3 is sent as externalid=3.
void WebServiceInterface::getRoomListService(const std::string& url, int32_t type, ServiceCallback callBack) {
    myLoader = send(url, rt::UrlVariables{{"externalid", std::to_string(type)}}, std::move(callBack));
}

// With an iOS login source, a width of 1136 sends isiphone=1 and a width of 1024 sends 0. With any
// other login source the flag is 0 whatever the width.
void WebServiceInterface::getPokerStores(const std::string& url, ServiceCallback callBack) {
    // Phones of the other family get the phone-sized store; its tablets (1024 or 2048 wide) do not.
    bool phone = onIOS() && Constants::screenWidth != 1024 && Constants::screenWidth != 2048;
    myLoader = send(url, rt::UrlVariables{{"isiphone", phone ? "1" : "0"}}, std::move(callBack));
}

// Inside this method onIOError names the parameter, which hides the member function. An ioError
// therefore goes to the caller instead of being traced, and a caller that passes an empty callback
// learns nothing of it; a securityError is only traced.
void WebServiceInterface::getInventory(const std::string& url, int32_t userID, ServiceCallback callBack,
                                       ServiceCallback onIOError) {
    myLoader = ServiceLoader::start(url, rt::UrlVariables{{"userid", std::to_string(userID)}},
                                    {{kComplete, std::move(callBack)},
                                     {kIOError, std::move(onIOError)},
                                     {kSecurityError, own(&WebServiceInterface::onSecurityError)}});
}

void WebServiceInterface::getPassport(const std::string& url, int32_t userID, ServiceCallback callBack) {
    myLoader = send(url, rt::UrlVariables{{"userid", std::to_string(userID)}}, std::move(callBack));
}

void WebServiceInterface::getAdProvider(const std::string& url, const std::string& countryCode,
                                        const std::string& version, ServiceCallback callBack) {
    myLoader =
        send(url, rt::UrlVariables{{"c_code", countryCode}, {"version", version}}, std::move(callBack));
}

// Only the amount is sent, with neither user id nor token, and the answer ends in a trace.
void WebServiceInterface::bonusCollectedRequest(const std::string& url, int32_t bonusChips) {
    myLoader = send(url, rt::UrlVariables{{"bonuschips", std::to_string(bonusChips)}},
                    own(&WebServiceInterface::onNoOp));
}

// Only reads the event, so listeners registered after it for the same failure, such as a login's
// onFailure, still get it unchanged.
void WebServiceInterface::onIOError(rt::Event& event) {
    rt::trace(ServiceLoader::ioErrorTrace(event), rt::TraceLevel::Warning);
}

void WebServiceInterface::onSecurityError(rt::Event& event) {
    rt::trace(ServiceLoader::securityErrorTrace(event), rt::TraceLevel::Warning);
}

// Stands in as the "complete" listener where the caller takes no callback, so that the arrival of
// an answer still shows in the trace.
void WebServiceInterface::onNoOp(rt::Event&) {
    rt::trace(NO_OP_TRACE);
}
