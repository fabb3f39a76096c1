/*
 * Routes named service messages to handler objects. The constructor registers four handlers, each
 * of which lists its names and calls in a route table. connectTo() makes the proxy pass its
 * answers to invoke(), which looks the name up, runs the call and then the same handler's
 * piggy-back step.
 */
#include "controls/poker/servermsgs/handlers/MsgProcessor.h"

#include <stdexcept>

#include "controls/poker/servermsgs/handlers/GameEntryHandler.h"
#include "controls/poker/servermsgs/handlers/LobbyHandler.h"
#include "controls/poker/servermsgs/handlers/MatchEntryHandler.h"
#include "controls/poker/servermsgs/handlers/MatchPlayHandler.h"
#include "signals/GameServerProxy.h"

MsgProcessor& MsgProcessor::getInstance() {
    static const Guard guard;
    static MsgProcessor instance(&guard);
    return instance;
}

MsgProcessor::MsgProcessor(const Guard* guard) {
    if (!guard) {
        throw std::logic_error(
            "Cannot create instance of MsgProcessor singleton class, use getInstance() instead");
    }
    registerHandler(std::make_unique<GameEntryHandler>());
    registerHandler(std::make_unique<MatchEntryHandler>());
    registerHandler(std::make_unique<MatchPlayHandler>());
    registerHandler(std::make_unique<LobbyHandler>());
}

MsgProcessor::~MsgProcessor() = default;

void MsgProcessor::registerHandler(std::unique_ptr<AbstractBaseHandler> handler) {
    // Assignment replaces an entry whole, so when two handlers route one name, the call and the
    // piggy-back step both go to the later one.
    for (auto& r : handler->routes()) _registry[r.name] = Entry{handler.get(), std::move(r.call)};
    // This comes last because the move leaves handler null. The entries' raw pointers stay valid
    // as the vector grows, since only the owning pointers move.
    _handlers.push_back(std::move(handler));
}

int MsgProcessor::invoke(const std::string& msgname, const ServerMessage& params) {
    auto it = _registry.find(msgname);
    // The result is 0 here too, so a caller can't tell an unknown name from a handled one;
    // isRegistered() can.
    if (it == _registry.end()) return 0;
    // Copied: a handler's listeners run inside the call and the entry must not depend on them.
    Entry entry = it->second;
    entry.call(params);
    entry.handler->processPiggyBack(params);
    return 0;
}

void MsgProcessor::connectTo(GameServerProxy& proxy) {
    // The dispatcher lives as long as the program, so the seam may reach it at any time.
    proxy.setServerMessageInvoker([this](const std::string& message, const rt::Json& answer) {
        invoke(message, ServerMessage(answer));
    });
}

const AbstractBaseHandler* MsgProcessor::handlerFor(const std::string& msgname) const {
    auto it = _registry.find(msgname);
    return it != _registry.end() ? it->second.handler : nullptr;
}
