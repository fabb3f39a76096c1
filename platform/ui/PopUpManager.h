#pragma once
// Pop-ups above everything else: a layer that stays the topmost child of its root (the stage unless
// set otherwise), so that screens added under the root later stay below it and a screen change
// does not take pop-ups away. A modal pop-up gets an overlay under it, made by the overlay factory
// and stretched over the whole stage, that takes every touch meant for what lies beneath; a centred
// pop-up is placed in the middle of the stage (again when the stage is resized). A pop-up that its
// parent loses by other means (removeFromParent) stops being a pop-up and its overlay goes with it.
//
// instance() is the manager the game uses; tests may make managers of their own.
#include <functional>
#include <memory>
#include <vector>

#include "core/Signal.h"
#include "display/Sprite.h"

namespace rt {

class Event;

class PopUpManager {
public:
    using OverlayFactory = std::function<std::shared_ptr<DisplayObject>()>;

    static constexpr const char* LAYER_NAME = "rt-pop-up-layer";

    static PopUpManager& instance();

    PopUpManager();
    ~PopUpManager();
    PopUpManager(const PopUpManager&) = delete;
    PopUpManager& operator=(const PopUpManager&) = delete;

    // The container whose topmost child the layer is (null: the current display root's stage).
    void setRoot(std::shared_ptr<DisplayObjectContainer> root);
    std::shared_ptr<DisplayObjectContainer> root() const;
    // The layer the pop-ups and their overlays are children of (null when there is no root).
    DisplayObjectContainer* layer();

    // This manager's overlay factory (empty: the toolkit's).
    void setOverlayFactory(OverlayFactory factory);

    // Shows popUp above the pop-ups already shown; one that is a pop-up already moves to the top.
    // A custom factory makes this pop-up's overlay. Returns popUp (null without a root).
    std::shared_ptr<DisplayObject> addPopUp(std::shared_ptr<DisplayObject> popUp, bool isModal = true,
                                            bool isCentered = true, OverlayFactory customOverlayFactory = {});
    // Takes a pop-up and its overlay away; false when it is not a pop-up.
    bool removePopUp(DisplayObject* popUp, bool dispose = false);
    void removeAllPopUps(bool dispose = false);
    bool isPopUp(const DisplayObject* popUp) const;
    // Whether no modal pop-up lies above it.
    bool isTopLevelPopUp(const DisplayObject* popUp) const;
    // Places a pop-up (or any object) in the middle of the stage.
    void centerPopUp(DisplayObject* popUp);
    size_t numPopUps() const { return _entries.size(); }
    // The overlay under a modal pop-up, or null.
    DisplayObject* overlayOf(const DisplayObject* popUp) const;

private:
    struct Entry {
        std::shared_ptr<DisplayObject> popUp;
        std::shared_ptr<DisplayObject> overlay;
        bool centered = false;
        ListenerId removedListener = 0;
    };

    std::shared_ptr<DisplayObjectContainer> resolveRoot() const;
    bool ensureLayer();
    void attachTo(const std::shared_ptr<DisplayObjectContainer>& root);
    void detach();
    void onRootAdded(Event& e);
    void onStageResize();
    void forget(const DisplayObject* popUp, bool disposeOverlay);
    void stretchOverStage(DisplayObject& overlay);
    std::shared_ptr<DisplayObject> makeOverlay(const OverlayFactory& custom) const;

    std::vector<Entry> _entries;
    std::weak_ptr<DisplayObjectContainer> _explicitRoot;
    bool _hasExplicitRoot = false;
    std::weak_ptr<DisplayObjectContainer> _attachedRoot;
    std::weak_ptr<DisplayObject> _watchedStage;
    std::shared_ptr<Sprite> _layer;
    OverlayFactory _overlayFactory;
};

}  // namespace rt
