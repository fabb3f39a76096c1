#pragma once
// The base of the match service's message handlers. Each public method of a handler class answers
// the message of the same name; routes() lists them (the inherited ones first) for the dispatcher's
// registry, so the registry is a fixed table rather than a lookup by name at run time.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/poker/servermsgs/handlers/ServerMessage.h"

class AbstractBaseHandler {
public:
    using Call = std::function<void(const ServerMessage&)>;
    struct Route {
        std::string name;
        Call call;
    };

    virtual ~AbstractBaseHandler();
    AbstractBaseHandler(const AbstractBaseHandler&) = delete;
    AbstractBaseHandler& operator=(const AbstractBaseHandler&) = delete;

    // The messages this object answers, in declaration order, those of its base classes first.
    virtual std::vector<Route> routes();
    // Runs after every message the object answered; no handler has such a step today.
    virtual void processPiggyBack(const ServerMessage& params);

    // An administrator's message to a player: (playerid, title, message).
    void admmsg(const ServerMessage& params);
    // Marks a message that carries others piggy-back; nothing to do.
    void pelko();

protected:
    AbstractBaseHandler() = default;

    // A route to a method that reads the message / one that takes none.
    template <class H>
    static Route route(std::string name, H* self, void (H::*method)(const ServerMessage&)) {
        return {std::move(name), [self, method](const ServerMessage& m) { (self->*method)(m); }};
    }
    template <class H>
    static Route route(std::string name, H* self, void (H::*method)()) {
        return {std::move(name), [self, method](const ServerMessage&) { (self->*method)(); }};
    }
    // The service sends 64-bit integers where the hubs carry 32-bit ones.
    static std::int32_t toInt(std::int64_t value) { return static_cast<std::int32_t>(value); }
};
