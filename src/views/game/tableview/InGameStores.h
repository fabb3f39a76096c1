#pragma once
// The overlays that the table opens over itself: the accessories store (from the store button or the
// accessory), the chips store (from the refill popup) and the free-chips offers (from the chips
// store's "Free Chips" link). Each store registers how it is built when it joins the game; the table
// only needs what every one of them offers its opener: the overlay itself, its back button, the
// chips store's "Free Chips" link and its clean-up.
//
// A store that is not registered cannot be opened: the table then stays as it is (no pause, the
// room's back button kept), so nothing waits for an overlay that never comes.
#include <functional>
#include <memory>

namespace rt {
class DisplayObject;
class EventDispatcher;
}  // namespace rt

class InGameStores {
public:
    struct Overlay {
        std::shared_ptr<rt::DisplayObject> view;
        // "triggered" closes the overlay.
        std::shared_ptr<rt::EventDispatcher> returnBtn;
        // The chips store's "Free Chips" link ("touch"); none on the other overlays.
        std::shared_ptr<rt::EventDispatcher> freeChips;
        // Runs after the opener has taken the overlay off.
        std::function<void()> cleanUp;

        explicit operator bool() const { return view != nullptr; }
    };
    using Builder = std::function<Overlay()>;

    InGameStores() = delete;

    static void setAccessoriesStoreBuilder(Builder builder) { builders().accessories = std::move(builder); }
    static void setChipsStoreBuilder(Builder builder) { builders().chips = std::move(builder); }
    static void setFreeChipsBuilder(Builder builder) { builders().freeChips = std::move(builder); }

    // A new overlay, or an empty one when its store is not registered (or builds nothing).
    static Overlay createAccessoriesStore() { return build(builders().accessories); }
    static Overlay createChipsStore() { return build(builders().chips); }
    static Overlay createFreeChips() { return build(builders().freeChips); }

private:
    struct Builders {
        Builder accessories;
        Builder chips;
        Builder freeChips;
    };
    static Builders& builders() {
        static Builders registered;
        return registered;
    }
    static Overlay build(const Builder& builder) { return builder ? builder() : Overlay{}; }
};
