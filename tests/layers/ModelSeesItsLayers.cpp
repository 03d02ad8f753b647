// Compiled against game_model's include path by the layers.include_roots tests: the headers of the
// model and of what it links are found.
#include "bridge/Bridge.h"
#include "engine/storage/FileUtils.h"
#include "model/Player.h"
