#pragma once
// The theme base: watches the display tree under its root and styles every control that joins it,
// once, with the styling function registered for the control's kind. A function registered for a
// kind and one of the control's style names wins; then one for exactly its kind; then one for the
// nearest kind it derives from among those registered "for the kind and its subclasses".
// Registering again for the same kind (and style name) replaces the earlier function; it applies to
// the controls styled from then on, not to those styled already. A control added before the theme
// existed, or outside the root, is not styled (applyStyles() styles one on demand).
//
// Ranking subclass registrations uses the KindSelf / KindBase names each control kind declares; a
// class of one's own that derives from another class of one's own may declare them too.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "ui/Control.h"

namespace rt {

class DisplayObjectContainer;
class Event;

namespace detail {

// The kinds C derives from, nearest first, as far as the declared kind names tell.
template <class C>
void collectKindAncestors(std::vector<std::type_index>& out) {
    if constexpr (!std::is_same_v<C, Control>) {
        using Next = std::conditional_t<std::is_same_v<typename C::KindSelf, C>, typename C::KindBase,
                                        typename C::KindSelf>;
        out.emplace_back(typeid(Next));
        collectKindAncestors<Next>(out);
    }
}

}  // namespace detail

class Theme {
public:
    using Initializer = std::function<void(Control&)>;

    // Watches root (null: the stage of the current display root, when there is one).
    explicit Theme(std::shared_ptr<DisplayObjectContainer> root = nullptr);
    virtual ~Theme();
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    // The watched container, or null once it is gone.
    std::shared_ptr<DisplayObjectContainer> root() const { return _root.lock(); }

    // For controls of exactly kind C, optionally only those with a style name.
    template <class C>
    void setInitializer(std::function<void(C&)> fn, const std::string& styleName = {}) {
        static_assert(std::is_base_of_v<Control, C>);
        _byKind[{std::type_index(typeid(C)), styleName}] = [fn = std::move(fn)](Control& c) {
            fn(static_cast<C&>(c));
        };
    }
    template <class C>
    void removeInitializer(const std::string& styleName = {}) {
        _byKind.erase({std::type_index(typeid(C)), styleName});
    }
    template <class C>
    bool hasInitializer(const std::string& styleName = {}) const {
        return _byKind.count({std::type_index(typeid(C)), styleName}) != 0;
    }

    // For controls of kind C and of every kind derived from it.
    template <class C>
    void setInitializerForSubclasses(std::function<void(C&)> fn) {
        static_assert(std::is_base_of_v<Control, C>);
        SubclassEntry entry{std::type_index(typeid(C)), {}, nullptr, nullptr, ++_order};
        detail::collectKindAncestors<C>(entry.ancestors);
        entry.matches = [](Control& c) {
            if constexpr (std::is_same_v<C, Control>) {
                return true;
            } else {
                return dynamic_cast<C*>(&c) != nullptr;
            }
        };
        entry.fn = [fn = std::move(fn)](Control& c) { fn(dynamic_cast<C&>(c)); };
        removeSubclassEntry(entry.type);
        _forSubclasses.push_back(std::move(entry));
    }
    template <class C>
    void removeInitializerForSubclasses() {
        removeSubclassEntry(std::type_index(typeid(C)));
    }
    template <class C>
    bool hasInitializerForSubclasses() const {
        return findSubclassEntry(std::type_index(typeid(C))) != nullptr;
    }

    // Styles a control that no theme has styled yet, as joining the tree under the root does.
    void applyStyles(Control& control);

    // Stops watching the root; registrations stay.
    virtual void dispose();

private:
    struct SubclassEntry {
        std::type_index type;
        std::vector<std::type_index> ancestors;
        std::function<bool(Control&)> matches;
        Initializer fn;
        std::uint64_t order = 0;
    };

    void onAdded(Event& e);
    void styleTree(DisplayObject& object);
    const Initializer* initializerFor(Control& control) const;
    const SubclassEntry* nearestSubclassEntry(Control& control) const;
    const SubclassEntry* findSubclassEntry(std::type_index type) const;
    void removeSubclassEntry(std::type_index type);

    std::weak_ptr<DisplayObjectContainer> _root;
    std::map<std::pair<std::type_index, std::string>, Initializer> _byKind;
    std::vector<SubclassEntry> _forSubclasses;
    std::uint64_t _order = 0;
    bool _watching = false;
};

}  // namespace rt
