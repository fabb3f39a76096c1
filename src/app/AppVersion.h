#pragma once
// The application's version text. The configuration service is asked with it, so it must match what
// the service accepts; the document class publishes the same text as its Version.
#include <string_view>

class AppVersion {
public:
    AppVersion() = delete;

    static constexpr std::string_view Version = "Version 2.1.3";
};
