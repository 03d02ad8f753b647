/*
 * Sets up the titled list panel and turns each page of card records from the server into row
 * widgets, handed back in server order through the reply callback.
 */
#include "features/records/RecordWindow.h"

#include "features/records/RecordWidget.h"
#include "net/Server.h"

RecordWindow* RecordWindow::create() {
    return engine::createObject<RecordWindow>();
}

bool RecordWindow::init() {
    return initWithList(kPanelSize, "Gift Record", {{"Time", 0, 30}, {"Status", 1, kPanelSize.width - 30}},
                        "No gift cards ordered yet");
}

void RecordWindow::fetchPage(int32_t page, int32_t pageSize, PageReply reply) {
    // The answer may come after fetchPage has returned, so the closure owns the reply; ok travels
    // beside the rows, so a failed page is reported too.
    Server::getServer()->cardRecord(page, pageSize,
                                    [reply = std::move(reply)](bool ok, const std::vector<Record>& records) {
                                        Rows rows;
                                        for (const Record& record : records) {
                                            rows.emplace_back(RecordWidget::create(record));
                                        }
                                        reply(ok, std::move(rows));
                                    });
}
