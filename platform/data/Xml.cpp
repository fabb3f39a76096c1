/*
 * Looks up elements and attributes in a pugixml tree by exact name and reads them as text or
 * numbers. The path functions split the path and descend one level per step using the child
 * lookups, while the attribute readers share one search. A miss produces an empty node or
 * attribute, which pugixml answers with empty text, so calls can be chained without checks in
 * between.
 */
#include "data/Xml.h"

#include "core/NumberText.h"

namespace rt {
namespace {

// The type test matters because processing instructions have names too. Comparing views means that
// name need not be zero-terminated, as a segment cut from a path is not.
bool hasName(pugi::xml_node node, std::string_view name) {
    return node.type() == pugi::node_element && std::string_view(node.name()) == name;
}

// Empty segments are dropped: "game//seat/" gives "game" and "seat", and an empty path gives no
// steps. The views point into path, which has to outlive them.
std::vector<std::string_view> steps(std::string_view path) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) out.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

pugi::xml_attribute attributeOf(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (std::string_view(a.name()) == name) return a;
    }
    return {};
}

// XML's own white space around a number; other control characters make the text no number.
constexpr std::string_view kXmlBlanks = " \t\r\n";

}  // namespace

pugi::xml_node xmlChild(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (hasName(c, name)) return c;
    }
    return {};
}

std::vector<pugi::xml_node> xmlChildren(pugi::xml_node node, std::string_view name) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && (name.empty() || hasName(c, name))) out.push_back(c);
    }
    return out;
}

pugi::xml_node xmlChildWithAttribute(pugi::xml_node node, std::string_view name, std::string_view attribute,
                                     std::string_view value) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (!hasName(c, name)) continue;
        // The attribute has to be present: an absent one also reads as "", and would otherwise
        // match an empty value.
        pugi::xml_attribute a = attributeOf(c, attribute);
        if (a && std::string_view(a.value()) == value) return c;
    }
    return {};
}

pugi::xml_node xmlPath(pugi::xml_node node, std::string_view path) {
    for (auto step : steps(path)) {
        node = xmlChild(node, step);
        if (!node) return {};
    }
    return node;
}

std::vector<pugi::xml_node> xmlPathAll(pugi::xml_node node, std::string_view path) {
    std::vector<pugi::xml_node> level;
    if (node) level.push_back(node);
    for (auto step : steps(path)) {
        std::vector<pugi::xml_node> next;
        for (auto n : level) {
            // A step is never empty, so the match-everything case of xmlChildren does not arise
            // here. Appending parent by parent keeps document order, and no element appears twice
            // since each has one parent.
            for (auto c : xmlChildren(n, step)) next.push_back(c);
        }
        level = std::move(next);
    }
    return level;
}

std::optional<std::string> xmlAttr(pugi::xml_node node, std::string_view attribute) {
    pugi::xml_attribute a = attributeOf(node, attribute);
    if (!a) return std::nullopt;
    return std::string(a.value());
}

std::string xmlAttrText(pugi::xml_node node, std::string_view attribute) {
    return std::string(attributeOf(node, attribute).value());
}

double xmlAttrNumber(pugi::xml_node node, std::string_view attribute) {
    pugi::xml_attribute a = attributeOf(node, attribute);
    if (!a) return 0;
    return parseNumber(a.value(), kXmlBlanks).value_or(0);
}

long long xmlAttrInt(pugi::xml_node node, std::string_view attribute) {
    double d = xmlAttrNumber(node, attribute);
    // Converting a double outside the range of long long is undefined, and that range ends near
    // 9.22e18. Anything from 9.2e18 up in size therefore gives 0, while -3.7 becomes -3.
    if (d >= 9.2e18 || d <= -9.2e18) return 0;
    return static_cast<long long>(d);
}

std::string xmlText(pugi::xml_node node) {
    return std::string(node.text().get());
}

double xmlNumber(pugi::xml_node node) {
    return parseNumber(node.text().get(), kXmlBlanks).value_or(0);
}

std::string xmlLocalName(pugi::xml_node node) {
    std::string_view name = node.name();
    size_t colon = name.find(':');
    return std::string(colon == std::string_view::npos ? name : name.substr(colon + 1));
}

std::string xmlPrefix(pugi::xml_node node) {
    std::string_view name = node.name();
    size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string() : std::string(name.substr(0, colon));
}

// Searches from the element outward, so the nearest declaration wins: "cs:property" looks for
// "xmlns:cs", "property" for "xmlns". An empty xmlns="" also ends the search and returns empty
// text. The walk stops at the document node, which is not an element.
std::string xmlNamespaceUri(pugi::xml_node node) {
    std::string prefix = xmlPrefix(node);
    std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) {
        pugi::xml_attribute a = attributeOf(n, attribute);
        if (a) return a.value();
    }
    return {};
}

}  // namespace rt
