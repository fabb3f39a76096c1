#pragma once
// The packaged settings ("ConfigSetting.xml" at the root of the application directory): cs:property
// elements whose value is looked up by their id.
//
// Besides the asset paths, the file names the addresses of the services the game talks to
// (GAME_SERVICE_HOST, CONFIG_SERVICE_URL, PROBE_URL). The package ships them as "embedded"; start-up
// replaces that by the address of the in-process service with setValue() before any request leaves.
// A value set at run time wins over the file's, also after the file is loaded again, until
// clearValue() takes it back.
//
// Start-up needs the file before it sends the configuration request (whose address is one of its
// entries), so besides the asynchronous load that sends "init" there is loadConfigSettingsNow(),
// which reads and parses the file before it returns.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Event.h"
#include "data/XmlDocument.h"

namespace rt {
class FileReader;
class Loop;
}  // namespace rt

class ConfigSettings {
    // Only getInstance() can name the guard; any other construction (a null guard) throws.
    struct Guard {};

public:
    static inline const std::string INIT = "init";
    static inline const std::string FILE_NAME = "ConfigSetting.xml";

    // Ids of the service addresses. The game web service's host (a host[:port] reached over http,
    // or a base URL with its own scheme); the configuration service's address (https unless it names
    // a scheme); the site whose root the connectivity probe fetches.
    static inline const std::string GAME_SERVICE_HOST = "game_service_url";
    static inline const std::string CONFIG_SERVICE_URL = "config_service_url";
    static inline const std::string PROBE_URL = "connectivity_probe_url";
    // Where profile pictures come from: the social network's picture host and the maker's storage bucket.
    static inline const std::string SOCIAL_GRAPH_URL = "social_graph_url";
    static inline const std::string STORAGE_BUCKET_URL = "storage_bucket_url";
    // The value of an address entry that start-up replaces by the in-process service's URL.
    static inline const std::string EMBEDDED = "embedded";

    static ConfigSettings& getInstance();

    explicit ConfigSettings(const Guard* guard);
    ~ConfigSettings();
    ConfigSettings(const ConfigSettings&) = delete;
    ConfigSettings& operator=(const ConfigSettings&) = delete;

    // Reads the file at url (a path relative to the application directory or "app:/..." text) on the
    // loop; once it has been parsed, isLoaded() is true and "init" (bubbling) is sent. A file that is
    // missing or not well-formed is traced and leaves the settings as they were; no "init" follows.
    void loadConfigSettings(std::string_view url);
    // The same, read and parsed before it returns; no "init" is sent. False when the file is missing
    // or not well-formed (the settings then stay as they were).
    bool loadConfigSettingsNow(std::string_view url);

    bool isLoaded() const { return _isLoaded; }

    // The value of the cs:property whose id is id; the empty text when there is none (also before
    // the file is loaded). A value set with setValue() comes first.
    std::string getValue(std::string_view id) const;
    void setValue(std::string id, std::string value);
    void clearValue(std::string_view id);

    // The settings' own event source ("init").
    template <class T, class E>
    rt::ListenerId addEventListener(const std::string& type, T* owner, void (T::*method)(E&)) {
        return _events.addEventListener(type, owner, method);
    }
    rt::ListenerId addEventListener(const std::string& type, rt::EventDispatcher::Listener fn,
                                    const void* owner = nullptr) {
        return _events.addEventListener(type, std::move(fn), owner);
    }
    template <class T, class E>
    void removeEventListener(const std::string& type, T* owner, void (T::*method)(E&)) {
        _events.removeEventListener(type, owner, method);
    }
    void removeEventListener(rt::ListenerId id) { _events.removeEventListener(id); }
    void removeEventListenersOf(const void* owner) { _events.removeEventListenersOf(owner); }
    void removeEventListeners(const std::string& type = {}) { _events.removeEventListeners(type); }
    bool hasEventListener(const std::string& type) const { return _events.hasEventListener(type); }
    bool dispatchEvent(rt::Event& event) { return _events.dispatchEvent(event); }

private:
    void onFileRead(rt::Event& event);
    void onFileError(rt::Event& event);
    bool adopt(rt::XmlDocument document);

    rt::EventDispatcher _events;
    rt::XmlDocument _document;
    bool _isLoaded = false;
    std::map<std::string, std::string, std::less<>> _overrides;
    std::unique_ptr<rt::FileReader> _reader;
    rt::Loop* _readerLoop = nullptr;
    std::string _readerUrl;
};
