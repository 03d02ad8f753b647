// The two lower layers of a scene the game is played in: the backdrop at the bottom and the game node
// above it, both covering the visible area, the game node reporting to the scene as its host. The main
// game scene adds its home overlay above them; the benchmark, the gallery and the tests use them alone.
#pragma once

namespace engine {
class Node;
}

class GameBgNode;
class GameHost;
class GameNode;

struct GameLayers {
    GameBgNode* backdrop = nullptr; // children of the scene
    GameNode* game = nullptr;

    // Adds both to `scene` (z-orders 0 and 1). Both null (nothing added) when one cannot be made.
    static GameLayers addTo(engine::Node& scene, GameHost& host);
};
