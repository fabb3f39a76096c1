#pragma once
// Texts by id from the string table of the language in force. The table of language <id> is the
// file assets/language/<id>/strings.xml: every child element of its root is one text, keyed by its
// id attribute exactly as written (a later one replaces an earlier one), its content trimmed at both
// ends (CDATA read as plain text).
//
// Setting the language drops the table and reads the new one on the loop; until it has loaded, and
// for good when it cannot be read or parsed, every lookup answers "empty". Only the read of the
// language in force installs a table, and each installed table is announced by ProxySignals'
// language-changed signal.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rt {
class Event;
class FileReader;
class Loop;
}  // namespace rt

class TextHandler {
    // Only getInstance() can name the guard; any other construction (a null guard) throws.
    struct Guard {};

public:
    // The answer for an id the table lacks, and for every id while no table is loaded.
    static inline const std::string EMPTY_TEXT = "empty";
    static inline const std::string LANGUAGE_FOLDER = "assets/language/";
    static inline const std::string TABLE_FILE = "strings.xml";

    static TextHandler& getInstance();

    explicit TextHandler(const Guard* guard);
    ~TextHandler();
    TextHandler(const TextHandler&) = delete;
    TextHandler& operator=(const TextHandler&) = delete;

    const std::string& currentLang() const { return _currentLang; }
    // Drops the table, makes id the language in force and starts reading its table. An id that would
    // name a file outside its own folder of the language folder (empty, ".", "..", or holding a path
    // separator) is refused with a trace line: nothing changes and false is returned.
    bool setCurrentLang(std::string id);

    // The text of id with every white-space character taken out of it ("Match Settlement" finds
    // "MatchSettlement"); an empty id is returned as it is; "empty" when there is no such text.
    std::string getText(std::string_view id) const;
    // getText with every "{xxx}" and "{XXX}" turned into a line break.
    std::string getTextWithNewLine(std::string_view id) const;
    // getText with the first occurrence of replace (when it is not empty) replaced by replaceWith.
    std::string getTextAndReplace(std::string_view id, std::string_view replace,
                                  std::string_view replaceWith) const;

    // Drops the table.
    void cleanUp();
    bool isLoaded() const { return _table.has_value(); }

    static bool isAcceptableLanguageId(std::string_view id);
    static std::string tablePath(std::string_view languageId);

private:
    using Table = std::map<std::string, std::string, std::less<>>;

    void startReading();
    void onTableRead(rt::Event& event);
    void onTableError(rt::Event& event);

    std::string _currentLang;
    std::optional<Table> _table;
    std::unique_ptr<rt::FileReader> _reader;
    rt::Loop* _readerLoop = nullptr;
    // The language whose table the reader is reading.
    std::string _readingLang;
};
