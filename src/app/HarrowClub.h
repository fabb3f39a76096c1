#pragma once
// The desktop program around the game: reads the command line, reads the packaged settings, points
// the service addresses (starting the embedded service when they say so), builds the runtime shell
// (window or offscreen surface, loop, HTTP, sound, simulated device services, the encrypted store
// in the data directory, the packaged fonts), creates the document class, and runs until the player
// leaves.
#include <filesystem>
#include <memory>
#include <string>

#include "app/ServiceEndpoints.h"
#include "device/DeviceConfig.h"

namespace rt {
class Application;
class DeviceOverlays;
class DeviceServices;
class HttpClient;
class SdlSoundManager;
class TraceLog;
}  // namespace rt

class GameOptions;
class VadadUvoze;

class HarrowClub {
public:
    // Exit codes besides the game's own (0 when the player leaves).
    static constexpr int EXIT_START_FAILED = 1;
    static constexpr int EXIT_BAD_ARGUMENTS = 2;

    // The program: --help and --version answer at once; bad arguments exit with EXIT_BAD_ARGUMENTS.
    static int main(int argc, char** argv);

    explicit HarrowClub(const GameOptions& options);
    ~HarrowClub();
    HarrowClub(const HarrowClub&) = delete;
    HarrowClub& operator=(const HarrowClub&) = delete;

    // Everything before the first frame; false with the reason when the program cannot start.
    bool init(std::string* error);
    // Runs until the player leaves, then takes the game off the shell; returns the exit code. The
    // shell itself goes with this object.
    int run();

private:
    // The device the options describe, its social network's signing key settled.
    static rt::DeviceConfig deviceOf(const GameOptions& options);
    bool start(std::string* error);
    bool readPackagedSettings(std::string* error);
    void attachRuntimeServices();
    // Takes the game off the shell while the singletons certainly still exist. Idempotent.
    void detachGame();

    const GameOptions& _options;
    std::filesystem::path _dataDirectory;
    std::unique_ptr<rt::TraceLog> _log;
    ServiceEndpoints _services;
    // From the start until the device services are made of it.
    std::unique_ptr<rt::DeviceConfig> _deviceConfig;
    std::unique_ptr<rt::Application> _app;
    std::unique_ptr<rt::HttpClient> _http;
    std::unique_ptr<rt::SdlSoundManager> _sound;
    std::unique_ptr<rt::DeviceServices> _device;
    std::unique_ptr<rt::DeviceOverlays> _deviceOverlays;
    std::shared_ptr<VadadUvoze> _document;
    bool _detached = false;
};
