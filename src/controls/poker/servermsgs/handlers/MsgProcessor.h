#pragma once
// The dispatcher of the match service's messages: a registry from message name to the handler
// object that answers it, filled once from the handlers' route tables in a fixed order (a name a
// later handler also answers goes to the later one). The game never connects to such a service:
// the only messages come from the game-round client's older request flavours.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/poker/servermsgs/handlers/AbstractBaseHandler.h"

class GameServerProxy;

class MsgProcessor {
    struct Guard {};

public:
    // The one dispatcher; the first call builds the registry.
    static MsgProcessor& getInstance();

    // Only getInstance() can name the guard; any other construction (a null guard) throws.
    explicit MsgProcessor(const Guard* guard);
    ~MsgProcessor();
    MsgProcessor(const MsgProcessor&) = delete;
    MsgProcessor& operator=(const MsgProcessor&) = delete;

    // Runs the handler registered for msgname with params, then that object's piggy-back step; an
    // unregistered name does nothing. Always 0.
    int invoke(const std::string& msgname, const ServerMessage& params = ServerMessage());

    // Hands the game-round client's "ok" answers to invoke().
    void connectTo(GameServerProxy& proxy);

    bool isRegistered(const std::string& msgname) const { return _registry.count(msgname) != 0; }
    size_t numRegistered() const { return _registry.size(); }
    // The handler object registered for msgname, or null.
    const AbstractBaseHandler* handlerFor(const std::string& msgname) const;

private:
    struct Entry {
        AbstractBaseHandler* handler = nullptr;
        AbstractBaseHandler::Call call;
    };

    void registerHandler(std::unique_ptr<AbstractBaseHandler> handler);

    std::vector<std::unique_ptr<AbstractBaseHandler>> _handlers;
    std::map<std::string, Entry> _registry;
};
