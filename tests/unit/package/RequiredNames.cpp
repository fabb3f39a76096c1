/*
 * Reads required.txt once into sections of word rows and serves them to the tests by section name.
 * The constructor does all the parsing, and the shared instance is constant afterwards, so
 * references returned by lines() stay valid while the tests run. An unreadable file or an unknown
 * section throws, so a mistyped name cannot pass as an empty list.
 */
#include "RequiredNames.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace hctest {

const RequiredNames& RequiredNames::instance()
{
    static const RequiredNames names;
    return names;
}

RequiredNames::RequiredNames()
{
    const std::string file = std::string(HC_PACKAGE_TEST_DIR) + "/required.txt";
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read " + file);
    }
    std::string section;
    std::string line;
    while (std::getline(in, line)) {
        // A hash starts a comment wherever it stands, so no listed word can contain one.
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;) {
            row.push_back(w);
        }
        if (row.empty()) {
            continue;
        }
        if (line.find('[') != std::string::npos && line.find(']') != std::string::npos && row.front().front() == '[') {
            const auto open = line.find('[');
            // The name is cut from the line and not from the split words, because it may contain
            // spaces: "[sounds login]" gives "sounds login".
            section = line.substr(open + 1, line.find(']') - open - 1);
            // Creates the section even when no rows follow, so lines() returns an empty list for
            // it and does not throw.
            _sections[section];
            continue;
        }
        _sections[section].push_back(row);
    }
}

const std::vector<std::vector<std::string>>& RequiredNames::lines(const std::string& section) const
{
    const auto it = _sections.find(section);
    if (it == _sections.end()) {
        throw std::runtime_error("required.txt has no section [" + section + "]");
    }
    return it->second;
}

std::vector<std::string> RequiredNames::words(const std::string& section) const
{
    std::vector<std::string> out;
    for (const auto& row : lines(section)) {
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace hctest
