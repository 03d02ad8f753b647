// The paged list window that the gift-record, withdrawal and friends windows are twins of: column
// captions on one line 85 below the panel's top, a rule 104 below it, the list view filling the panel
// from its bottom up to the rule, and a LoadMore that reloads once at creation and adds a page on each
// overscroll. A subclass fetches one page and replies with its rows; the window appends them and moves
// to the next page (also after an empty page), or, on failure, leaves list and page as they were.
// While a load has answered and the list holds no row, one line in the middle of the list says so (the
// window's empty text), so an empty list never looks like one that failed to draw.
// Closing goes through the modal container; the window holds its controller until it is destroyed.
#pragma once

#include "engine/base/Ref.h"
#include "kit/LoadMore.h"
#include "kit/ModalWindow.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Label;
class ListView;
class Sprite;
} // namespace engine

class PagedListWindow : public ModalWindow {
  public:
    // One column caption: its text, its anchor's x (0 left, 0.5 middle, 1 right) and its x on the panel.
    struct Caption {
        std::string text;
        float anchorX = 0;
        float x = 0;
    };
    using Rows = std::vector<engine::RefPtr<engine::Node>>;
    // Called exactly once per page request.
    using PageReply = std::function<void(bool ok, Rows rows)>;

    static constexpr int32_t kFirstPage = 1;
    static constexpr int32_t kPageSize = 20;
    static constexpr float kCaptionFontSize = 16;
    static constexpr const char* kListName = "pagedList";

    ~PagedListWindow() override;

    static constexpr const char* kEmptyLineName = "pagedListEmpty";
    // The dark bed under the list keeps this far from the panel's sides and bottom.
    static constexpr float kBedInset = 10;

    // Builds the panel, captions, rule and list, then loads the first page. `emptyText` is the line an
    // empty list shows.
    bool initWithList(const engine::Size& panelSize, const std::string& title,
                      const std::vector<Caption>& captions, const std::string& emptyText);

    // Asks the server for one page; replies once, whatever happens.
    virtual void fetchPage(int32_t page, int32_t pageSize, PageReply reply) = 0;

    // The new loader: all rows go, the paging starts again at page 1 of 20, then the first page loads.
    void reloadPage(LoadMore::Done done);
    // The more loader: the current page; `done` runs once in every case.
    void loadMorePage(LoadMore::Done done);

    engine::ListView* getListView() const { return list_; }
    LoadMore* getLoadMore() const { return loadMore_.get(); }
    engine::Sprite* getRule() const { return rule_; }
    engine::Label* getEmptyLine() const { return empty_; }
    engine::Node* getBed() const { return bed_; }
    const std::vector<engine::Label*>& getCaptions() const { return captions_; }
    int32_t getPage() const { return page_; }
    int32_t getPageSize() const { return pageSize_; }

  private:
    std::vector<engine::Label*> captions_; // children of the panel
    engine::Sprite* rule_ = nullptr;
    engine::ListView* list_ = nullptr;
    engine::Label* empty_ = nullptr; // a child of the panel, over the list's middle
    engine::Node* bed_ = nullptr;    // a child of the panel, under the list
    engine::RefPtr<LoadMore> loadMore_;
    int32_t page_ = kFirstPage;
    int32_t pageSize_ = kPageSize;
};
