/*
 * Attaches and renders a tree of listed child views from the top down. Both walks follow list
 * order, so later siblings draw over earlier ones.
 */
#include "views/game/AbstractContainerView.h"

AbstractContainerView::AbstractContainerView() {
    initChildren();
}

AbstractContainerView::~AbstractContainerView() = default;

void AbstractContainerView::addChildrenToDisplayContainer() {
    for (const auto& child : _listChildren) {
        addChild(child);
        if (auto* container = dynamic_cast<AbstractContainerView*>(child.get())) {
            // The recursion fills the child container after it has been attached here.
            container->addChildrenToDisplayContainer();
        }
    }
}

void AbstractContainerView::renderUI() {
    AbstractBaseView::renderUI();
    // A copy: a child's renderUI may change the list.
    const auto children = _listChildren;
    for (const auto& child : children) child->renderUI();
}
