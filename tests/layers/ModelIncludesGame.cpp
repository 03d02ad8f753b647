// Compiled against game_model's include path by the layers.include_roots tests: a header of a layer
// above the model is not found, so the include fails to compile.
#include "game/data/FileCenter.h"
