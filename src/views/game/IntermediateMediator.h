#pragma once
// The mediator of the screen between two rooms: when the screen is shown it becomes the model's
// current view and the room it carries is joined.
#include <string>

#include "views/mediators/AbstractBaseMediator.h"

class IntermediateView;

class IntermediateMediator : public AbstractBaseMediator {
public:
    static inline const std::string CLASS_NAME = "IntermediateMediator";

    void registerViewHooks(rt::ViewHookRegistry& hooks) override;
    void viewAdded(IntermediateView& view);
};
