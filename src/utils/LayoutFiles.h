#pragma once
// Where the packaged layout and font-size files lie: below the theme root, in the device folder of
// the asset manager ("480_800").
#include <string>

class LayoutFiles {
public:
    LayoutFiles() = delete;

    // The asset manager's device folder; before start-up has set it, the one every device uses.
    static std::string deviceFolder();
    // "assets/themes/defaultTheme/main/" + device folder + "/common/": the main-screen layout and
    // the font sizes.
    static std::string commonFolder();
};
