// "List of withdrawals": the recent withdrawals of all players, 20 a page, each with how long ago it
// happened, the player's shortened name and the amount. Pulling the list past its end asks for the
// next page.
#pragma once

#include "kit/PagedListWindow.h"

class RedeemWindow : public PagedListWindow {
  public:
    static constexpr engine::Size kPanelSize{312, 450};

    static RedeemWindow* create();
    using PagedListWindow::init;
    bool init() override;

    // The full reload and the next page (the paged list window's two loaders).
    void reloadCards(LoadMore::Done done) { reloadPage(std::move(done)); }
    void loadMoreCards(LoadMore::Done done) { loadMorePage(std::move(done)); }

    // Server::redeemList for the page; one RedeemWidget per withdrawal.
    void fetchPage(int32_t page, int32_t pageSize, PageReply reply) override;
};
