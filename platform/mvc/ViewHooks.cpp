/*
 * Keeps one list of hooks per kind and screen id, and runs a list so that hooks may add or remove
 * hooks meanwhile. Entries are shared between the stored list and the copy that run() walks, and
 * their alive flag carries a removal from one to the other.
 */
#include "mvc/ViewHooks.h"

#include <utility>

#include "core/Guard.h"

namespace rt {

ViewHooks::List& ViewHooks::list(Kind kind, const ScreenId& id) {
    return kind == Kind::Added ? _added[id] : _removed[id];
}

void ViewHooks::add(Kind kind, const ScreenId& id, Hook hook, const void* owner) {
    if (!hook) return;
    auto entry = std::make_shared<Entry>();
    entry->hook = std::move(hook);
    entry->owner = owner;
    list(kind, id).push_back(std::move(entry));
}

void ViewHooks::removeOwner(const void* owner) {
    for (auto* table : {&_added, &_removed}) {
        for (auto& [id, entries] : *table) {
            std::erase_if(entries, [owner](const std::shared_ptr<Entry>& e) {
                if (e->owner != owner) return false;
                e->alive = false;
                return true;
            });
        }
    }
}

size_t ViewHooks::count(Kind kind, const ScreenId& id) const {
    const auto& table = kind == Kind::Added ? _added : _removed;
    auto it = table.find(id);
    return it == table.end() ? 0 : it->second.size();
}

void ViewHooks::run(Kind kind, const ScreenId& id, DisplayObject& view,
                    const std::function<bool()>& keepGoing) {
    // If hooks A and B are copied and A removes B's owner, B is still in the copy but no longer
    // alive, so it is skipped. A hook added by A waits for the next run.
    List snapshot = list(kind, id);
    for (auto& entry : snapshot) {
        if (!keepGoing()) return;
        if (!entry->alive) continue;
        guarded(kind == Kind::Added ? "view-added hook" : "view-removed hook", [&] { entry->hook(view); });
    }
}

}  // namespace rt
