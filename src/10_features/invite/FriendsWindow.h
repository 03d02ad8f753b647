// The friends who joined with the player's invitation code, twenty to a page: the paged list window
// with the columns Time, ID and Reward and one InviteeWidget per friend, in the server's order.
#pragma once

#include "kit/PagedListWindow.h"

class FriendsWindow : public PagedListWindow {
  public:
    static constexpr engine::Size kPanelSize{312, 353};

    static FriendsWindow* create();
    using PagedListWindow::init;
    bool init() override;

    // The new loader (all rows go, page 1 of 20 again) and the more loader (the current page).
    void reloadFriends(LoadMore::Done done) { reloadPage(std::move(done)); }
    void loadMoreFriends(LoadMore::Done done) { loadMorePage(std::move(done)); }

    // Server::friendList for the page, answered with one row per friend.
    void fetchPage(int32_t page, int32_t pageSize, PageReply reply) override;
};
