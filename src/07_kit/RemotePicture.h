// A picture named by a server record: the cached file when there is one (at once), otherwise a download
// into the image cache; then the picture cache decodes it off the main thread at the pixel size it is
// shown at (within its memory budget), and the texture is taken and the shown size kept, but only
// while the owner is still on stage (the owner registers with NodeAvailable). A failed download or
// decode leaves the picture as it was.
#pragma once

#include "engine/assets/Image.h"
#include "engine/base/Geometry.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Node;
class Sprite;
class Texture;
} // namespace engine

namespace kp {

class RemotePicture {
  public:
    using Apply = std::function<void(const std::string& localPath)>;

    // The local file of the picture: at once when cached, otherwise after a successful download and
    // only if `owner` is still available. Nothing for an empty URL.
    static void fetch(engine::Node* owner, const std::string& url, Apply apply);
    // The sprite takes the picture as its texture and keeps `size`.
    static void show(engine::Node* owner, engine::Sprite* sprite, const std::string& url,
                     const engine::Size& size);
    // The button takes the picture as its normal image and keeps `size`.
    static void showOnButton(engine::Node* owner, engine::Button* button, const std::string& url,
                             const engine::Size& size);
    // The picture as a texture of at most the pixels `size` covers on this screen, for apply (only
    // while `owner` is available).
    static void picture(engine::Node* owner, const std::string& url, const engine::Size& size,
                        std::function<void(engine::Texture*)> apply);
    // The pixels a picture shown at `size` design points covers.
    static engine::ImageSize pixelsFor(const engine::Size& size);
};

} // namespace kp
