// The gift shop: open the region list and choose another region, open a card's order form, open the
// order records and the recent-withdrawals list (their policies pull them to page in), then leave.
#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "autoplay/policies/StepPolicy.h"
#include "features/shop/AreaWidget.h"
#include "features/shop/CardWidget.h"
#include "features/shop/ShopScene.h"
#include "features/shop/ShopTicker.h"

namespace autoplay {

namespace {

// A shown node of that name, picked at random among those whose centre lies within `within` (a list
// clips the rows scrolled out of it), or anywhere when `within` is null.
engine::Node* anyShown(Play& play, const char* name, engine::Node* from, engine::Node* within = nullptr) {
    engine::Vec2 low{-1e9f, -1e9f}, high{1e9f, 1e9f};
    if (within != nullptr) {
        const engine::Size size = within->getContentSize();
        low = within->convertToWorldSpace({0, 0});
        high = within->convertToWorldSpace({size.width, size.height});
    }
    return play.anyOf(SceneReader::findAll(
        [&](engine::Node* n) {
            if (n->getName() != name || !SceneReader::isTappable(n)) {
                return false;
            }
            const engine::Vec2 c = SceneReader::worldCentre(n);
            return c.x > low.x && c.x < high.x && c.y > low.y && c.y < high.y;
        },
        from));
}

class ShopPolicy : public StepPolicy {
  public:
    std::string screen(const Front&) const override { return "ShopScene"; }
    bool recognises(const Front& front) const override {
        return front.sceneInFrontAs<ShopScene>() != nullptr;
    }

  protected:
    std::vector<Step> steps(Play&, const Front&) override {
        return {
            [](Play& p, const Front& front) {
                Finger::tap(anyShown(p, CardWidget::kName, front.scene,
                                     SceneReader::findShown(ShopScene::kCardGridName, front.scene)));
            },
            tapStep(ShopScene::kGiftRecordButtonName),
            tapStep(ShopTicker::kMoreButtonName),
            tapStep(ShopScene::kRegionArrowName),
            [](Play& p, const Front& front) { Finger::tap(anyShown(p, AreaWidget::kName, front.scene)); },
            [](Play&, const Front& front) {
                // A list still open takes the next tap outside it to close.
                if (SceneReader::findShown(ShopScene::kRegionListName, front.scene) != nullptr) {
                    Finger::tap(SceneReader::findShown(ShopScene::kDismissLayerName, front.scene));
                }
            },
        };
    }
    double gap() const override { return 1.5; } // the region's cards and the lists load
};

} // namespace

std::unique_ptr<ScreenPolicy> makeShopPolicy() {
    return std::make_unique<ShopPolicy>();
}

} // namespace autoplay
