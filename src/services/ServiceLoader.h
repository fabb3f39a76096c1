#pragma once
// The request plumbing the three web-service clients share. Each request is a new request object
// that keeps itself alive until its one outcome has been dispatched, so a client can replace its
// loader field with the next request and the older one still completes to its own callback.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/Event.h"
#include "net/HttpRequest.h"
#include "net/UrlVariables.h"
#include "services/ServiceCallback.h"

class ServiceLoader {
public:
    ServiceLoader() = delete;

    // An event type of the request ("complete", "ioError", "securityError") and who hears it.
    using Listener = std::pair<std::string, ServiceCallback>;

    // Registers the listeners, in order, and starts the GET of url with the variables appended.
    // Nothing is dispatched inside this call. The request keeps the default limits (rt::HttpLimits),
    // which are made for the service's small answers: one past them ends in the ioError listeners.
    static std::shared_ptr<rt::HttpRequest> start(std::string_view url, const rt::UrlVariables& variables,
                                                  std::initializer_list<Listener> listeners);

    // "IOError" + error number + "Error = " + error text, for an ErrorEvent (else the event's type).
    static std::string ioErrorTrace(const rt::Event& event);
    // "SecurityError" + error number.
    static std::string securityErrorTrace(const rt::Event& event);

    // The URL of a path on the game web service: the host setting (see ConfigSettings) with the
    // "http" scheme unless the setting names a scheme of its own, then the path.
    static std::string gameServiceUrl(std::string_view path);
    // A base address from a setting: kept when it names a scheme, else defaultScheme + "://" + it;
    // trailing "/" removed so that a path can be appended.
    static std::string withScheme(std::string_view address, std::string_view defaultScheme);

    // The text a query variable carries for a number: whole numbers without a fraction ("2000").
    static std::string numberText(double value);
    // The decimal text of the signed-in player's user id; "0" (no service user) when none is signed in.
    static std::string signedInUserId();
    // The login token of the signed-in player; empty when none is signed in. Sent as `token` with
    // every request that moves chips or changes the account: without it the service refuses them.
    static std::string signedInToken();
};
