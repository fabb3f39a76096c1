#pragma once
// What a screen may add to being a display object: a post-construction hook, which the framework runs
// once, when the object is first added directly under the root -- after the view manager has built and
// added it and before any mediator hears of it.
namespace rt {

class View {
public:
    virtual ~View() = default;

    virtual void postConstruct() {}

private:
    friend class ViewManager;
    bool _postConstructed = false;
};

}  // namespace rt
