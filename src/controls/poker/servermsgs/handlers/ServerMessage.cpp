/*
 * Wraps one JSON value and reads its members by key, turning a failed lookup or conversion into a
 * neutral value.
 */
#include "controls/poker/servermsgs/handlers/ServerMessage.h"

#include <utility>

ServerMessage::ServerMessage(rt::Json content) : _content(std::move(content)) {}

// Tests presence only: a key holding text counts as contained even where getInt() would give 0.
bool ServerMessage::containsKey(std::string_view key) const {
    return rt::jsonMember(_content, key) != nullptr;
}

std::int32_t ServerMessage::getInt(std::string_view key) const {
    return rt::jsonInt32(_content, key).value_or(0);
}

std::int64_t ServerMessage::getLong(std::string_view key) const {
    return rt::jsonInt64(_content, key).value_or(0);
}

std::string ServerMessage::getUtfString(std::string_view key) const {
    const rt::Json* value = rt::jsonMember(_content, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

ServerMessage ServerMessage::getSFSObject(std::string_view key) const {
    const rt::Json* value = rt::jsonObject(_content, key);
    // The nested object is copied, so it outlives this message. Chained reads need no check: with
    // the outer key missing, getSFSObject("a").getInt("b") gives 0.
    return value ? ServerMessage(*value) : ServerMessage();
}

Invitation ServerMessage::getClass(std::string_view key) const {
    const rt::Json* value = rt::jsonMember(_content, key);
    Invitation invitation;
    if (value) invitation.content = *value;
    return invitation;
}
