#pragma once
// A parsed XML document (pugixml). Loading never throws: text that is not well-formed, or a file that
// cannot be read, gives an empty document (ok() false, root() an empty node) and a trace line.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace rt {

class PackageFile;

class XmlDocument {
public:
    XmlDocument();
    // source names the document in the trace ("ConfigSetting.xml").
    static XmlDocument fromText(std::string_view text, std::string_view source = "XML text");
    static XmlDocument fromBytes(const std::vector<std::uint8_t>& bytes,
                                 std::string_view source = "XML data");
    // Reads a packaged file at once (use FileReader to read it on the loop).
    static XmlDocument fromFile(const PackageFile& file);

    bool ok() const { return _ok; }
    // The document element (for ConfigSetting.xml the cs:settings element).
    pugi::xml_node root() const { return _doc->document_element(); }
    pugi::xml_document& document() { return *_doc; }
    const pugi::xml_document& document() const { return *_doc; }

private:
    bool parse(const void* data, std::size_t size, std::string_view source);

    std::unique_ptr<pugi::xml_document> _doc;
    bool _ok = false;
};

}  // namespace rt
