/*
 * Sets up the three-column list panel and turns each page of withdrawals from the server into row
 * widgets for the paged list window.
 */
#include "features/records/RedeemWindow.h"

#include "features/records/RedeemWidget.h"
#include "net/Server.h"

RedeemWindow* RedeemWindow::create() {
    return engine::createObject<RedeemWindow>();
}

bool RedeemWindow::init() {
    // On the 312 wide panel, Name sits at 156, the middle, and Currency at 312 - 20 = 292.
    return initWithList(
        kPanelSize, "List of withdrawals",
        {{"Time", 0, 30}, {"Name", 0.5f, kPanelSize.width / 2}, {"Currency", 1, kPanelSize.width - 20}},
        "No withdrawals yet");
}

void RedeemWindow::fetchPage(int32_t page, int32_t pageSize, PageReply reply) {
    // The closure owns the reply because the answer may outlast this call; a failure is passed on
    // through ok.
    Server::getServer()->redeemList(page, pageSize,
                                    [reply = std::move(reply)](bool ok, const std::vector<Redeem>& redeems) {
                                        Rows rows;
                                        for (const Redeem& redeem : redeems) {
                                            rows.emplace_back(RedeemWidget::create(redeem));
                                        }
                                        reply(ok, std::move(rows));
                                    });
}
