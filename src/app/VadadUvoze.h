#pragma once
// The document class: the one object the runtime creates at launch. It fixes the design space and the
// scale factors, shows the packaged splash on the native display list, sets the GPU display engine
// up with Main as its root, and follows activation, deactivation, exit and resizes for the whole run.
//
// The desktop shell draws a single display list, so the native display list is modelled as this
// container on the GPU stage, laid out in native-stage pixels whatever the viewport does. It sits
// beneath the GPU root: while the configuration is awaited Main shows nothing, so the splash is
// what the player sees, and the connection message that Main adds on a failed start comes out in
// front of the splash, where it can be read. The first screen empties this container.
#include <memory>
#include <string>
#include <string_view>

#include "app/AppVersion.h"
#include "app/StartupScales.h"
#include "display/Image.h"
#include "display/Sprite.h"
#include "display/Viewport.h"
#include "mvc/ScreenRegistry.h"

namespace rt {
class Capabilities;
class DisplayRoot;
class Event;
class Loop;
class AppLifecycle;
class NativeStage;
}  // namespace rt

class Main;

class VadadUvoze : public rt::Sprite {
public:
    // Sent as the configuration request's version; the same text as AppVersion's.
    static constexpr std::string_view Version = AppVersion::Version;
    // The packaged splash picture, drawn for the 480 x 800 design space.
    static inline const std::string SPLASH_FILE = "assets/splash.jpg";
    static inline const std::string SPLASH_NAME = "splash";

    // What the runtime hands the document class. Everything must outlive it (see shutDown()).
    struct Shell {
        rt::Loop& loop;
        rt::NativeStage& nativeStage;
        rt::AppLifecycle& lifecycle;
        rt::DisplayRoot& displayRoot;
        const rt::Capabilities& capabilities;
        // The screens the view manager can build once the framework is set up.
        rt::ScreenRegistry screens;
    };

    // Builds the document class and puts it on the stage. Main follows when the rendering context
    // is announced on the display root (at the first frame drawn).
    static std::shared_ptr<VadadUvoze> create(Shell shell);
    // The document class of this run; null before create() and after shutDown().
    static VadadUvoze* current();

    // Use create(): a document class off the stage shows nothing.
    explicit VadadUvoze(Shell shell);
    ~VadadUvoze() override;

    // Takes everything down while the shell still exists: the lifecycle and resize handlers, Main
    // off the display root, this container off the stage. Idempotent.
    void shutDown();

    // The GPU root; null until the rendering context has been announced.
    const std::shared_ptr<Main>& main() const { return _main; }
    const std::shared_ptr<rt::Image>& splash() const { return _splash; }
    // Takes the native splash away (the first screen shows its own).
    void removeSplash();

    int fullScreenWidth() const { return _fullScreenWidth; }
    int fullScreenHeight() const { return _fullScreenHeight; }
    const rt::Viewport& initialViewport() const { return _initialViewport; }
    const StartupScales& scales() const { return _scales; }

private:
    void publishScreen();
    void setUpEngine();
    void showSplash();
    void listenToLifecycle();
    // Lays the native layer out in native-stage pixels over the current viewport.
    void followNativeStage();

    void onContextCreated(rt::Event& event);
    void onActivate(rt::Event& event);
    void onDeactivate(rt::Event& event);
    void onExiting(rt::Event& event);
    void onNativeResize(rt::Event& event);
    void removeListeners();

    Shell _shell;
    StartupScales _scales;
    int _fullScreenWidth = 0;
    int _fullScreenHeight = 0;
    rt::Viewport _initialViewport;
    std::shared_ptr<rt::Image> _splash;
    std::shared_ptr<Main> _main;
    bool _shutDown = false;
};
