/*
 * Looks settings up by id in a parsed XML document, with values set at run time kept in a separate
 * map that is consulted first. Both ways of loading end in adopt(), which replaces the document
 * only when the new one parsed, so a failed load keeps the previous settings. The asynchronous way
 * goes through a file reader whose handlers finish the work later and, on success, dispatch INIT.
 */
#include "app/ConfigSettings.h"

#include <stdexcept>
#include <utility>

#include "core/ErrorEvent.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "data/FileReader.h"
#include "data/PackageFile.h"
#include "data/Xml.h"

namespace {
const std::string kProperty = "cs:property";
}

ConfigSettings& ConfigSettings::getInstance() {
    static const Guard guard;
    static ConfigSettings instance(&guard);
    return instance;
}

ConfigSettings::ConfigSettings(const Guard* guard) {
    if (!guard) {
        throw std::logic_error(
            "Cannot create instance of singleton class ConfigSettings, use getInstance() instead");
    }
}

ConfigSettings::~ConfigSettings() = default;

void ConfigSettings::loadConfigSettings(std::string_view url) {
    // A reader reads on the loop it was made for; tests and restarts may have replaced that loop.
    rt::Loop* loop = rt::Loop::current();
    if (!_reader || _readerLoop != loop) {
        _reader = std::make_unique<rt::FileReader>(loop);
        _readerLoop = loop;
        // Listeners are added once per reader, not per load, so repeated loads on the same loop
        // still run each handler once per completion.
        _reader->addEventListener(rt::FileReader::COMPLETE, this, &ConfigSettings::onFileRead);
        _reader->addEventListener(rt::FileReader::IO_ERROR, this, &ConfigSettings::onFileError);
    }
    _readerUrl = std::string(url);
    _reader->load(url);
}

bool ConfigSettings::loadConfigSettingsNow(std::string_view url) {
    return adopt(rt::XmlDocument::fromFile(rt::PackageFile(url)));
}

void ConfigSettings::onFileRead(rt::Event&) {
    if (!adopt(rt::XmlDocument::fromBytes(_reader->bytes(), _readerUrl))) return;
    rt::Event init(INIT, true);
    _events.dispatchEvent(init);
}

void ConfigSettings::onFileError(rt::Event& event) {
    const auto* error = dynamic_cast<const rt::ErrorEvent*>(&event);
    rt::trace(
        "ConfigSettings: " + _readerUrl + " could not be read: " + (error ? error->text() : event.type()),
        rt::TraceLevel::Error);
}

bool ConfigSettings::adopt(rt::XmlDocument document) {
    // Checked before the move, so a document that failed to parse never displaces the one in use.
    if (!document.ok()) return false;
    _document = std::move(document);
    _isLoaded = true;
    return true;
}

std::string ConfigSettings::getValue(std::string_view id) const {
    // Overrides are consulted before the loaded flag, so a value set before any file is read is
    // already returned.
    if (auto it = _overrides.find(id); it != _overrides.end()) return it->second;
    if (!_isLoaded) return {};
    return rt::xmlAttrText(rt::xmlChildWithAttribute(_document.root(), kProperty, "id", id), "value");
}

void ConfigSettings::setValue(std::string id, std::string value) {
    _overrides[std::move(id)] = std::move(value);
}

void ConfigSettings::clearValue(std::string_view id) {
    if (auto it = _overrides.find(id); it != _overrides.end()) _overrides.erase(it);
}
