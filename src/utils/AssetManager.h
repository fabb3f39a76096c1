#pragma once
// The game's packaged pictures, texture atlases, bitmap fonts and sounds. Files and folders of the
// application directory are queued (a folder by everything supported below it), then loaded one at a
// time on the display engine's loop -- the last one queued first, each read in full, the next one
// started by a 1 ms timer -- and kept in registries by name. A packaged file is named by its base name:
// "app:/assets/audio/login/bg_score.mp3" is the sound "bg_score".
//
// Pictures and compressed GPU textures ("atf", decoded in software from their DXT1 or DXT5 blocks)
// become textures with the manager's scale factor and mip-map flag; an atlas document and a
// bitmap-font document, read as XML, are turned into an atlas and a font once every file of the load
// has been read, atlases first, so a font page may be a region of an atlas of the same load.
//
// A load reports progress from 0 (inside loadQueue) to exactly 1 (once, after the XML documents were
// processed); a file that cannot be read or decoded is an input/output error of that item and the load
// goes on; a duplicate atlas or sound name, an XML document that is not recognised, a document that
// cannot be turned into an atlas or font and a compressed texture that cannot be read stop the load:
// it is traced with the file and the cause, the caller's stop callback hears it, 1 is never reported,
// and the items not yet taken stay queued for the next load.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/PackageFile.h"
#include "utils/SoundAsset.h"

namespace rt {
class BitmapFont;
class Image;
class SoundManager;
class Texture;
class TextureAtlas;
}  // namespace rt

class AssetManager {
public:
    using TexturePtr = std::shared_ptr<rt::Texture>;
    using ProgressCallback = std::function<void(double)>;
    // Why a load stopped: the packaged file it stopped at (URL text) and the cause.
    struct LoadError {
        std::string file;
        std::string cause;
    };
    using StopCallback = std::function<void(const LoadError&)>;

    AssetManager();
    virtual ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    // Extensions (lower case) that are queued; every other file is skipped when queuing.
    static const std::vector<std::string>& supportedExtensions();
    // The registry name of a file's URL text: "%20" reads as a blank, then the run of name characters
    // (letters, digits, "_", "-", white space) after the last "/" or "\", up to the first dot.
    static std::string getName(std::string_view url);

    // Verbose off; the scale factor (the display engine's content scale factor unless one above 0 is
    // given) and the mip-map flag set; queue and registries emptied without disposing anything. A load
    // in progress is abandoned.
    void init(double scaleFactor = -1, bool useMipmaps = false);

    // Where loaded sounds are decoded and registered (not owned; it must outlive the loads). Without
    // one, sound files cannot be decoded and are input/output errors of their items.
    void setSoundManager(rt::SoundManager* manager) { _soundManager = manager; }
    rt::SoundManager* soundManager() const { return _soundManager; }

    // Loads everything queued; onStop hears a load that stops on an error (and then never reports 1).
    // Throws std::logic_error, leaving the queue as it was, when the display engine has no rendering
    // context yet or another load is still running.
    void loadQueue(ProgressCallback onProgress, StopCallback onStop = {});
    bool isLoading() const;
    size_t numQueuedAssets() const { return _queue.size(); }
    // Why the last load stopped; empty when it has not stopped on an error.
    const std::string& lastLoadError() const { return _lastLoadError.cause; }
    // The file the last load stopped at (URL text); empty when it has not stopped on an error.
    const std::string& lastLoadErrorFile() const { return _lastLoadError.file; }

    // A stand-alone texture of that name, else the first atlas holding a region of that name, else null.
    TexturePtr getTexture(const std::string& name) const;
    // getTexture of every name of getTextureNames(prefix), in that order (frame animations).
    std::vector<TexturePtr> getTextures(std::string_view prefix = {}) const;
    void getTextures(std::string_view prefix, std::vector<TexturePtr>& result) const;
    // Stand-alone texture names and atlas region names that start with prefix, added to result; the
    // whole list is then sorted as text ignoring case.
    std::vector<std::string> getTextureNames(std::string_view prefix = {}) const;
    void getTextureNames(std::string_view prefix, std::vector<std::string>& result) const;
    std::shared_ptr<SoundAsset> getSound(const std::string& name) const;
    std::vector<std::string> getSoundNames(std::string_view prefix = {}) const;
    std::shared_ptr<rt::TextureAtlas> getTextureAtlas(const std::string& name) const;
    // A new image of getTexture(name) (one that draws nothing when there is no such texture).
    std::shared_ptr<rt::Image> getImage(const std::string& name) const;

    // A name already registered keeps its first texture (logged, not an error).
    void addTexture(const std::string& name, TexturePtr texture);
    // A name already registered is an error (std::runtime_error).
    void addTextureAtlas(const std::string& name, std::shared_ptr<rt::TextureAtlas> atlas);
    void addSound(const std::string& name, std::shared_ptr<SoundAsset> sound);
    void removeTexture(const std::string& name, bool dispose = true);
    void removeTextureAtlas(const std::string& name, bool dispose = true);
    void removeSound(const std::string& name);
    // Stand-alone textures only; atlas regions do not count.
    bool isTextureLoaded(const std::string& name) const;

    // Disposes every stand-alone texture and atlas, empties the queue and all three registries.
    void purge();
    // Disposes every stand-alone texture and atlas and forgets them, so that nothing disposed can be
    // fetched afterwards; sounds stay registered.
    void dispose();

    bool verbose() const { return _verbose; }
    void setVerbose(bool verbose) { _verbose = verbose; }
    bool useMipMaps() const { return _useMipMaps; }
    void setUseMipMaps(bool useMipMaps) { _useMipMaps = useMipMaps; }
    double scaleFactor() const { return _scaleFactor; }
    void setScaleFactor(double scaleFactor) { _scaleFactor = scaleFactor; }
    // The bitmap font made last by a load (also registered with the font registry), or null.
    const std::shared_ptr<rt::BitmapFont>& bitmapFont() const { return _bitmapFont; }

    std::string currentTheme;
    // The sprite-sheet folder the next screen needs.
    std::string currentSpriteSheet;

protected:
    // Queues files and folders (a folder by its listing, depth first); nothing is read yet.
    void enqueue(const rt::PackageFile& entry);
    void enqueue(const std::vector<rt::PackageFile>& entries);
    // "[AssetManager] " + message on the trace while verbose.
    void log(std::string_view message) const;

private:
    struct QueueEntry {
        std::string name;
        std::string asset;  // the file's URL text
    };
    struct XmlItem;
    struct Load;

    static bool isSupported(const std::string& extension);
    static bool engineReady();

    void connect(Load* load);
    // Runs one step of a load unless the load is no longer the running one; an error stops the load.
    void handle(Load* load, const std::function<void()>& step);
    void stopLoad(Load& load, const std::string& error);
    void resume(Load& load);
    void loadNext(Load& load);
    void onItemProgress(Load& load, std::uint64_t bytesLoaded, std::uint64_t bytesTotal);
    void onItemRead(Load& load);
    void onItemIoError(Load& load, const std::string& text);
    void report(Load& load, double value);

    void processItem(Load& load, const QueueEntry& item, std::vector<std::uint8_t> bytes);
    void processPicture(const QueueEntry& item, const std::vector<std::uint8_t>& bytes);
    void processCompressedTexture(const QueueEntry& item, const std::vector<std::uint8_t>& bytes);
    void processSound(const QueueEntry& item, std::vector<std::uint8_t> bytes);
    void processXmlDocuments(Load& load);
    void processXml(const XmlItem& item);
    void processAtlas(const XmlItem& item);
    void processBitmapFont(const XmlItem& item);

    double _scaleFactor = 1;
    bool _useMipMaps = false;
    bool _verbose = false;
    rt::SoundManager* _soundManager = nullptr;
    std::vector<QueueEntry> _queue;
    std::map<std::string, TexturePtr> _textures;
    std::map<std::string, std::shared_ptr<rt::TextureAtlas>> _atlases;
    std::map<std::string, std::shared_ptr<SoundAsset>> _sounds;
    std::shared_ptr<rt::BitmapFont> _bitmapFont;
    std::unique_ptr<Load> _load;
    LoadError _lastLoadError;
};
