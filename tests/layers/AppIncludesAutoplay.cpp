// Compiled against game_app's include path by the layers.include_roots tests: the autoplay stands above
// the app, so the app does not find its headers.
#include "autoplay/Autoplay.h"
