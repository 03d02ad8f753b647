// What the page's browser test reads of the running game, as the desktop's off-screen runs read it
// through --tap: the running scene, and where a node of a given name is shown. Exported by the web
// host's link; the answers are JSON text, valid until the next call.
#include "autoplay/SceneReader.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/sprites/DishNode.h"
#include "model/Player.h"
#include "model/User.h"

#include <nlohmann/json.hpp>
#include <string>

namespace {

std::string& answer() {
    static std::string text;
    return text;
}

} // namespace

extern "C" {

// {"scene": name, "frame": [w, h]}: the running scene and the frame's size in pixels.
const char* slicespin_probe_scene() {
    auto& director = engine::Director::getInstance();
    engine::Scene* scene = director.getRunningScene();
    nlohmann::json out{{"scene", scene != nullptr ? scene->getName() : ""},
                       {"frame", {director.getFrameSize().width, director.getFrameSize().height}}};
    answer() = out.dump();
    return answer().c_str();
}

// {"shown": bool, "x": px, "y": px}: the centre, in pixels of the frame from its top-left corner, of the
// first shown node of that name; {"shown": false} when none is.
const char* slicespin_probe_node(const char* name) {
    nlohmann::json out{{"shown", false}};
    if (engine::Node* node = autoplay::SceneReader::findShown(name != nullptr ? name : "")) {
        const engine::Vec2 pixel =
            engine::Director::getInstance().worldToPixel(autoplay::SceneReader::worldCentre(node));
        out = {{"shown", true}, {"x", pixel.x}, {"y", pixel.y}};
    }
    answer() = out.dump();
    return answer().c_str();
}

// {"uid", "coin", "diamond", "level"}: the signed-in player as this client holds it.
const char* slicespin_probe_player() {
    const Player* player = Player::getPlayer();
    nlohmann::json out{{"uid", User::getUser()->uid},
                       {"coin", player->coins},
                       {"diamond", player->diamonds},
                       {"level", player->level}};
    answer() = out.dump();
    return answer().c_str();
}

// How many fruit were cut in this level: the slices piled on the side plate (0 without a board).
int slicespin_probe_cut() {
    DishNode* dish = autoplay::SceneReader::findFirstOf<DishNode>();
    if (dish == nullptr) {
        return 0;
    }
    return static_cast<int>(dish->getChildrenCount()) - 1; // the plate itself is the first child
}

} // extern "C"
