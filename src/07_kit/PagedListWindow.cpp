/*
 * Builds a captioned panel with a scrolling list and feeds that list page by page. Creation ends
 * by starting the first load: the controller calls reloadPage, which clears the list and resets
 * the paging, then goes through loadMorePage as every later page does. loadMorePage asks the
 * subclass for the current page, and a good reply appends its rows and moves the page number on.
 * The views belong to the panel and the window keeps plain pointers to them, while the controller
 * is held by reference.
 */
#include "kit/PagedListWindow.h"

#include "engine/graphics/Label.h"
#include "engine/graphics/NineSliceSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/ListView.h"
#include "kit/ScaleSprite.h"
#include "kit/Style.h"
#include "scene/NodeAvailable.h"

PagedListWindow::~PagedListWindow() = default;

bool PagedListWindow::initWithList(const engine::Size& panelSize, const std::string& title,
                                   const std::vector<Caption>& captions, const std::string& emptyText) {
    // Window::init can succeed without a panel, so the panel is checked as well before anything is
    // hung on it.
    if (!Window::init(panelSize, title, false) || getBackground() == nullptr) {
        return false;
    }
    kp::ScaleSprite* panel = getBackground();
    const float captionY = panelSize.height - 85;
    for (const Caption& caption : captions) {
        engine::Label* label =
            engine::Label::createWithTtf(caption.text, kp::style::kRoundedFont, kCaptionFontSize);
        if (label == nullptr) {
            return false;
        }
        label->setTextColor(kp::style::kPanelText);
        label->setAnchorPoint({caption.anchorX, 0.5f});
        label->setPosition(caption.x, captionY);
        panel->addChild(label);
        captions_.push_back(label);
    }
    rule_ = engine::Sprite::createFromFile("window_under_line.png");
    list_ = engine::ListView::create();
    if (rule_ == nullptr || list_ == nullptr) {
        return false;
    }
    rule_->setAnchorPoint({0.5f, 0.5f});
    rule_->setContentSize({282, 1});
    rule_->setPosition(panelSize.width / 2, panelSize.height - 104);
    panel->addChild(rule_);
    const float ruleY = rule_->getPositionY();
    // The rows' light teal reaches 4.5 : 1 on a dark ground only: a bed under the list, inside the
    // panel's rim.
    bed_ = engine::NineSliceSprite::createFromFile("window_list_bg.png");
    if (bed_ == nullptr) {
        return false;
    }
    bed_->setAnchorPoint({0.5f, 0.5f});
    // The bed starts 10 above the panel's bottom and ends 4 below the rule. On a panel 400 high
    // the rule is at 296, so the bed is 296 - 10 - 4 = 282 high, centred at 10 + 141 = 151, with
    // its top at 292.
    bed_->setContentSize({panelSize.width - 2 * kBedInset, ruleY - kBedInset - 4});
    bed_->setPosition(panelSize.width / 2, kBedInset + bed_->getContentSize().height / 2);
    panel->addChild(bed_); // after the panel's own images, before the list
    list_->setName(kListName);
    list_->setDirection(engine::ScrollView::Direction::Vertical);
    list_->setScrollBarEnabled(false);
    list_->setAnchorPoint({0.5f, 0.5f});
    list_->setContentSize({panelSize.width, ruleY});
    list_->setPosition(panelSize.width / 2, ruleY / 2);
    panel->addChild(list_);
    empty_ = engine::Label::createWithTtf(emptyText, kp::style::kRoundedFont, kCaptionFontSize);
    if (empty_ == nullptr) {
        return false;
    }
    empty_->setName(kEmptyLineName);
    empty_->setTextColor(kp::style::kCurrencyText); // light, on the dark bed
    empty_->setAnchorPoint({0.5f, 0.5f});
    empty_->setPosition(list_->getPosition());
    empty_->setVisible(false);
    panel->addChild(empty_);

    loadMore_ = LoadMore::create([this](LoadMore::Done done) { reloadPage(std::move(done)); },
                                 [this](LoadMore::Done done) { loadMorePage(std::move(done)); });
    if (loadMore_ == nullptr) {
        return false;
    }
    loadMore_->setScrollView(list_);
    // This comes last because the load reaches reloadPage and the subclass's fetchPage while
    // initWithList is still running: the list and the empty line must exist, and a subclass must
    // have ready whatever its fetchPage reads before it calls initWithList.
    loadMore_->loadNew();
    return true;
}

void PagedListWindow::reloadPage(LoadMore::Done done) {
    list_->removeAllItems();
    empty_->setVisible(false); // until the first page says
    page_ = kFirstPage;
    pageSize_ = kPageSize;
    loadMorePage(std::move(done));
}

// Only the change to the list goes through the guard; `done` stays outside it, so the controller
// is told that the page is over even when the window has left the stage or the request failed.
// Without that call it would count the page as still out and start no other.
void PagedListWindow::loadMorePage(LoadMore::Done done) {
    // The window is held until its page answers; what it shows changes only while it is on stage.
    auto show = NodeAvailable::guard(this, [this](const Rows& rows) {
        for (const auto& row : rows) {
            if (row != nullptr) {
                list_->pushBackItem(row.get());
            }
        }
        // Moves on only here, after a good reply. With pages 1 and 2 shown the number is 3; if
        // that request fails it stays 3, and the next pull asks for page 3 again.
        ++page_;
        empty_->setVisible(list_->getItems().empty());
    });
    fetchPage(page_, pageSize_,
              [show = std::move(show), done = std::move(done)](bool ok, const Rows& rows) mutable {
                  if (ok) {
                      show(rows);
                  }
                  if (done) {
                      done();
                  }
              });
}
