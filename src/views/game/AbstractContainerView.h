#pragma once
// A base view with a list of child views that are rendered in turn after the view itself.
#include <memory>
#include <vector>

#include "views/game/AbstractBaseView.h"

class AbstractContainerView : public AbstractBaseView {
public:
    using KindSelf = AbstractContainerView;
    using KindBase = AbstractBaseView;

    AbstractContainerView();
    ~AbstractContainerView() override;

    // Fills the list; the constructor calls it (as the base's, since a subclass is not built yet).
    virtual void initChildren() {}
    // Adds every listed view to this one; a listed container adds its own children in turn.
    virtual void addChildrenToDisplayContainer();
    void renderUI() override;
    const std::vector<std::shared_ptr<AbstractBaseView>>& getChildren() const { return _listChildren; }

protected:
    std::vector<std::shared_ptr<AbstractBaseView>> _listChildren;
};
