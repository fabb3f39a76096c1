#pragma once
// What the programs that drive real views need: the packaged sheets, faces, texts, font sizes and
// both layouts loaded once from the package on disk, a 480 x 800 stage drawn by the offscreen
// renderer (textures need its context), the theme start-up builds, and a signed-in player.
//
// Everything is made once for the whole run on the harness's loop, for the reason the harness gives:
// the game's singletons keep what they loaded bound to the loop they first read on.
#include <memory>
#include <string>
#include <vector>

#include "display/DisplayRoot.h"
#include "render/Renderer.h"
#include "support/FuzzHarness.h"

namespace rt {
class TrueTypeFace;
}

namespace fuzz {

class GameStage {
public:
    // The stage, loaded at the first call; a package that does not load aborts the run (a program
    // that fuzzes nothing must not pass for one that found nothing).
    static GameStage& get();

    // What each input starts from: fresh fakes with the package on disk as the file source, no popup,
    // an empty stage, a player of chips chips signed in with an in-memory local store.
    void beginInput(int chips);
    // Takes down what an input left: every request still pending gets a transport failure, popups and
    // stage children go, and the loop runs the releases posted meanwhile.
    void endInput();

    rt::Stage& stage() { return *_display->stage(); }
    Harness& harness() { return Harness::get(); }

private:
    GameStage();
    void keepFaces();

    std::unique_ptr<rt::DisplayRoot> _display;
    std::unique_ptr<rt::Renderer> _renderer;
    std::vector<std::shared_ptr<rt::TrueTypeFace>> _faces;
};

}  // namespace fuzz
