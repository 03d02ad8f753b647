#include "features/offerwall/PromoNode.h"

#include "bridge/Bridge.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "features/shared/ImageButton.h"
#include "kit/RemotePicture.h"
#include "model/Store.h"
#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

PromoNode* PromoNode::create() {
    return engine::createObject<PromoNode>();
}

bool PromoNode::init() {
    if (!kp::Mask::init()) {
        return false;
    }
    qn::Bridge::getInstance()->report("ad_popup_show", "");
    picture_ = engine::Sprite::create();
    engine::Button* close = features::createImageButton(kCloseButtonName, "promo_close.png", "", {44, 44},
                                                        {1, 1}, [this] { closeButtonDidTap(); });
    install_ = engine::Button::create();
    if (picture_ == nullptr || close == nullptr || install_ == nullptr) {
        return false;
    }
    picture_->setName("promoPicture");
    picture_->setAnchorPoint({0.5f, 0.5f});
    picture_->setContentSize(kPictureSize);
    addChild(picture_);
    // The large picture, kept at 275 × 360 whatever its own size. When it is not cached it is
    // downloaded itself; the small one is the home screen's square button and would be stretched here.
    kp::RemotePicture::show(this, picture_, Store::getStore()->promoImage, kPictureSize);

    close->setPosition(kPictureSize.width + 3, kPictureSize.height + 3);
    picture_->addChild(close);

    install_->setName(kInstallAreaName);
    install_->setAnchorPoint({0, 0});
    install_->setContentSize({kPictureSize.width, 85});
    install_->setPosition(0, 0);
    // Acts as the touch begins: dragging away afterwards still opens the address.
    install_->addTouchEventListener([this](engine::Widget*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::Began) {
            downloadButtonDidTap();
        }
    });
    picture_->addChild(install_);

    setContentSize(getContentSize());
    return true;
}

void PromoNode::closeButtonDidTap() {
    ContainerScene::dismiss();
}

void PromoNode::downloadButtonDidTap() {
    qn::Bridge* bridge = qn::Bridge::getInstance();
    bridge->report("ad_popup_install_click", "");
    bridge->openUrl(Store::getStore()->promoDownloadUrl);
}

void PromoNode::setContentSize(const engine::Size& size) {
    kp::Mask::setContentSize(size);
    if (picture_ != nullptr) {
        picture_->setPosition(size.width / 2, size.height / 2);
    }
}
