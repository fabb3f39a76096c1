#pragma once
// One entry of the packaged language list.
#include <string>

struct LanguageInfo {
    std::string id;
    std::string name;
    // The font family the theme uses for the language ("NotoSansUI").
    std::string font;

    bool operator==(const LanguageInfo&) const = default;
};
