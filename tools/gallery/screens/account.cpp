// Gallery entries of the account windows: settings, feedback, rating and the profile.
#include "DevServer.h"
#include "Gallery.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/TextBox.h"
#include "features/account/FeedbackWindow.h"
#include "features/account/ProfileWindow.h"
#include "features/account/RateWindow.h"
#include "features/account/SettingWindow.h"
#include "model/Store.h"
#include "model/User.h"
#include "scene/ContainerScene.h"

namespace {

using gallery::Registrar;
using gallery::Stage;

// Constructed before main() runs, which is what puts the entry on the list. No settle time is
// given, so the default of 0.5 s, or 30 frames, applies.
const Registrar kSettings{
    {"account_setting_window", "SettingWindow: the sound switch, feedback and rating", [](Stage& stage) {
         stage.addDarkBackdrop();
         Store::getStore()->mute = false;
         ContainerScene::showNode(SettingWindow::create());
     }}};

const Registrar kFeedback{
    {"account_feedback_window", "FeedbackWindow with a suggestion typed", [](Stage& stage) {
         stage.addDarkBackdrop();
         FeedbackWindow* window = FeedbackWindow::create();
         window->getTextBox()->setText("More fruit patterns on the later levels, please!");
         ContainerScene::showNode(window);
     }}};

const Registrar kRate{{"account_rate_window", "RateWindow: four stars given", [](Stage& stage) {
                           stage.addDarkBackdrop();
                           // Set before the window is created, so the stars are already given when
                           // it is built.
                           Store::getStore()->rate = 4;
                           ContainerScene::showNode(RateWindow::create());
                       }}};

const Registrar kProfile{
    {"account_profile_window", "ProfileWindow: the development server's avatar, the name and the code",
     [](Stage& stage) {
         stage.addDarkBackdrop();
         Store::getStore()->nickname = "";
         User* user = User::getUser();
         user->name = "Ana Lima";
         user->invitationCode = "K7Q2MZA";
         // When the server does not start, the avatar address stays as it was and the window is
         // still drawn.
         if (stage.startServer()) {
             user->avatar = stage.server()->apiBaseUrl() + "/static/avatar.png";
         }
         ProfileWindow* window = ProfileWindow::create();
         // Taken before any frame has run, so this is the picture the window starts with. A
         // different texture pointer later on shows that the downloaded avatar has replaced it.
         engine::Texture* const fallback = window->getAvatar()->getTexture();
         ContainerScene::showNode(window);
         // Ends at once when there is no avatar to wait for. The result is ignored on purpose:
         // after 10 s without a download, the picture is taken with the starting texture.
         stage.waitFor([&] { return user->avatar.empty() || window->getAvatar()->getTexture() != fallback; });
     }}};

} // namespace
