// The image buttons of the feature screens: an engine button showing its image at the size the
// screen gives (not the image's own), named for the screen driver and anchored as the layout says.
// Its tap is a touch that ends inside it.
#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <string>

namespace engine {
class Button;
}

namespace features {

// Null when an image is missing. `pressed` may be empty; `tap` runs when a touch on it ends inside.
engine::Button* createImageButton(const std::string& name, const std::string& normal,
                                  const std::string& pressed, const engine::Size& size,
                                  const engine::Vec2& anchor, std::function<void()> tap);

} // namespace features
