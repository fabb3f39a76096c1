#pragma once
// Tells the lobby and the table how the store overlays are built: the chips store, the free-chips
// offers, the room list and the accessories store.
class StoreOverlays {
public:
    StoreOverlays() = delete;
    static void registerOpeners();
};
