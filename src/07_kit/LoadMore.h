// The paging controller of a scrolling list: a full reload (load new, run by the owner) and the next
// page when the player pulls the list more than 20 units past its bottom and lets go (load more). It
// fetches nothing itself: it calls the owner's two loaders, never starts a page while the previous one
// is out, and ignores scroll events while a reload runs. Each `done` handed to a loader holds the
// controller until it has run, so a page that finishes after its window closed still finds it.
#pragma once

#include "engine/base/Ref.h"

#include <functional>

namespace engine {
class ScrollView;
}

class LoadMore : public engine::Ref {
  public:
    using Done = std::function<void()>;
    using Loader = std::function<void(Done done)>;
    // How far (in units) the list must be pulled past its bottom to arm the next page.
    static constexpr float kPullThreshold = 20;

    static LoadMore* create(Loader newLoader, Loader moreLoader);
    virtual bool init(Loader newLoader, Loader moreLoader);

    // Watches the view's scroll events (6, bounced at the bottom; 12, automatic scroll ended). Once.
    // The view holds the controller from then on, so its events never reach a freed one.
    void setScrollView(engine::ScrollView* scrollView);
    // Arms when the inner container stands more than 20 units above its resting bottom position;
    // otherwise leaves the armed flag as it is.
    virtual void startLoad();
    // The new loader, unguarded (the owner calls it).
    virtual void loadNew();
    // The more loader, unless one is out.
    virtual void loadMore();

    bool isLoadingNew() const { return loadingNew_; }
    bool isArmed() const { return armed_; }
    bool isLoadingMore() const { return loadingMore_; }
    engine::ScrollView* getScrollView() const { return scrollView_; }

  private:
    void run(const Loader& loader, bool LoadMore::*flag);

    Loader newLoader_;
    Loader moreLoader_;
    bool loadingNew_ = false;
    bool armed_ = false;
    bool loadingMore_ = false;
    engine::ScrollView* scrollView_ = nullptr; // not held: the owner's child
};
