/*
 * Supplies the paged list window with its columns and its rows. The base class handles the paging
 * and calls fetchPage, which turns the server's friends into row widgets and passes them back
 * through reply.
 */
#include "features/invite/FriendsWindow.h"

#include "features/invite/InviteeWidget.h"
#include "net/Server.h"

FriendsWindow* FriendsWindow::create() {
    return engine::createObject<FriendsWindow>();
}

bool FriendsWindow::init() {
    const float w = kPanelSize.width;
    // The last number of each column is its x: 30, 156 and 282 in this panel.
    return initWithList(kPanelSize, "Friends List",
                        {{"Time", 0, 30}, {"ID", 0.5f, w / 2}, {"Reward", 1, w - 30}},
                        "No friends have joined with your code yet");
}

void FriendsWindow::fetchPage(int32_t page, int32_t pageSize, PageReply reply) {
    Server::getServer()->friendList(page, pageSize,
                                    [reply = std::move(reply)](bool ok, const std::vector<Invitee>& friends) {
                                        Rows rows;
                                        for (const Invitee& invitee : friends) {
                                            rows.emplace_back(InviteeWidget::create(invitee));
                                        }
                                        // ok is passed on unchanged, so an empty page and a failed
                                        // request stay distinct.
                                        reply(ok, std::move(rows));
                                    });
}
