// The order form of one gift card: its diamond cost on a plate, the e-mail address twice and a phone
// number, and OK. OK checks the balance and the fields, then places the order; the cost is taken from
// the shown balance when the server accepts it (also when the form was closed meanwhile, so the balance
// never stays too high), and the form gives way to the congratulation window. What is typed goes to
// the server as text in the encrypted body; nothing here interprets it.
#pragma once

#include "kit/FailedOperation.h"
#include "kit/ModalWindow.h"
#include "model/Card.h"

namespace engine {
class EditBox;
class Label;
class Sprite;
} // namespace engine

namespace kp {
class Button;
}

class CardWindow : public ModalWindow {
  public:
    static constexpr engine::Size kPanelSize{312, 395};
    static constexpr const char* kEmailFieldName = "emailField";
    static constexpr const char* kConfirmationFieldName = "confirmationField";
    static constexpr const char* kPhoneFieldName = "phoneField";
    static constexpr const char* kOkButtonName = "cardOkButton";

    static CardWindow* create(const Card& card);
    using ModalWindow::init;
    bool init(const Card& card);

    // Checks, then Server::cardExchange with the fields' texts. Runs when a touch on OK ends.
    void okButtonDidTap();

    const Card& getCard() const { return card_; }
    engine::Sprite* getCostPlate() const { return plate_; }
    engine::Sprite* getDiamondIcon() const { return icon_; }
    engine::Label* getCostLabel() const { return cost_; }
    engine::Label* getInstructionLabel() const { return instruction_; }
    engine::EditBox* getEmailField() const { return email_; }
    engine::EditBox* getConfirmationField() const { return confirmation_; }
    engine::EditBox* getPhoneField() const { return phone_; }
    kp::Button* getOkButton() const { return ok_; }

  private:
    // A 217 × 29 edit field whose box stands below `above` (its top `gap` under the other's bottom).
    engine::EditBox* addField(engine::Node* above, float gap, const char* placeholder, const char* name);
    void orderDidFinish(bool ok);

    Card card_;
    engine::Sprite* plate_ = nullptr; // children of the panel (icon and cost of the plate)
    engine::Sprite* icon_ = nullptr;
    engine::Label* cost_ = nullptr;
    engine::Label* instruction_ = nullptr;
    engine::EditBox* email_ = nullptr; // children of their boxes
    engine::EditBox* confirmation_ = nullptr;
    engine::EditBox* phone_ = nullptr;
    kp::Button* ok_ = nullptr;
    kp::DisabledWhileBusy ordering_; // OK while an order is out
};
