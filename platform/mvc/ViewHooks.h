#pragma once
// The view-added and view-removed hooks of the mediators, keyed by screen id; owned by the view
// manager, which calls them for screens added or removed directly under its root. Hooks of one id run
// in the order they were registered.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "display/DisplayObject.h"
#include "mvc/ScreenId.h"

namespace rt {

class ViewHooks {
public:
    using Hook = std::function<void(DisplayObject& view)>;
    enum class Kind { Added, Removed };

    // owner lets removeOwner() drop the hook (a context drops its beans' hooks when it goes).
    void add(Kind kind, const ScreenId& id, Hook hook, const void* owner);
    void removeOwner(const void* owner);
    size_t count(Kind kind, const ScreenId& id) const;

    // Runs the hooks of id registered when the call starts; one removed meanwhile is skipped, and the
    // run stops as soon as keepGoing() turns false (the view left the root inside an earlier hook).
    void run(Kind kind, const ScreenId& id, DisplayObject& view, const std::function<bool()>& keepGoing);

private:
    struct Entry {
        Hook hook;
        const void* owner = nullptr;
        bool alive = true;
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    List& list(Kind kind, const ScreenId& id);

    std::unordered_map<ScreenId, List> _added;
    std::unordered_map<ScreenId, List> _removed;
};

}  // namespace rt
