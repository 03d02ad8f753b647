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
    Server::getServer()->invitationCodeCheck(
        code, [screen = engine::RefPtr<engine::Node>(screen), button = engine::RefPtr<engine::Widget>(button),
               code, accepted = std::move(accepted)](bool ok, const std::string& message) {
            FruitReport::getReport()->inviteSubmitClick.report("");
            if (ok) {
                User* user = User::getUser();
                user->inviterUid = code;
                user->synchronize();
            }
            if (!NodeAvailable::getInstance()->isAvilable(screen.get())) {
                return;
            }
            if (!ok) {
                if (button != nullptr) {
                    button->setEnabled(true);
                }
                kp::Alert::alert(refusalText(message), screen.get());
                return;
            }
            if (accepted) {
                accepted();
            }
            ContainerScene::showNode(CongratulationWindow::create(CongratulationWindow::For::Invited));
        });
    return true;
}

} // namespace invite
