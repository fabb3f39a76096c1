// rt-demo: opens the runtime's window with a demo scene. With --script it runs an automation script;
// with --headless it draws offscreen (screenshots still work).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DemoScene.h"
#include "app/Application.h"
#include "display/Events.h"
#include "display/FontRegistry.h"
#include "display/ResizeEvent.h"

namespace {
constexpr double kDesignWidth = 480;
constexpr double kDesignHeight = 800;
// Serves three purposes: the regular face, the fallback face and the file DemoScene renders its
// digits from.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

// The exit code is 2 for bad arguments, 1 when the application cannot start and 0 for help;
// otherwise it is what the run returns.
int main(int argc, char** argv) {
    rt::AppOptions options;
    options.title = "rt-demo";
    bool help = false;
    // The option only sets a flag, so parsing finishes first and the usage text is printed in one
    // place, before the application is created.
    options.addOption(
        "help", false,
        [&](const std::string&, std::string&) {
            help = true;
            return true;
        },
        "this text");
    std::vector<std::string> rest;
    std::string error;
    if (!options.parse(argc, argv, &rest, &error)) {
        std::fprintf(stderr, "rt-demo: %s\n", error.c_str());
        return 2;
    }
    if (help || !rest.empty()) {
        // A stray argument is reported even when help was asked for, but help still decides the
        // exit code.
        if (!rest.empty()) std::fprintf(stderr, "rt-demo: unknown argument %s\n", rest.front().c_str());
        std::fprintf(stderr, "usage: rt-demo [options]\n%s", options.usage().c_str());
        return help ? 0 : 2;
    }

    rt::Application app(options);
    if (!app.init(&error)) {
        std::fprintf(stderr, "rt-demo: %s\n", error.c_str());
        return 1;
    }
    auto& fonts = rt::FontRegistry::instance();
    fonts.registerFace("DejaVuSans", kFont);
    fonts.registerFace("DejaVuSans", kBoldFont, true);
    // The scene asks for "Verdana" throughout; the alias leads those requests to the face
    // registered above.
    fonts.registerAlias("Verdana", "DejaVuSans");
    fonts.setFallbackFace(kFont);

    // The design space is fitted whole into the window and follows its resizes.
    auto& root = app.displayRoot();
    root.stage()->setStageSize(kDesignWidth, kDesignHeight);
    root.stage()->setColor(0x06200F);
    auto fit = [&root](double w, double h) {
        root.setViewport(rt::Viewport::showAll(kDesignWidth, kDesignHeight, w, h));
    };
    // The listener below hears only later changes, so the first fit is made by hand.
    fit(options.screenWidth, options.screenHeight);
    // The cast relies on RESIZE being sent as a ResizeEvent. The handler refers to fit, a local
    // that lives until run returns.
    app.nativeStage().addEventListener(rt::Events::RESIZE, [&](rt::Event& e) {
        auto& r = static_cast<rt::ResizeEvent&>(e);
        fit(r.width(), r.height());
    });
    app.lifecycle().setSystemIdleMode(rt::AppLifecycle::IDLE_KEEP_AWAKE);
    // The scene builds its texts in its constructor, so the fonts must be registered by now.
    root.setRoot(std::make_shared<demo::DemoScene>(kDesignWidth, kDesignHeight, kFont));
    return app.run();
}
