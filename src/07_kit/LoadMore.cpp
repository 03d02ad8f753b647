/*
 * Turns scroll events into calls of two loaders, one for new content and one for more. Pulling
 * past the bottom only arms the object; the load starts when the automatic scroll ends. Both loads
 * go through run, which raises a busy flag and hands the loader a function that lowers it.
 */
#include "kit/LoadMore.h"

#include "engine/ui/ScrollView.h"

#include <memory>

LoadMore* LoadMore::create(Loader newLoader, Loader moreLoader) {
    return engine::createObject<LoadMore>(std::move(newLoader), std::move(moreLoader));
}

bool LoadMore::init(Loader newLoader, Loader moreLoader) {
    newLoader_ = std::move(newLoader);
    moreLoader_ = std::move(moreLoader);
    return true;
}

void LoadMore::setScrollView(engine::ScrollView* scrollView) {
    scrollView_ = scrollView;
    if (scrollView == nullptr) {
        return;
    }
    // The listener holds a reference to this object, which therefore lives at least as long as the
    // listener.
    scrollView->addEventListener(
        [self = engine::RefPtr<LoadMore>(this)](engine::ScrollView*, engine::ScrollEvent event) {
            if (self->loadingNew_) {
                return;
            }
            if (event == engine::ScrollEvent::AutoScrollEnded) {
                if (self->armed_) {
                    // Disarmed before loading, so one pull starts at most one load.
                    self->armed_ = false;
                    self->loadMore();
                }
            } else if (event == engine::ScrollEvent::BouncedBottom) {
                if (!self->loadingMore_) {
                    self->startLoad();
                }
            }
        });
}

void LoadMore::startLoad() {
    if (scrollView_ != nullptr && scrollView_->getInnerContainerPosition().y > kPullThreshold) {
        armed_ = true;
    }
}

void LoadMore::loadNew() {
    run(newLoader_, &LoadMore::loadingNew_);
}

void LoadMore::loadMore() {
    if (loadingMore_) {
        return;
    }
    run(moreLoader_, &LoadMore::loadingMore_);
}

void LoadMore::run(const Loader& loader, bool LoadMore::*flag) {
    this->*flag = true;
    // With no loader nobody would ever report the end, so the flag is lowered at once.
    if (!loader) {
        this->*flag = false;
        return;
    }
    // Shared by all copies of the callback. Without it, a repeated call from an old load could
    // lower the flag while a newer load is still running.
    auto called = std::make_shared<bool>(false);
    loader([self = engine::RefPtr<LoadMore>(this), flag, called] {
        // Once per loader call, however often a loader calls it.
        if (!*called) {
            *called = true;
            self.get()->*flag = false;
        }
    });
}
