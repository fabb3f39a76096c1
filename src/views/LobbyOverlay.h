#pragma once
// What the lobby's mediator needs of the overlays it opens over the lobby (the chips store, the
// free-chips offers, the room list): a way to release what they hold when they are taken off.
// Their controls are found by name: "returnBtn" closes an overlay, the chips store's "freeChips"
// link leads to the free-chips offers.
#include <string>

class LobbyOverlay {
public:
    static inline const std::string RETURN_BUTTON = "returnBtn";
    static inline const std::string FREE_CHIPS_LINK = "freeChips";

    virtual ~LobbyOverlay() = default;
    virtual void cleanUp() = 0;
};
