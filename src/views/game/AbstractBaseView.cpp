#include "views/game/AbstractBaseView.h"

#include "display/Texture.h"
#include "ui/Header.h"
#include "utils/IterativeAssetManager.h"

AbstractBaseView::AbstractBaseView() {
    setHorizontalScrollPolicy(rt::ScrollPolicy::Off);
    setVerticalScrollPolicy(rt::ScrollPolicy::Off);
}

AbstractBaseView::~AbstractBaseView() = default;

std::shared_ptr<rt::Texture> AbstractBaseView::getTexture() const {
    return IterativeAssetManager::getInstance().getTexture(_id);
}

void AbstractBaseView::createHeader() {
    rt::PanelScreen::createHeader();
    // No lift of the content: the hidden header already takes no room.
    if (header()) header()->setVisible(false);
}
