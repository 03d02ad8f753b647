// The armory: draw a weapon with a video (free), with coins, now and then with diamonds, choose one of
// the weapons on the first page, then leave by the back-home button or the phone's back button.
#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "autoplay/policies/StepPolicy.h"
#include "game/armory/WeaponScene.h"

namespace autoplay {

namespace {

class ArmoryPolicy : public StepPolicy {
  public:
    std::string screen(const Front&) const override { return "WeaponScene"; }
    bool recognises(const Front& front) const override {
        return front.sceneInFrontAs<WeaponScene>() != nullptr;
    }

  protected:
    std::vector<Step> steps(Play&, const Front&) override {
        return {
            [](Play& play, const Front& front) {
                play.setAd(play.chooseAd(0.8));
                Finger::tap(SceneReader::findShown(WeaponScene::kAdDrawName, front.scene));
            },
            tapStep(WeaponScene::kCoinDrawName),
            [](Play& play, const Front& front) {
                if (play.chance(0.3)) {
                    Finger::tap(SceneReader::findShown(WeaponScene::kDiamondDrawName, front.scene));
                }
            },
            [](Play& play, const Front& front) {
                // A weapon on the page in view, owned or not (a locked one is not taken).
                Finger::tap(play.anyOf(SceneReader::findAll(
                    [](engine::Node* n) {
                        return n->getName().rfind(WeaponTile::kFrameName, 0) == 0 &&
                               SceneReader::isTappable(n);
                    },
                    front.scene)));
            },
        };
    }
    double gap() const override { return 1.5; } // a draw's answer and its animation
};

} // namespace

std::unique_ptr<ScreenPolicy> makeArmoryPolicy() {
    return std::make_unique<ArmoryPolicy>();
}

} // namespace autoplay
