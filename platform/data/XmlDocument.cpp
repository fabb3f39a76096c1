/*
 * Loads XML from text, bytes or a packaged file into a pugixml document owned by the object. The
 * three factories all end in parse, the one place that sets the success flag; a file that cannot
 * be opened leaves the document as constructed, empty and not ok.
 */
#include "data/XmlDocument.h"

#include <fstream>
#include <iterator>

#include "core/Trace.h"
#include "data/PackageFile.h"

namespace rt {

// The document lives on the heap, so nodes taken from it stay valid when the XmlDocument is moved.
XmlDocument::XmlDocument() : _doc(std::make_unique<pugi::xml_document>()) {}

bool XmlDocument::parse(const void* data, std::size_t size, std::string_view source) {
    pugi::xml_parse_result result = _doc->load_buffer(data, size, pugi::parse_default, pugi::encoding_auto);
    if (result && _doc->document_element()) {
        _ok = true;
        return true;
    }
    // pugixml keeps the part of the tree built before an error; the reset drops it, so root() is
    // empty whenever ok() is false.
    _doc->reset();
    _ok = false;
    std::string why = result ? "no document element" : result.description();
    trace("XML could not be parsed: " + std::string(source) + ": " + why + " at offset " +
              std::to_string(result.offset),
          TraceLevel::Warning);
    return false;
}

XmlDocument XmlDocument::fromText(std::string_view text, std::string_view source) {
    XmlDocument doc;
    doc.parse(text.data(), text.size(), source);
    return doc;
}

XmlDocument XmlDocument::fromBytes(const std::vector<std::uint8_t>& bytes, std::string_view source) {
    XmlDocument doc;
    doc.parse(bytes.data(), bytes.size(), source);
    return doc;
}

XmlDocument XmlDocument::fromFile(const PackageFile& file) {
    XmlDocument doc;
    std::ifstream in(file.nativePath(), std::ios::binary);
    if (file.isRefused() || !in) {
        trace("XML could not be read: " + file.url(), TraceLevel::Warning);
        return doc;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        trace("XML could not be read: " + file.url(), TraceLevel::Warning);
        return doc;
    }
    doc.parse(bytes.data(), bytes.size(), file.url());
    return doc;
}

}  // namespace rt
