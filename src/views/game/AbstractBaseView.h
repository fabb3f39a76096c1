#pragma once
// The base of the table and of the countdown views: a panel screen whose header is hidden and that
// does not scroll. A hidden header takes no room in the panel screen, so the content starts at the
// view's top edge and lands where the layout file places it.
#include <memory>
#include <string>

#include "ui/PanelScreen.h"

namespace rt {
class Texture;
}

class AbstractBaseView : public rt::PanelScreen {
public:
    using KindSelf = AbstractBaseView;
    using KindBase = rt::PanelScreen;

    AbstractBaseView();
    ~AbstractBaseView() override;

    virtual void renderUI() {}
    // The texture named by _id, or null.
    std::shared_ptr<rt::Texture> getTexture() const;
    virtual void notifyChildChanged(AbstractBaseView* childVw) { (void)childVw; }

    // The name of the texture the view stands for.
    std::string _id;

protected:
    void createHeader() override;
};
