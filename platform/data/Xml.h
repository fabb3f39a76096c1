#pragma once
// Thin helpers over pugixml nodes for the game's data files. An empty node (missing element) is safe
// to pass to every helper.
//
// Element names are qualified names as written in the document ("cs:property"): lookups compare the
// whole name, prefix included. xmlLocalName / xmlNamespaceUri split and resolve it when the namespace
// itself matters.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace rt {

// The first child element of that qualified name, or an empty node.
pugi::xml_node xmlChild(pugi::xml_node node, std::string_view name);
// Every child element of that name, in document order (every child element when name is empty).
std::vector<pugi::xml_node> xmlChildren(pugi::xml_node node, std::string_view name = {});
// The first child element of that name whose attribute equals value (a cs:property by its id).
pugi::xml_node xmlChildWithAttribute(pugi::xml_node node, std::string_view name, std::string_view attribute,
                                     std::string_view value);

// Follows a path of element names, each step the first child of that name: "game/tableInfo/seat".
// An empty node when a step is missing.
pugi::xml_node xmlPath(pugi::xml_node node, std::string_view path);
// Every element the path reaches, through every matching element at each step, in document order.
std::vector<pugi::xml_node> xmlPathAll(pugi::xml_node node, std::string_view path);

// The attribute's text; empty when the element or the attribute is absent.
std::string xmlAttrText(pugi::xml_node node, std::string_view attribute);
// The attribute as a number; 0 when the element or attribute is absent or its text is not a number.
double xmlAttrNumber(pugi::xml_node node, std::string_view attribute);
// The attribute as a whole number (a fraction is cut toward 0); 0 as xmlAttrNumber.
long long xmlAttrInt(pugi::xml_node node, std::string_view attribute);
// The attribute's text, or nullopt when it is absent (to tell absent from empty).
std::optional<std::string> xmlAttr(pugi::xml_node node, std::string_view attribute);
// The element's text content (its first text or CDATA child); empty when there is none.
std::string xmlText(pugi::xml_node node);
// The element's text as a number; 0 when absent or not a number.
double xmlNumber(pugi::xml_node node);

// "property" of "cs:property".
std::string xmlLocalName(pugi::xml_node node);
// "cs" of "cs:property"; empty without a prefix.
std::string xmlPrefix(pugi::xml_node node);
// The namespace URI the element's prefix (or the default namespace) is bound to on it or an
// ancestor; empty when unbound.
std::string xmlNamespaceUri(pugi::xml_node node);

}  // namespace rt
