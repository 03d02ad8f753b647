// The paged lists (the order records, the recent withdrawals, the invited friends): pull the list up
// twice so that further pages load, then close the window.
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "autoplay/policies/StepPolicy.h"
#include "kit/PagedListWindow.h"

namespace autoplay {

namespace {

class PagedListPolicy : public StepPolicy {
  public:
    std::string screen(const Front& front) const override { return front.modalType; }
    bool recognises(const Front& front) const override {
        return front.modal != nullptr &&
               SceneReader::find(PagedListWindow::kListName, front.modal) != nullptr;
    }

  protected:
    std::vector<Step> steps(Play&, const Front&) override { return {pull(), pull()}; }

  private:
    static Step pull() {
        return [](Play& play, const Front& front) {
            engine::Node* list = SceneReader::findShown(PagedListWindow::kListName, front.modal);
            if (list == nullptr) {
                return;
            }
            const engine::Vec2 centre = SceneReader::worldCentre(list);
            play.drag(centre, centre + engine::Vec2{0, 150});
        };
    }
};

} // namespace

std::unique_ptr<ScreenPolicy> makePagedListPolicy() {
    return std::make_unique<PagedListPolicy>();
}

} // namespace autoplay
