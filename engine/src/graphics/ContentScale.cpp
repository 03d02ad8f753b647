/*
 * Converts pixel sizes to points by dividing by the director's content scale; a factor that is not
 * positive counts as 1.
 */
#include "engine/graphics/ContentScale.h"

#include "engine/core/Director.h"

namespace engine {

float contentScale() {
    float factor = Director::getInstance().getContentScaleFactor();
    return factor > 0 ? factor : 1;
}

Size pixelsToPoints(const Size& pixels) {
    float k = contentScale();
    return {pixels.width / k, pixels.height / k};
}

} // namespace engine
