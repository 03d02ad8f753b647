// "Gift Record": the player's own gift-card orders, 20 a page, newest first as the server sends them,
// each with its time and state. Pulling the list past its end asks for the next page.
#pragma once

#include "kit/PagedListWindow.h"

class RecordWindow : public PagedListWindow {
  public:
    static constexpr engine::Size kPanelSize{312, 353};

    static RecordWindow* create();
    using PagedListWindow::init;
    bool init() override;

    // The full reload and the next page (the paged list window's two loaders).
    void reloadCards(LoadMore::Done done) { reloadPage(std::move(done)); }
    void loadMoreCards(LoadMore::Done done) { loadMorePage(std::move(done)); }

    // Server::cardRecord for the page; one RecordWidget per order.
    void fetchPage(int32_t page, int32_t pageSize, PageReply reply) override;
};
