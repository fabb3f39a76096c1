/*
 * Answers text lookups from a table that is read asynchronously. setCurrentLang drops the table
 * and startReading asks the file reader for the new one; onTableRead later parses the bytes,
 * installs the table and announces it, while onTableError only logs. _currentLang is the language
 * wanted and _readingLang the one being read, and a table is installed only when they match. The
 * lookups all go through getText, so the replacing variants also work on its "empty" answer.
 */
#include "utils/TextHandler.h"

#include <stdexcept>
#include <utility>

#include "core/ErrorEvent.h"
#include "core/Loop.h"
#include "data/FileReader.h"
#include "data/Xml.h"
#include "data/XmlDocument.h"
#include "signals/ProxySignals.h"
#include "utils/ErrorHandler.h"

namespace {

constexpr std::string_view kClassName = "TextHandler";

// Tests single bytes against a fixed ASCII set, so the bytes of multi-byte UTF-8 characters never
// match and a non-breaking space stays in the text.
bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string withoutWhiteSpace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (!isWhiteSpace(c)) out.push_back(c);
    }
    return out;
}

std::string trimmed(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isWhiteSpace(text[begin])) ++begin;
    while (end > begin && isWhiteSpace(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

// The element's text content: every text and CDATA piece inside it, in document order. Walked
// without recursion, so that nesting of any depth in the file cannot exhaust the stack.
std::string textContent(pugi::xml_node element) {
    std::string text;
    // The walk steps down into an element that has children; otherwise it climbs until a node has
    // a next sibling, and reaching the starting element ends it. For "a", a nested element holding
    // "c", then "d", the result is "acd".
    pugi::xml_node node = element.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            text += node.value();
        } else if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != element && !node.next_sibling()) node = node.parent();
        if (node == element) break;
        node = node.next_sibling();
    }
    return text;
}

// The text with its first `limit` occurrences of what (not empty) replaced by with.
std::string replaced(std::string_view text, std::string_view what, std::string_view with, size_t limit) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t done = 0; done < limit; ++done) {
        size_t at = text.find(what, from);
        if (at == std::string_view::npos) break;
        out.append(text.substr(from, at - from)).append(with);
        // The search goes on behind the match in the source text, so inserted text is not scanned
        // again: replacing "a" by "aa" in "aba" gives "aabaa".
        from = at + what.size();
    }
    out.append(text.substr(from));
    return out;
}

// The largest size_t, so in practice the loop in replaced ends when no match is left.
constexpr size_t kEvery = static_cast<size_t>(-1);

}  // namespace

TextHandler& TextHandler::getInstance() {
    static const Guard guard;
    static TextHandler instance(&guard);
    return instance;
}

TextHandler::TextHandler(const Guard* guard) {
    if (!guard) {
        throw std::logic_error(
            "Cannot create instance of singleton class TextHandler, use getInstance() instead");
    }
}

TextHandler::~TextHandler() = default;

bool TextHandler::isAcceptableLanguageId(std::string_view id) {
    if (id.empty() || id == "." || id == "..") return false;
    for (char c : id) {
        // A zero byte is refused too, because it would cut the path short wherever it is used as a
        // C string.
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

std::string TextHandler::tablePath(std::string_view languageId) {
    return LANGUAGE_FOLDER + std::string(languageId) + "/" + TABLE_FILE;
}

// True means that the read was started, not that the texts are there; isLoaded() tells that. The
// id is checked before anything changes, so a refused one leaves the present texts in use.
bool TextHandler::setCurrentLang(std::string id) {
    if (!isAcceptableLanguageId(id)) {
        ErrorHandler::log(kClassName, "language id refused: \"" + id + "\"");
        return false;
    }
    _table.reset();
    _currentLang = std::move(id);
    startReading();
    return true;
}

void TextHandler::startReading() {
    // A reader reads on the loop it was made for; tests and restarts may have replaced that loop.
    // Reusing the reader also makes a new read stop the one in progress.
    rt::Loop* loop = rt::Loop::current();
    if (!_reader || _readerLoop != loop) {
        _reader = std::make_unique<rt::FileReader>(loop);
        _readerLoop = loop;
        // Added once per reader, so reusing it for another language does not make the handlers run
        // twice.
        _reader->addEventListener(rt::FileReader::COMPLETE, this, &TextHandler::onTableRead);
        _reader->addEventListener(rt::FileReader::IO_ERROR, this, &TextHandler::onTableError);
    }
    // Set before the load because both handlers take the language from it.
    _readingLang = _currentLang;
    _reader->load(tablePath(_readingLang));
}

void TextHandler::onTableRead(rt::Event&) {
    std::string lang = _readingLang;
    rt::XmlDocument document = rt::XmlDocument::fromBytes(_reader->bytes(), tablePath(lang));
    _reader->close();
    if (lang != _currentLang) return;
    if (!document.ok()) {
        ErrorHandler::log(kClassName, "string table of \"" + lang + "\" could not be parsed");
        return;
    }
    Table table;
    for (pugi::xml_node text : rt::xmlChildren(document.root())) {
        // Ids in the file need to be free of white space: getText strips it from the id asked for
        // but not from these keys, so a key "Match Settlement" would not be found.
        table[rt::xmlAttrText(text, "id")] = trimmed(textContent(text));
    }
    // The table is in place before the signal goes out, so a listener that asks for texts at once
    // gets the new language.
    _table = std::move(table);
    ProxySignals::getInstance().onChangeLanguage();
}

void TextHandler::onTableError(rt::Event& event) {
    const auto* error = dynamic_cast<const rt::ErrorEvent*>(&event);
    ErrorHandler::log(kClassName, "string table of \"" + _readingLang +
                                      "\" could not be read: " + (error ? error->text() : event.type()));
}

std::string TextHandler::getText(std::string_view id) const {
    if (id.empty()) return std::string(id);
    if (!_table) return EMPTY_TEXT;
    auto it = _table->find(withoutWhiteSpace(id));
    return it == _table->end() ? EMPTY_TEXT : it->second;
}

std::string TextHandler::getTextWithNewLine(std::string_view id) const {
    // Two passes because the search is case-sensitive; a mixed "{Xxx}" stays as it is.
    return replaced(replaced(getText(id), "{xxx}", "\n", kEvery), "{XXX}", "\n", kEvery);
}

std::string TextHandler::getTextAndReplace(std::string_view id, std::string_view replace,
                                           std::string_view replaceWith) const {
    std::string text = getText(id);
    // An empty search text matches at position 0, so without this return replaceWith would be put
    // in front of the text.
    if (replace.empty()) return text;
    return replaced(text, replace, replaceWith, 1);
}

// The language in force stays and a read in progress is not stopped, so its table can still be
// installed afterwards.
void TextHandler::cleanUp() {
    _table.reset();
}
