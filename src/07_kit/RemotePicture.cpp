/*
 * Turns a picture's URL into a local file, then into a texture, then into the image of a sprite or
 * button. show and showOnButton only add the last step to picture, which runs fetch for the file
 * and hands the path to the picture cache. Both waits, for the download and for the decoding, are
 * guarded by the owner separately, since it can leave the stage during either one.
 */
#include "kit/RemotePicture.h"

#include "engine/assets/PictureCache.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/graphics/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
#include "net/Server.h"
#include "scene/NodeAvailable.h"

#include <algorithm>
#include <cmath>

namespace kp {

// A cached file is applied before this call returns and without asking whether the owner is
// available, so a caller must be ready for `apply` to run immediately. After a failed download
// `apply` is not called at all.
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

// Rounds up, so a fraction never costs a pixel: 33 points at a frame scale of 1.5 are 49.5, hence
// 50 pixels. Both lower bounds are 1, so a scale of 0.5 still gives 33 pixels, and a zero width at
// scale 2 gives 2 rather than an empty image.
engine::ImageSize RemotePicture::pixelsFor(const engine::Size& size) {
    // The frame's pixels per design point: a picture is never kept larger than it is drawn.
    const float scale = std::max(1.0f, engine::Director::getInstance().getFrameScale());
    return {static_cast<int>(std::ceil(std::max(1.0f, size.width) * scale)),
            static_cast<int>(std::ceil(std::max(1.0f, size.height) * scale))};
}

void RemotePicture::picture(engine::Node* owner, const std::string& url, const engine::Size& size,
                            std::function<void(engine::Texture*)> apply) {
    fetch(owner, url,
          [owner = engine::RefPtr<engine::Node>(owner), size,
           apply = std::move(apply)](const std::string& path) {
              // Decoded and scaled on the picture cache's worker; applied only while the owner is on stage.
              engine::PictureCache::shared().load(
                  path, pixelsFor(size), NodeAvailable::guard(owner.get(), [apply](engine::Texture* texture) {
                      if (texture != nullptr) {
                          apply(texture);
                      }
                  }));
          });
}

void RemotePicture::show(engine::Node* owner, engine::Sprite* sprite, const std::string& url,
                         const engine::Size& size) {
    if (sprite == nullptr) {
        return;
    }
    picture(owner, url, size,
            [sprite = engine::RefPtr<engine::Sprite>(sprite), size](engine::Texture* texture) {
                if (sprite->setTexture(texture)) {
                    sprite->setContentSize(size);
                }
            });
}

void RemotePicture::showOnButton(engine::Node* owner, engine::Button* button, const std::string& url,
                                 const engine::Size& size) {
    if (button == nullptr) {
        return;
    }
    picture(owner, url, size,
            [button = engine::RefPtr<engine::Button>(button), size](engine::Texture* texture) {
                if (button->loadTextureNormal(texture)) {
                    button->setContentSize(size);
                }
            });
}

} // namespace kp
