#pragma once
// Menu and table event names; of these only "joinbuddy" has a listener (the game room), and nothing
// sends any of them.
#include <map>
#include <optional>
#include <string>

#include "core/Event.h"

class MenuEvent : public rt::Event {
public:
    static inline const std::string GET_DATA = "getData";
    static inline const std::string ADD_CONTROL_PANEL = "addControlPanel";
    static inline const std::string REMOVE_CONTROL_PANEL = "removeControlPanel";
    static inline const std::string BONUS_COLLECTED = "bonuscollected";
    static inline const std::string CARDS_DEAL_COMPLETE = "cardsdealcomplete";
    static inline const std::string CHAT_SENT = "chatsent";
    static inline const std::string BUDDY_LIST_CLOSED = "buddylistclosed";
    static inline const std::string BUDDY_ITEM_SELECTED = "buddyitemselected";
    static inline const std::string JOIN_BUDDY = "joinbuddy";
    static inline const std::string BUDDY_LIST_OPENED = "buddylistopened";
    static inline const std::string LIST_ITEM_DELETED = "listitemdeleted";
    static inline const std::string INVITE_ACCEPTED = "inviteaccepted";
    static inline const std::string ROOM_ITEM_SELECTED = "roomitemselected";

    // Named fields; "type" says what the data is about.
    using UserData = std::map<std::string, std::string>;

    // Writes "USER DATA " and the user data's "type" to the trace when user data is given.
    explicit MenuEvent(std::string type, std::optional<UserData> userData = std::nullopt,
                       bool bubbles = false);

    std::optional<UserData> userData;
};
