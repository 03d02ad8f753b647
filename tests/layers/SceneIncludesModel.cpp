// Compiled against game_scene's include path by the layers.include_roots tests: the scene base stands on
// the modal stack and the engine only, so the model's headers are not found.
#include "model/Player.h"
