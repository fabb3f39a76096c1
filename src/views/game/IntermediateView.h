#pragma once
// The screen that stands between two rooms when the player changes room: it only carries the id of
// the room to join, which its mediator joins at once.
#include <any>
#include <string>

#include "display/Sprite.h"
#include "mvc/View.h"

class IntermediateView : public rt::Sprite, public rt::View {
public:
    static inline const std::string CLASS_NAME = "IntermediateView";

    // The room id, when the parameter is a text; empty otherwise.
    explicit IntermediateView(const std::any& params = {});

    const std::string& ChangeRoomID() const { return _changeRoomID; }
    bool hasChangeRoomID() const { return _hasRoomID; }

private:
    std::string _changeRoomID;
    bool _hasRoomID = false;
};
