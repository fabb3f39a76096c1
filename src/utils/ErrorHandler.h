#pragma once
// The game's logger: one trace line per message, tagged with the class that reports it.
#include <cstdint>
#include <string_view>

class ErrorHandler {
public:
    ErrorHandler() = delete;

    // Writes "<className> : Message = <message>". The player id is accepted for the callers' sake but
    // kept out of the log.
    static void log(std::string_view className, std::string_view message, int32_t playerId = 0);
    // Kept as no-ops: nothing in the game treats an error as fatal or writes debug-only output.
    static void fatalError() {}
    static void debug() {}
};
