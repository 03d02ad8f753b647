// Gallery entries of the invitations: the scene with and without an inviter, the invitation prompt
// and the friends list.
#include "Gallery.h"
#include "engine/base/MainQueue.h"
#include "features/invite/FriendsWindow.h"
#include "features/invite/InviteScene.h"
#include "features/invite/InviteWindow.h"
#include "features/invite/InviteeWidget.h"
#include "model/Store.h"
#include "model/User.h"
#include "scene/ContainerScene.h"

namespace {

using gallery::Registrar;
using gallery::Stage;

void player(const char* inviter) {
    User* user = User::getUser();
    user->uid = "K7Q2MZA";
    user->invitationCode = user->uid;
    user->inviterUid = inviter;
    Store::getStore()->inviteBonus = 100;
    Store::getStore()->invitationCodeBonus = 50;
}

// The friends list with a page of friends as the server would send it (newest first).
class SampleFriendsWindow : public FriendsWindow {
  public:
    static SampleFriendsWindow* create() { return engine::createObject<SampleFriendsWindow>(); }
    void fetchPage(int32_t page, int32_t, PageReply reply) override {
        Rows rows;
        if (page == 1) {
            const char* names[] = {"H3KD9QA", "PZ4MW2C", "T8XNB5R", "A2VJ6LE", "W9QF3ZS", "M5RT7KC"};
            for (int i = 0; i < 6; ++i) {
                rows.emplace_back(
                    InviteeWidget::create({"2026-12-" + std::to_string(24 - i * 3), names[i], 100}));
            }
        }
        // On a later frame, as a server's answer comes: the window is on stage by then.
        engine::MainQueue::shared().post(
            [reply = std::move(reply), rows = std::move(rows)]() mutable { reply(true, std::move(rows)); });
    }
};

const Registrar kScene{
    {"invite_scene", "InviteScene: the code panel and the form to enter a friend's code", [](Stage& stage) {
         player("");
         stage.runScene(InviteScene::create());
     }}};

const Registrar kSceneWithInviter{{"invite_scene_with_inviter",
                                   "InviteScene of a player who has entered a friend's code: no form",
                                   [](Stage& stage) {
                                       player("H3KD9QA");
                                       stage.runScene(InviteScene::create());
                                   }}};

const Registrar kPrompt{
    {"invite_window", "InviteWindow: the invitation prompt of the home screen", [](Stage& stage) {
         player("");
         stage.addDarkBackdrop();
         ContainerScene::showNode(InviteWindow::create());
     }}};

const Registrar kFriends{{"invite_friends_window",
                          "FriendsWindow: the friends who joined with the player's code", [](Stage& stage) {
                              player("");
                              stage.runScene(InviteScene::create());
                              ContainerScene::showNode(SampleFriendsWindow::create());
                          }}};

} // namespace
