#pragma once
// The packaged language list assets/language/langs.xml: one `language` element (id, name, font) per
// language under the root. Read on the loop when the object is made; until then, and for good when
// the file cannot be read, every lookup gives its answer for a language that is not there.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utils/LanguageInfo.h"

namespace rt {
class Event;
class FileReader;
}  // namespace rt

class LanguageUtils {
public:
    static inline const std::string LIST_FILE = "assets/language/langs.xml";
    // The id looked up when no language has a given name.
    static inline const std::string DEFAULT_LANGUAGE_ID = "eng";
    // Kept for older screens; nothing reads it.
    static inline const std::string CurrentLanguage = "eng";

    // The one list, made (and read) on the first call.
    static LanguageUtils& getInstance();

    // Starts reading the list.
    LanguageUtils();
    ~LanguageUtils();
    LanguageUtils(const LanguageUtils&) = delete;
    LanguageUtils& operator=(const LanguageUtils&) = delete;

    // Reads the list again (the entries of the earlier read stay until the new one has been parsed).
    void load();
    bool isLoaded() const { return _loaded; }
    int count() const { return static_cast<int>(_languages.size()); }
    const std::vector<LanguageInfo>& records() const { return _languages; }

    // The font family of the first language with that id.
    std::optional<std::string> getFont(std::string_view id) const;
    // The id or name of the language at a 0-based index.
    std::optional<std::string> getIdFromIndex(int index) const;
    std::optional<std::string> getNameFromIndex(int index) const;
    // The 0-based index of the first language with that name; -1 when none.
    int getIndexOfName(std::string_view name) const;
    // The id of the first language with that name; "eng" when none.
    std::string getIdOfName(std::string_view name) const;
    // The picker's entries, made afresh on every call: the text of each language's name (the names
    // serve as text ids), in list order.
    std::vector<std::string> languages() const;

private:
    void onListRead(rt::Event& event);
    void onListError(rt::Event& event);
    const LanguageInfo* at(int index) const;

    std::vector<LanguageInfo> _languages;
    bool _loaded = false;
    std::unique_ptr<rt::FileReader> _reader;
};
