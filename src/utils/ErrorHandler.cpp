/*
 * Joins a class name and a message into one trace line.
 */
#include "utils/ErrorHandler.h"

#include <string>

#include "core/Trace.h"

void ErrorHandler::log(std::string_view className, std::string_view message, int32_t /*playerId*/) {
    std::string line;
    // 13 is 3 characters for " : " plus 10 for "Message = ".
    line.reserve(className.size() + message.size() + 13);
    line.append(className).append(" : ").append("Message = ").append(message);
    rt::trace(line);
}
