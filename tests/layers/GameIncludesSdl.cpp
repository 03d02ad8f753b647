// Compiled against game_game's include path by the layers.include_roots tests: SDL is not on the game
// core's include path.
#include <SDL.h>
