/*
 * Reads the packaged language list through an asynchronous file reader and answers lookups from
 * the parsed entries. load() starts a read, and onListRead() or onListError() ends it; only a
 * successful parse replaces the entries. The lookups are linear searches or go through at(), which
 * holds the one bounds check.
 */
#include "utils/LanguageUtils.h"

#include "core/ErrorEvent.h"
#include "data/FileReader.h"
#include "data/Xml.h"
#include "data/XmlDocument.h"
#include "utils/ErrorHandler.h"
#include "utils/TextHandler.h"

namespace {
constexpr std::string_view kClassName = "LanguageUtils";
}

LanguageUtils& LanguageUtils::getInstance() {
    static LanguageUtils instance;
    return instance;
}

LanguageUtils::LanguageUtils() {
    load();
}

// Defined here because the header only forward-declares FileReader, and destroying the unique_ptr
// needs the complete type.
LanguageUtils::~LanguageUtils() = default;

void LanguageUtils::load() {
    // A fresh reader per read: it attaches to the loop that is current now.
    _reader = std::make_unique<rt::FileReader>();
    // Both listeners are attached before load(), so neither outcome can be missed.
    _reader->addEventListener(rt::FileReader::COMPLETE, this, &LanguageUtils::onListRead);
    _reader->addEventListener(rt::FileReader::IO_ERROR, this, &LanguageUtils::onListError);
    _reader->load(LIST_FILE);
}

void LanguageUtils::onListRead(rt::Event&) {
    rt::XmlDocument document = rt::XmlDocument::fromBytes(_reader->bytes(), LIST_FILE);
    _reader->close();
    if (!document.ok()) {
        ErrorHandler::log(kClassName, LIST_FILE + " could not be parsed");
        return;
    }
    // Built aside and moved in only when complete. A failed parse returns earlier, leaving the
    // previous entries and the loaded flag as they were.
    std::vector<LanguageInfo> languages;
    for (pugi::xml_node language : rt::xmlChildren(document.root(), "language")) {
        languages.push_back({rt::xmlAttrText(language, "id"), rt::xmlAttrText(language, "name"),
                             rt::xmlAttrText(language, "font")});
    }
    _languages = std::move(languages);
    _loaded = true;
}

void LanguageUtils::onListError(rt::Event& event) {
    const auto* error = dynamic_cast<const rt::ErrorEvent*>(&event);
    ErrorHandler::log(kClassName,
                      LIST_FILE + " could not be read: " + (error ? error->text() : event.type()));
}

// Accepts any int: -1 from a failed name search gives null, as does an index equal to count().
const LanguageInfo* LanguageUtils::at(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return &_languages[static_cast<size_t>(index)];
}

std::optional<std::string> LanguageUtils::getFont(std::string_view id) const {
    for (const auto& language : _languages) {
        if (language.id == id) return language.font;
    }
    return std::nullopt;
}

std::optional<std::string> LanguageUtils::getIdFromIndex(int index) const {
    const LanguageInfo* language = at(index);
    if (!language) return std::nullopt;
    return language->id;
}

std::optional<std::string> LanguageUtils::getNameFromIndex(int index) const {
    const LanguageInfo* language = at(index);
    if (!language) return std::nullopt;
    return language->name;
}

// Compares with the raw name from the list, not with the text that languages() returns for it.
int LanguageUtils::getIndexOfName(std::string_view name) const {
    for (int i = 0; i < count(); ++i) {
        if (_languages[static_cast<size_t>(i)].name == name) return i;
    }
    return -1;
}

// An unknown name becomes index -1, then null from at(), then the default id, which is returned
// even while the list is empty.
std::string LanguageUtils::getIdOfName(std::string_view name) const {
    const LanguageInfo* language = at(getIndexOfName(name));
    return language ? language->id : DEFAULT_LANGUAGE_ID;
}

std::vector<std::string> LanguageUtils::languages() const {
    std::vector<std::string> names;
    names.reserve(_languages.size());
    for (const auto& language : _languages)
        names.push_back(TextHandler::getInstance().getText(language.name));
    return names;
}
