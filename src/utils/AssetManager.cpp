/*
 * Loads queued picture, compressed-texture, sound and XML files one at a time on the display
 * engine's event loop and keeps the results in registries by name. enqueue() fills the queue;
 * loadQueue() then repeats a cycle of timer tick, file read, processing and progress report until
 * the queue is empty. XML documents are set aside during the cycle and processed at its end, when
 * the pictures they refer to have been registered. Event steps pass through handle(), which turns
 * an exception into a stopped load, while a failed read or an undecodable picture or sound is
 * logged and passed over. Call init() before enqueue(), since it empties the queue and the
 * registries.
 */
#include "utils/AssetManager.h"

#include <algorithm>
#include <regex>
#include <stdexcept>
#include <utility>

#include "audio/SoundManager.h"
#include "core/ErrorEvent.h"
#include "core/Guard.h"
#include "core/Loop.h"
#include "core/Timer.h"
#include "core/Trace.h"
#include "data/FileReader.h"
#include "data/ProgressEvent.h"
#include "data/Xml.h"
#include "data/XmlDocument.h"
#include "display/AtfFile.h"
#include "display/BitmapFont.h"
#include "display/DisplayRoot.h"
#include "display/FontRegistry.h"
#include "display/Image.h"
#include "display/Texture.h"
#include "display/TextureAtlas.h"

namespace {

constexpr std::string_view kLogPrefix = "[AssetManager] ";
constexpr std::string_view kQueueTrace = "--------------------------------URl";
// Each queued item's next one starts this long after it has finished, so frames go on between items.
constexpr double kNextItemDelayMs = 1;
// The share of an item's step that its read may report; the rest waits for the item to be processed.
constexpr double kReadShare = 0.99;

// A text shorter than the prefix yields a shorter piece and so no match; an empty prefix matches
// any text.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that holds the searched text
    // is not replaced again. The searched text must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The text after the URL's last dot, in lower case.
std::string kindOf(const std::string& url) {
    // "ui/Hero.PNG" gives "png". Without a dot the kind is empty, and processItem() ignores such
    // an item.
    size_t dot = url.rfind('.');
    std::string kind = dot == std::string::npos ? std::string() : url.substr(dot + 1);
    std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::tolower(c); });
    return kind;
}

}  // namespace

// A document that waits for the end of the load. The parsed form serves to choose the handler and
// read attributes; the raw text is what the atlas and font readers take.
struct AssetManager::XmlItem {
    std::string url;
    std::string text;
    rt::XmlDocument document;

    std::string rootName() const { return document.root().name(); }
};

// The state of one load. The timer and reader listeners hold its raw address, and it owns both, so
// they go when it goes. It stays in _load after the load has ended, until the next loadQueue()
// replaces it.
struct AssetManager::Load {
    ProgressCallback onProgress;
    StopCallback onStop;
    // The file being read or processed, named when the load stops on it.
    std::string file;
    // The queue's length when the load began, against which progress is measured.
    size_t total = 0;
    // The progress reached by finished items, from 0 to 1; the item being read adds its share on
    // top.
    double step = 0;
    // False once the load has finished or stopped; handle() then drops events that still arrive.
    bool running = true;
    // Already taken off the queue, so its name and URL are kept here until the read completes.
    QueueEntry current;
    std::vector<XmlItem> documents;
    std::unique_ptr<rt::Timer> timer;
    std::unique_ptr<rt::FileReader> reader;
};

AssetManager::AssetManager() = default;

// Defined here because Load is complete only in this file, and destroying _load needs the complete
// type.
AssetManager::~AssetManager() = default;

const std::vector<std::string>& AssetManager::supportedExtensions() {
    static const std::vector<std::string> extensions{"png", "jpg", "jpeg", "atf", "mp3", "xml", "fnt"};
    return extensions;
}

// The comparison is exact, so the extension must come in lower case and without its dot.
bool AssetManager::isSupported(const std::string& extension) {
    const auto& all = supportedExtensions();
    return std::find(all.begin(), all.end(), extension) != all.end();
}

// The registry key of a file: folders and extension are cut off and "%20" becomes a space, so
// "ui/big%20card.png" gives "big card". The name ends at the first character that is not a word
// character, space or hyphen: "card.v2.png" gives "card". No match gives an empty name.
std::string AssetManager::getName(std::string_view url) {
    static const std::regex pattern(R"((.*[\\/])?([\w\s\-]+)(\.\w{1,4})?)");
    std::string text = replaceAll(std::string(url), "%20", " ");
    std::smatch match;
    if (!std::regex_search(text, match, pattern)) return {};
    return match[2].str();
}

void AssetManager::log(std::string_view message) const {
    if (!_verbose) return;
    std::string line(kLogPrefix);
    line += message;
    rt::trace(line);
}

// --- set-up --------------------------------------------------------------------------------------

void AssetManager::init(double scaleFactor, bool useMipmaps) {
    // Stopped first, so that no late read puts an asset into the emptied registries. The empty
    // error keeps the stop callback from being called.
    if (_load) stopLoad(*_load, {});
    _verbose = false;
    auto* root = rt::DisplayRoot::current();
    // Zero or a negative factor means the display's own content scale, or 1 when there is no
    // display root yet.
    _scaleFactor = scaleFactor > 0 ? scaleFactor : (root ? root->contentScaleFactor() : 1.0);
    _useMipMaps = useMipmaps;
    _queue.clear();
    // This drops the manager's references without disposing the textures; dispose() is the call
    // for that.
    _textures.clear();
    _atlases.clear();
    _sounds.clear();
}

// --- the queue -----------------------------------------------------------------------------------

void AssetManager::enqueue(const std::vector<rt::PackageFile>& entries) {
    for (const auto& entry : entries) enqueue(entry);
}

void AssetManager::enqueue(const rt::PackageFile& entry) {
    rt::trace(std::string(kQueueTrace) + entry.url());
    if (!entry.exists()) {
        log("File or directory not found: '" + entry.url() + "'");
        return;
    }
    // A hidden directory is left out together with its contents, because this check comes before
    // the descent.
    if (entry.isHidden()) return;
    if (entry.isDirectory()) {
        // Goes back through the list overload, so nested directories are walked to any depth.
        enqueue(entry.getDirectoryListing());
        return;
    }
    if (!isSupported(entry.extension())) {
        log("Ignoring unsupported file '" + entry.name() + "'");
        return;
    }
    QueueEntry queued{getName(entry.url()), entry.url()};
    log("Enqueuing '" + queued.name + "'");
    _queue.push_back(std::move(queued));
}

// --- loading -------------------------------------------------------------------------------------

bool AssetManager::engineReady() {
    auto* root = rt::DisplayRoot::current();
    return root && root->contextCount() > 0;
}

bool AssetManager::isLoading() const {
    return _load && _load->running;
}

// Both refusals below are thrown to the caller; errors after the start reach the stop callback
// instead. With an empty queue the load finishes inside this call and reports 1 before it returns.
void AssetManager::loadQueue(ProgressCallback onProgress, StopCallback onStop) {
    if (!engineReady()) {
        throw std::logic_error(
            "The display engine must have a rendering context before textures can be loaded");
    }
    if (isLoading()) throw std::logic_error("An asset load is already running");
    // The root cannot be null here, as engineReady() has just checked it.
    rt::Loop& loop = rt::DisplayRoot::current()->loop();
    _lastLoadError = {};
    _load = std::make_unique<Load>();
    Load* load = _load.get();
    load->onProgress = std::move(onProgress);
    load->onStop = std::move(onStop);
    load->total = _queue.size();
    load->timer = std::make_unique<rt::Timer>(kNextItemDelayMs, 1, &loop);
    load->reader = std::make_unique<rt::FileReader>(&loop);
    connect(load);
    // The first resume() starts the timer rather than reading at once, and goes through handle()
    // so that an error in it also stops the load.
    handle(load, [&] { resume(*load); });
}

// Each listener checks in through handle() with the load it was made for, so an event of a
// replaced load has no effect.
void AssetManager::connect(Load* load) {
    load->timer->addEventListener(rt::Timer::TIMER,
                                  [this, load](rt::Event&) { handle(load, [&] { loadNext(*load); }); });
    load->reader->addEventListener(rt::FileReader::PROGRESS, [this, load](rt::Event& e) {
        auto* progress = dynamic_cast<rt::ProgressEvent*>(&e);
        if (!progress) return;
        handle(load, [&] { onItemProgress(*load, progress->bytesLoaded(), progress->bytesTotal()); });
    });
    load->reader->addEventListener(rt::FileReader::COMPLETE,
                                   [this, load](rt::Event&) { handle(load, [&] { onItemRead(*load); }); });
    load->reader->addEventListener(rt::FileReader::IO_ERROR, [this, load](rt::Event& e) {
        auto* error = dynamic_cast<rt::ErrorEvent*>(&e);
        std::string text = error ? error->text() : std::string("read failed");
        handle(load, [&] { onItemIoError(*load, text); });
    });
}

// Runs one step of a load if that load is still the current, running one. An exception from the
// step ends the load, with its message as the error.
void AssetManager::handle(Load* load, const std::function<void()>& step) {
    if (_load.get() != load || !load->running) return;
    std::string error;
    try {
        step();
        return;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    // The step may have ended with the progress callback starting the next load.
    if (_load.get() == load) stopLoad(*load, error);
}

// Ends the load early and leaves unread items in the queue, so a later loadQueue() goes on with
// them. An empty error means a silent stop: nothing is recorded, traced or called back.
void AssetManager::stopLoad(Load& load, const std::string& error) {
    load.running = false;
    load.timer->stop();
    load.reader->close();
    if (error.empty()) return;
    _lastLoadError = {load.file, error};
    rt::trace(
        "AssetManager: load stopped: " + error + (load.file.empty() ? "" : " -- in '" + load.file + "'"),
        rt::TraceLevel::Warning);
    // A copy: the callback may start the next load, which replaces this one.
    StopCallback callback = load.onStop;
    if (!callback) return;
    const LoadError stopped = _lastLoadError;
    rt::guarded("asset load stop", [&] { callback(stopped); });
}

// Moves on after an item, or finishes when none is left. With 4 items at the start and 3
// remaining, the step is 1 - 3/4 = 0.25.
void AssetManager::resume(Load& load) {
    const size_t remaining = _queue.size();
    load.step =
        load.total == 0 ? 1.0 : 1.0 - static_cast<double>(remaining) / static_cast<double>(load.total);
    if (remaining > 0) {
        // One timer serves all items of the load, so it is set back before each start.
        load.timer->reset();
        load.timer->start();
    } else {
        // If a document throws, the lines below are skipped: handle() stops the load and a
        // progress of 1 is not reported.
        processXmlDocuments(load);
        // Cleared before the report, so that the callback for 1 may itself call loadQueue().
        load.running = false;
    }
    // The report comes last because its callback may stop or replace the load; the timer is
    // already started by then, so a stop can still halt it, and load is not touched afterwards.
    report(load, load.step);
}

void AssetManager::report(Load& load, double value) {
    // A copy: the callback may start the next load, which replaces this one.
    ProgressCallback callback = load.onProgress;
    if (!callback) return;
    rt::guarded("asset load progress", [&] { callback(value); });
}

void AssetManager::loadNext(Load& load) {
    // purge() may have emptied the queue since the timer was started; resume() then finishes the
    // load.
    if (_queue.empty()) return resume(load);
    // Items are taken from the back, so the file enqueued last is read first. The item is gone
    // from the queue before its read, so a failing file is not tried again.
    load.current = std::move(_queue.back());
    _queue.pop_back();
    load.file = load.current.asset;
    load.reader->load(rt::PackageFile(load.current.asset));
}

void AssetManager::onItemProgress(Load& load, std::uint64_t bytesLoaded, std::uint64_t bytesTotal) {
    // A read whose size is unknown says nothing about how far it has got.
    if (bytesTotal == 0) return;
    // Capped, so a read that delivers more than its stated size cannot run into the next item's
    // share.
    double read = std::min(1.0, static_cast<double>(bytesLoaded) / static_cast<double>(bytesTotal));
    double share = load.total == 0 ? 0.0 : 1.0 / static_cast<double>(load.total);
    // With 4 items, a step of 0.25 and a half-read file, this is 0.25 + 0.25 * 0.5 * 0.99 =
    // 0.37375.
    report(load, load.step + share * read * kReadShare);
}

void AssetManager::onItemRead(Load& load) {
    processItem(load, load.current, load.reader->takeBytes());
    resume(load);
}

void AssetManager::onItemIoError(Load& load, const std::string& text) {
    // A file that cannot be read does not stop the load; it counts as done.
    log("IO error: " + text);
    resume(load);
}

// --- one item ------------------------------------------------------------------------------------

void AssetManager::processItem(Load& load, const QueueEntry& item, std::vector<std::uint8_t> bytes) {
    const std::string kind = kindOf(item.asset);
    if (kind == "png" || kind == "jpg" || kind == "jpeg") return processPicture(item, bytes);
    if (kind == "mp3") return processSound(item, std::move(bytes));
    if (kind == "atf") return processCompressedTexture(item, bytes);
    if (kind != "xml" && kind != "fnt") return;
    XmlItem xml{item.asset, std::string(bytes.begin(), bytes.end()),
                rt::XmlDocument::fromBytes(bytes, item.asset)};
    // Checked now, so a broken document stops the load at once, while load.file still names it.
    if (!xml.document.ok()) throw std::runtime_error("XML document is not well-formed: " + item.asset);
    load.documents.push_back(std::move(xml));
}

// A picture that cannot be decoded is logged and the load goes on, unlike a compressed texture,
// whose failure throws and stops it.
void AssetManager::processPicture(const QueueEntry& item, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    auto texture = rt::Texture::fromBytes(bytes, _scaleFactor, _useMipMaps, &error);
    if (!texture) {
        log("IO error: cannot decode the picture '" + item.asset + "': " + error);
        return;
    }
    addTexture(item.name, std::move(texture));
}

void AssetManager::processCompressedTexture(const QueueEntry& item, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    auto image = rt::AtfFile::decode(bytes, &error);
    if (!image) throw std::runtime_error("Compressed texture not readable: " + item.asset + ": " + error);
    auto texture = rt::Texture::fromRgba(image->width, image->height, image->rgba, _scaleFactor, _useMipMaps);
    if (!texture) throw std::runtime_error("Compressed texture not made: " + item.asset);
    addTexture(item.name, std::move(texture));
}

void AssetManager::processSound(const QueueEntry& item, std::vector<std::uint8_t> bytes) {
    // Checked before the sound manager sees the bytes: registering them would replace the first sound.
    if (_sounds.count(item.name)) return addSound(item.name, nullptr);
    if (!_soundManager) {
        log("IO error: no sound output to decode '" + item.asset + "'");
        return;
    }
    auto registration = _soundManager->registerSound(item.name, bytes);
    if (!registration) {
        log("IO error: " + registration.error());
        return;
    }
    // Asked after the registration, because the sound manager looks the length up by the
    // registered name.
    auto length = _soundManager->soundLengthMs(item.name);
    addSound(item.name, std::make_shared<SoundAsset>(item.name, std::move(bytes), length));
}

// --- XML documents -------------------------------------------------------------------------------

void AssetManager::processXmlDocuments(Load& load) {
    // Atlases first, so that a font's page may be a region of an atlas of the same load.
    std::stable_partition(load.documents.begin(), load.documents.end(),
                          [](const XmlItem& item) { return item.rootName() == "TextureAtlas"; });
    // Moved out first, so the load holds no documents even if one of them throws below.
    auto documents = std::move(load.documents);
    load.documents.clear();
    for (const auto& item : documents) {
        // Set for each document so that an error names the document rather than the last file
        // read.
        load.file = item.url;
        processXml(item);
    }
    load.file.clear();
}

void AssetManager::processXml(const XmlItem& item) {
    const std::string root = item.rootName();
    const pugi::xml_node node = item.document.root();
    if (root == "TextureAtlas") return processAtlas(item);
    if (root == "font") return processBitmapFont(item);
    // The next four kinds are accepted but just traced; nothing of them is stored.
    if (root == "gamescreen")
        return rt::trace("GameScreen xml: " + rt::xmlText(rt::xmlPath(node, "theme/name")));
    if (root == "PokerChallenges") return rt::trace("PokerChallenges xml: ");
    if (root == "Activities") return rt::trace("Activities xml: ");
    if (root == "fontsize") return rt::trace("font size xml: ");
    throw std::runtime_error("XML contents not recognized: " + root);
}

// The atlas is registered under the name of its picture, not of its XML file: an imagePath of
// "cards.png" gives "cards". The picture must have been loaded before.
void AssetManager::processAtlas(const XmlItem& item) {
    const std::string imagePath = rt::xmlAttrText(item.document.root(), "imagePath");
    const std::string name = getName(imagePath);
    auto texture = getTexture(name);
    if (!texture)
        throw std::runtime_error("Texture atlas picture not loaded: '" + imagePath + "' of " + item.url);
    std::string error;
    auto atlas = rt::TextureAtlas::fromXml(texture, item.text, &error);
    if (!atlas) throw std::runtime_error("Texture atlas not readable: " + item.url + ": " + error);
    // Added before the picture is removed; a duplicate atlas name throws here and leaves the
    // picture registered.
    addTextureAtlas(name, std::move(atlas));
    // The atlas owns the picture now.
    removeTexture(name, false);
}

// A font needs its single page picture, which may be a loose texture or an atlas region. The font
// is registered for text by the font registry, and the manager keeps the latest one.
void AssetManager::processBitmapFont(const XmlItem& item) {
    const auto pages = rt::xmlChildren(rt::xmlChild(item.document.root(), "pages"), "page");
    if (pages.size() != 1) {
        throw std::runtime_error("Bitmap font must have exactly one page: " + item.url + " has " +
                                 std::to_string(pages.size()));
    }
    const std::string file = rt::xmlAttrText(pages.front(), "file");
    const std::string name = getName(file);
    auto texture = getTexture(name);
    if (!texture) throw std::runtime_error("Bitmap font page not loaded: '" + file + "' of " + item.url);
    std::string error;
    auto font = rt::BitmapFont::fromXml(texture, item.text, &error);
    if (!font) throw std::runtime_error("Bitmap font not readable: " + item.url + ": " + error);
    rt::FontRegistry::instance().registerBitmapFont(font);
    _bitmapFont = std::move(font);
    // The font still draws from the texture, so it is not disposed. For a page that is an atlas
    // region there is no loose entry, and the call does nothing.
    removeTexture(name, false);
}

// --- registries ----------------------------------------------------------------------------------

AssetManager::TexturePtr AssetManager::getTexture(const std::string& name) const {
    // A loose texture wins over an atlas region of the same name; among atlases the first that has
    // the region wins.
    if (auto it = _textures.find(name); it != _textures.end()) return it->second;
    for (const auto& [atlasName, atlas] : _atlases) {
        if (auto region = atlas->getTexture(name)) return region;
    }
    return nullptr;
}

std::vector<AssetManager::TexturePtr> AssetManager::getTextures(std::string_view prefix) const {
    std::vector<TexturePtr> result;
    getTextures(prefix, result);
    return result;
}

void AssetManager::getTextures(std::string_view prefix, std::vector<TexturePtr>& result) const {
    // Appends in the order of the sorted names. A name held both loose and in an atlas is listed
    // twice, and both entries then give the loose texture.
    for (const auto& name : getTextureNames(prefix)) result.push_back(getTexture(name));
}

std::vector<std::string> AssetManager::getTextureNames(std::string_view prefix) const {
    std::vector<std::string> result;
    getTextureNames(prefix, result);
    return result;
}

void AssetManager::getTextureNames(std::string_view prefix, std::vector<std::string>& result) const {
    for (const auto& [name, texture] : _textures) {
        if (startsWith(name, prefix)) result.push_back(name);
    }
    for (const auto& [atlasName, atlas] : _atlases) {
        for (auto& region : atlas->getNames(prefix)) result.push_back(std::move(region));
    }
    // Sorts the whole vector, including names the caller had put in before the call.
    std::sort(result.begin(), result.end(),
              [](const std::string& a, const std::string& b) { return rt::lessIgnoringCase(a, b); });
}

std::shared_ptr<SoundAsset> AssetManager::getSound(const std::string& name) const {
    auto it = _sounds.find(name);
    return it == _sounds.end() ? nullptr : it->second;
}

std::vector<std::string> AssetManager::getSoundNames(std::string_view prefix) const {
    std::vector<std::string> result;
    for (const auto& [name, sound] : _sounds) {
        if (startsWith(name, prefix)) result.push_back(name);
    }
    std::sort(result.begin(), result.end(),
              [](const std::string& a, const std::string& b) { return rt::lessIgnoringCase(a, b); });
    return result;
}

std::shared_ptr<rt::TextureAtlas> AssetManager::getTextureAtlas(const std::string& name) const {
    auto it = _atlases.find(name);
    return it == _atlases.end() ? nullptr : it->second;
}

std::shared_ptr<rt::Image> AssetManager::getImage(const std::string& name) const {
    // The texture is null for an unknown name and is passed on as such.
    return std::make_shared<rt::Image>(getTexture(name));
}

void AssetManager::addTexture(const std::string& name, TexturePtr texture) {
    // The first texture of a name stays and the new one is dropped without an error, whereas a
    // duplicate atlas or sound throws and so stops a load.
    if (_textures.count(name)) {
        log("Texture is already there -- ");
        return;
    }
    log("Texture added '" + name + "'");
    _textures[name] = std::move(texture);
}

void AssetManager::addTextureAtlas(const std::string& name, std::shared_ptr<rt::TextureAtlas> atlas) {
    log("Adding texture atlas '" + name + "'");
    if (_atlases.count(name)) throw std::runtime_error("Duplicate texture atlas name: " + name);
    _atlases[name] = std::move(atlas);
}

void AssetManager::addSound(const std::string& name, std::shared_ptr<SoundAsset> sound) {
    log("Adding sound '" + name + "'");
    if (_sounds.count(name)) throw std::runtime_error("Duplicate sound name: " + name);
    _sounds[name] = std::move(sound);
}

// Pass false for dispose when something else still uses the texture, as an atlas or font does. An
// unknown name is ignored.
void AssetManager::removeTexture(const std::string& name, bool dispose) {
    auto it = _textures.find(name);
    if (it == _textures.end()) return;
    if (dispose && it->second) it->second->dispose();
    _textures.erase(it);
}

void AssetManager::removeTextureAtlas(const std::string& name, bool dispose) {
    auto it = _atlases.find(name);
    if (it == _atlases.end()) return;
    if (dispose && it->second) it->second->dispose();
    _atlases.erase(it);
}

void AssetManager::removeSound(const std::string& name) {
    _sounds.erase(name);
}

bool AssetManager::isTextureLoaded(const std::string& name) const {
    return _textures.count(name) != 0;
}

// Disposes loose textures and atlases before forgetting them, so pointers handed out earlier refer
// to disposed textures. Sounds and the queue stay.
void AssetManager::dispose() {
    for (auto& [name, texture] : _textures) {
        if (texture) texture->dispose();
    }
    for (auto& [name, atlas] : _atlases) {
        if (atlas) atlas->dispose();
    }
    _textures.clear();
    _atlases.clear();
}

// Does not stop a running load; that load finds the queue empty at its next step and finishes with
// the documents it has gathered.
void AssetManager::purge() {
    dispose();
    _queue.clear();
    _sounds.clear();
}
