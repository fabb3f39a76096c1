/*
 * Styles controls as they join the tree. An "added" event bubbling up to the root leads to a walk
 * over the added object and its descendants, and each control not yet marked as styled gets the
 * one best matching function. The root is held weakly, so the theme does not keep the tree alive.
 */
#include "ui/Theme.h"

#include <algorithm>

#include "display/DisplayObjectContainer.h"
#include "display/DisplayRoot.h"
#include "display/Events.h"

namespace rt {
namespace {

bool listed(const std::vector<std::type_index>& list, std::type_index type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

Theme::Theme(std::shared_ptr<DisplayObjectContainer> root) {
    // With neither a root nor a current display root the theme watches nothing, but applyStyles()
    // still works.
    if (!root && DisplayRoot::current()) root = DisplayRoot::current()->stage();
    if (!root) return;
    _root = root;
    root->addEventListener(
        Events::ADDED, [this](Event& e) { onAdded(e); }, this);
    _watching = true;
}

Theme::~Theme() {
    Theme::dispose();
}

void Theme::dispose() {
    if (!_watching) return;
    _watching = false;
    if (auto root = _root.lock()) root->removeEventListenersOf(this);
}

void Theme::onAdded(Event& e) {
    auto* object = dynamic_cast<DisplayObject*>(e.target());
    if (object) styleTree(*object);
}

void Theme::styleTree(DisplayObject& object) {
    // Keeps the object alive through the walk, since a styling function may remove it from its
    // parent.
    auto hold = object.weak_from_this().lock();
    if (auto* control = dynamic_cast<Control*>(&object)) applyStyles(*control);
    auto* container = dynamic_cast<DisplayObjectContainer*>(&object);
    if (!container) return;
    auto children = container->children();  // styling may add children
    for (const auto& child : children) {
        // Skips a child that styling has meanwhile removed or moved elsewhere.
        if (child->parent() == container) styleTree(*child);
    }
}

void Theme::applyStyles(Control& control) {
    if (control.isStyled()) return;
    // Marked before the function runs, so that a nested pass over the same control does not style
    // it twice.
    control.markStyled();
    if (const Initializer* fn = initializerFor(control)) (*fn)(control);
}

const Theme::Initializer* Theme::initializerFor(Control& control) const {
    std::type_index kind(typeid(control));
    for (const auto& name : control.styleNameList()) {
        // Style names are tried in list order, and the first one registered wins.
        auto it = _byKind.find({kind, name});
        if (it != _byKind.end()) return &it->second;
    }
    auto exact = _byKind.find({kind, std::string()});
    if (exact != _byKind.end()) return &exact->second;
    const SubclassEntry* nearest = nearestSubclassEntry(control);
    return nearest ? &nearest->fn : nullptr;
}

const Theme::SubclassEntry* Theme::nearestSubclassEntry(Control& control) const {
    const SubclassEntry* best = nullptr;
    for (const auto& entry : _forSubclasses) {
        if (!entry.matches(control)) continue;
        if (!best) {
            best = &entry;
            continue;
        }
        bool entryDerivesFromBest = listed(entry.ancestors, best->type);
        bool bestDerivesFromEntry = listed(best->ancestors, entry.type);
        // The more derived kind wins, and registration order decides only between unrelated kinds.
        // For a ToggleButton with entries for UiButton (order 1) and Control (order 2), UiButton
        // stays best because its ancestors list Control.
        if (entryDerivesFromBest || (!bestDerivesFromEntry && entry.order > best->order)) best = &entry;
    }
    return best;
}

const Theme::SubclassEntry* Theme::findSubclassEntry(std::type_index type) const {
    for (const auto& entry : _forSubclasses) {
        if (entry.type == type) return &entry;
    }
    return nullptr;
}

void Theme::removeSubclassEntry(std::type_index type) {
    std::erase_if(_forSubclasses, [type](const SubclassEntry& e) { return e.type == type; });
}

}  // namespace rt
