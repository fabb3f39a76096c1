#pragma once
// The client of the requests whose URL the caller supplies: the remote configuration, the two
// logins and the push registration, plus requests of earlier screens that nothing sends any more.
// It follows the transport convention of GameServerProxy: each request replaces the loader field,
// a request in flight is never cancelled and completes to its own callback, and callbacks are bound
// to their owner's lifetime (ServiceCallback). Callers decode the answers themselves.
//
// Outcomes other than "complete":
// - the configuration request hands "ioError" and "securityError" to its callback as well, so the
//   configuration can report the failure;
// - the login requests trace a transport or TLS failure and then hand it to the optional failure
//   callback, so the login manager can turn it into a login failure instead of leaving the login
//   screen waiting;
// - everything else traces "IOError<n>Error = <text>" or "SecurityError<n>" and stops there.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Event.h"
#include "services/FbDetails.h"
#include "services/ServiceCallback.h"

namespace rt {
class HttpRequest;
class UrlVariables;
}  // namespace rt

class WebServiceInterface : public rt::EventDispatcher {
    // Only getInstance() can name the guard; any other construction (a null guard) throws.
    struct Guard {};

public:
    static inline const std::string NO_OP_TRACE = "NoOpCallBack on webservice";

    static WebServiceInterface& getInstance();

    explicit WebServiceInterface(const Guard* guard);
    ~WebServiceInterface() override;

    // version; appid = Constants::TARGET_APPCONFIG. Every outcome goes to callBack.
    void getConfigExternalService(const std::string& url, const std::string& version,
                                  ServiceCallback callBack);
    // externalid (percent-decoded once) = mailID; did = AppInfo::loginOption; guestsecret = guestSecret,
    // the device's proof of the guest; for a new user also name and gender of the signed-in UserInfo.
    void getLoginExternalService(const std::string& url, const std::string& mailID,
                                 const std::string& guestSecret, ServiceCallback callBack,
                                 bool isNewUser = false, ServiceCallback onFailure = {});
    // externalid, firstname, emailid, dob, gender and accesstoken from fbDetails, sent as they are;
    // did = 100.
    void getLoginExternalServiceForFb(const std::string& url, const FbDetails& fbDetails,
                                      ServiceCallback callBack, ServiceCallback onFailure = {});
    // uid; deviceid; fromdevice = 1001 on an Android login source, else 2001. The answer is only traced.
    void updatePushDeviceId(const std::string& url, const std::string& deviceId, int32_t userid);

    // Requests of earlier screens; nothing sends them.
    void getUserInfo(double userID);
    void sendErrorInfo(const std::string& url, std::string_view objClass, const std::string& message,
                       int32_t playerId);
    void getRoomListService(const std::string& url, int32_t type, ServiceCallback callBack);
    void getPokerStores(const std::string& url, ServiceCallback callBack);
    void getInventory(const std::string& url, int32_t userID, ServiceCallback callBack,
                      ServiceCallback onIOError);
    void getPassport(const std::string& url, int32_t userID, ServiceCallback callBack);
    void getAdProvider(const std::string& url, const std::string& countryCode, const std::string& version,
                       ServiceCallback callBack);
    void bonusCollectedRequest(const std::string& url, int32_t bonusChips);

    // The request object of the most recent request.
    const std::shared_ptr<rt::HttpRequest>& loader() const { return myLoader; }

private:
    void onIOError(rt::Event& event);
    void onSecurityError(rt::Event& event);
    void onNoOp(rt::Event& event);
    // One of the client's own handlers, bound to the client.
    ServiceCallback own(void (WebServiceInterface::*handler)(rt::Event&));
    // The plain convention: complete to callBack, failures traced.
    std::shared_ptr<rt::HttpRequest> send(const std::string& url, const rt::UrlVariables& variables,
                                          ServiceCallback callBack);
    // A login: complete to callBack; failures traced, then handed to onFailure.
    std::shared_ptr<rt::HttpRequest> sendLogin(const std::string& url, const rt::UrlVariables& variables,
                                               ServiceCallback callBack, ServiceCallback onFailure);

    std::shared_ptr<rt::HttpRequest> myLoader;
    // Kept from the last configuration request; nothing calls it.
    ServiceCallback _callBack;
    // Bounds the client's own handlers.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};
