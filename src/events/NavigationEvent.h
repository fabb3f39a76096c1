#pragma once
// The screen-change events. Senders send a plain event of one of these types, not bubbling, with the
// data attached, on the framework's shared dispatcher:
//   CHANGE_VIEW  an rt::ScreenId (ScreenIds): show that screen
//   CHANGE_ROOM  a ChangeRoomData: show its nextView, built with its roomID
//   ADD_VIEW     a std::shared_ptr<rt::DisplayObject>: stack it over the current screen
#include <any>
#include <string>

#include "core/Event.h"

class NavigationEvent : public rt::Event {
public:
    static inline const std::string CHANGE_VIEW = "change_view";
    static inline const std::string CHANGE_ROOM = "change_room";
    static inline const std::string ADD_VIEW = "add_view";

    // The data travels as the event's data, so a handler's "data" property reads it either way.
    NavigationEvent(std::string type, bool result, std::any data = {}, bool bubbles = false);

    bool result() const { return _result; }
    const std::any& dataObject() const { return data; }

    std::any additionalInfo;

private:
    bool _result;
};
