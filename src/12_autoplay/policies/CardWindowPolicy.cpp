// The order form of a gift card: an e-mail address twice and a phone number, then OK (the server
// refuses when the diamonds do not reach), then the form is closed if it is still up.
#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Policies.h"
#include "autoplay/policies/StepPolicy.h"
#include "features/exchange/CardWindow.h"

namespace autoplay {

namespace {

constexpr const char* kEmail = "autoplay@example.com";

class CardWindowPolicy : public StepPolicy {
  public:
    std::string screen(const Front&) const override { return "CardWindow"; }
    bool recognises(const Front& front) const override { return front.modalAs<CardWindow>() != nullptr; }

  protected:
    std::vector<Step> steps(Play&, const Front&) override {
        return {
            fill(CardWindow::kEmailFieldName, kEmail),
            fill(CardWindow::kConfirmationFieldName, kEmail),
            fill(CardWindow::kPhoneFieldName, "+1 555 0100"),
            tapStep(CardWindow::kOkButtonName),
        };
    }
    double gap() const override { return 0.5; }

  private:
    static Step fill(const char* field, const char* text) {
        return [field, text](Play&, const Front& front) {
            if (Finger::tap(SceneReader::findShown(field, front.modal))) {
                Finger::type(text);
            }
        };
    }
};

} // namespace

std::unique_ptr<ScreenPolicy> makeCardWindowPolicy() {
    return std::make_unique<CardWindowPolicy>();
}

} // namespace autoplay
