#pragma once
// A message of the real-time match service: a keyed object read through typed getters. A key that is
// missing, or that holds a value of another kind, reads as 0 or "" (an empty object, an empty
// invitation), so a handler never fails on what the service sent.
#include <cstdint>
#include <string>
#include <string_view>

#include "net/Json.h"
#include "signals/Invitation.h"

class ServerMessage {
public:
    // No message: every key reads as absent.
    ServerMessage() = default;
    explicit ServerMessage(rt::Json content);

    bool containsKey(std::string_view key) const;
    std::int32_t getInt(std::string_view key) const;
    std::int64_t getLong(std::string_view key) const;
    std::string getUtfString(std::string_view key) const;
    // A nested object (empty when absent or not an object).
    ServerMessage getSFSObject(std::string_view key) const;
    // A value carried as the service sent it (empty when absent).
    Invitation getClass(std::string_view key) const;

private:
    rt::Json _content = rt::Json::object();
};
