/*
 * Sends a typed code to the server and handles the answer in two layers. The outer callback
 * reports and stores the inviter without needing the screen; the inner one, guarded by the screen,
 * changes the button and shows the result.
 */
#include "features/invite/CodeCheck.h"

#include "analytics/FruitReport.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "features/exchange/CongratulationWindow.h"
#include "kit/Alert.h"
#include "kit/Style.h"
#include "model/User.h"
#include "net/Server.h"
#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

namespace invite {

std::string refusalText(const std::string& message) {
    // Without a "desc" the server client hands back the whole answer, "null" when none arrived.
    if (message.empty() || message == "null" || message.front() == '{') {
        return kp::style::kFailedOperationText;
    }
    return message;
}

bool checkCode(engine::Node* screen, engine::Widget* button, const std::string& code,
               std::function<void()> accepted) {
    if (code.empty() || screen == nullptr) {
        return false;
    }
    if (button != nullptr) {
        button->setEnabled(false);
    }
    // The RefPtr keeps the button alive until the answer. On success it is left disabled, so the
    // same screen cannot submit again.
    auto answered =
        NodeAvailable::guard(screen, [screen, button = engine::RefPtr<engine::Widget>(button),
                                      accepted = std::move(accepted)](bool ok, const std::string& message) {
            if (!ok) {
                if (button != nullptr) {
                    button->setEnabled(true);
                }
                kp::Alert::alert(refusalText(message), screen);
                return;
            }
            if (accepted) {
                accepted();
            }
            ContainerScene::showNode(CongratulationWindow::create(CongratulationWindow::For::Invited));
        });
    // The code is captured by value because the caller's string may be gone when the answer
    // arrives.
    Server::getServer()->invitationCodeCheck(
        code, [code, answered = std::move(answered)](bool ok, const std::string& message) mutable {
            FruitReport::getReport()->inviteSubmitClick.report("");
            if (ok) { // the inviter is kept whether or not the screen is still there
                User* user = User::getUser();
                user->inviterUid = code;
                user->synchronize();
            }
            answered(ok, message);
        });
    return true;
}

} // namespace invite
