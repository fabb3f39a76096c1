#pragma once

#include <map>
#include <string>
#include <vector>

namespace hctest {

// The lists of required.txt: sections of lines, each line a list of words.
class RequiredNames {
public:
    static const RequiredNames& instance();

    const std::vector<std::vector<std::string>>& lines(const std::string& section) const;
    // Every word of a section, for sections that are plain name lists.
    std::vector<std::string> words(const std::string& section) const;

private:
    RequiredNames();
    std::map<std::string, std::vector<std::vector<std::string>>> _sections;
};

} // namespace hctest
