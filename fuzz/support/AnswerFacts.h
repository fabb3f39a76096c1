#pragma once
// What an answer of the game service says, read independently of the game's own lenient reader, for
// the programs' checks of what the game made of it.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fuzz {

struct AnswerFacts {
    bool object = false;          // the text is one JSON object
    std::string status;           // its "status" when that is a string
    std::string message;          // its "message" when that is a string
    std::optional<double> chips;  // its "chips" as a finite number (a number, or text holding one)
    // Its "gameid" names another game than current (a string or a whole number that differs).
    bool otherGame = false;
};

inline std::optional<double> finiteNumber(const nlohmann::json& value) {
    if (value.is_number()) {
        const double d = value.get<double>();
        if (std::isfinite(d)) return d;
        return std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(d)) return std::nullopt;
    return d;
}

inline AnswerFacts readAnswer(std::string_view text, const std::string& currentGame) {
    AnswerFacts facts;
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return facts;
    facts.object = true;
    if (auto it = json.find("status"); it != json.end() && it->is_string())
        facts.status = it->get<std::string>();
    if (auto it = json.find("message"); it != json.end() && it->is_string())
        facts.message = it->get<std::string>();
    if (auto it = json.find("chips"); it != json.end()) facts.chips = finiteNumber(*it);
    if (auto it = json.find("gameid"); it != json.end()) {
        if (it->is_string()) facts.otherGame = it->get<std::string>() != currentGame;
        if (it->is_number_integer()) facts.otherGame = std::to_string(it->get<std::int64_t>()) != currentGame;
    }
    return facts;
}

// A balance moved only to the integer part of a finite number the answer carried, and only within the
// balance's range.
inline bool balanceFollows(const AnswerFacts& facts, std::int32_t before, std::int32_t after) {
    if (after == before) return true;
    if (!facts.chips) return false;
    const double whole = std::trunc(*facts.chips);
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        return false;
    return static_cast<std::int32_t>(whole) == after;
}

}  // namespace fuzz
