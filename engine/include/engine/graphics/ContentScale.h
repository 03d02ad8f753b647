// Images are drawn at several pixels per design point (the director's content scale factor): a
// sprite's natural size in points is its image's pixel size divided by that factor.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// The director's content scale factor (1 when it is not positive).
float contentScale();
Size pixelsToPoints(const Size& pixels);

} // namespace engine
