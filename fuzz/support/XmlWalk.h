#pragma once
// Element paths of a document for the layout programs: the readers take a path of element names
// ("Dealer/card1"), and the paths worth asking are the ones the fuzzed document itself has.
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/Xml.h"

namespace fuzz {

// The paths of the elements below root (up to limit of them, breadth first), and on the way every
// namespace and name helper on each element.
inline std::vector<std::string> elementPaths(pugi::xml_node root, size_t limit = 200) {
    std::vector<std::string> paths;
    std::vector<std::pair<pugi::xml_node, std::string>> level;
    for (auto child : rt::xmlChildren(root)) level.emplace_back(child, child.name());
    while (!level.empty() && paths.size() < limit) {
        std::vector<std::pair<pugi::xml_node, std::string>> next;
        for (auto& [node, path] : level) {
            if (paths.size() >= limit) break;
            (void)rt::xmlLocalName(node);
            (void)rt::xmlPrefix(node);
            (void)rt::xmlNamespaceUri(node);
            (void)rt::xmlText(node);
            (void)rt::xmlNumber(node);
            paths.push_back(path);
            for (auto child : rt::xmlChildren(node)) next.emplace_back(child, path + "/" + child.name());
        }
        level = std::move(next);
    }
    return paths;
}

}  // namespace fuzz
