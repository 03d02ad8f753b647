#include "kit/RemotePicture.h"

#include "engine/base/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
#include "net/Server.h"
#include "scene/NodeAvailable.h"

namespace kp {

void RemotePicture::fetch(engine::Node* owner, const std::string& url, Apply apply) {
    if (url.empty() || owner == nullptr || !apply) {
        return;
    }
    const std::string cached = Server::getServer()->getLoaclStoreImagePath(url);
    if (engine::FileUtils::shared().isFileExist(cached)) {
        apply(cached);
        return;
    }
    Server::getServer()->downloadImage(
        url, NodeAvailable::guard(owner, [apply = std::move(apply)](bool ok, const std::string& path) {
            if (ok && !path.empty()) {
                apply(path);
            }
        }));
}

void RemotePicture::show(engine::Node* owner, engine::Sprite* sprite, const std::string& url,
                         const engine::Size& size) {
    if (sprite == nullptr) {
        return;
    }
    fetch(owner, url, [sprite = engine::RefPtr<engine::Sprite>(sprite), size](const std::string& path) {
        if (sprite->setTexture(path)) {
            sprite->setContentSize(size);
        }
    });
}

void RemotePicture::showOnButton(engine::Node* owner, engine::Button* button, const std::string& url,
                                 const engine::Size& size) {
    if (button == nullptr) {
        return;
    }
    fetch(owner, url, [button = engine::RefPtr<engine::Button>(button), size](const std::string& path) {
        if (button->loadTextureNormal(path)) {
            button->setContentSize(size);
        }
    });
}

} // namespace kp
