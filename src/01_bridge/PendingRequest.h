// The one outstanding platform request of a kind (sign-in, share, advertisement) and its completion.
// A completion runs at most once: with the platform's result, or with failure when a newer request of
// the same kind replaces it.
#pragma once

#include <functional>
#include <utility>

namespace qn {

template <class... Args> class PendingRequest {
  public:
    using Completion = std::function<void(Args...)>;

    bool isPending() const { return pending_; }

    // Completes the pending request with `failure`, then holds `completion` as the pending one. The
    // loop catches a replaced completion that itself starts a request of this kind: that one is
    // replaced in turn, so none is overwritten unanswered.
    void replace(Completion completion, Args... failure) {
        while (pending_) {
            finish(failure...);
        }
        pending_ = true;
        completion_ = std::move(completion);
    }

    // Empties the slot and then calls the completion, so a request the completion starts stays
    // pending. False (and nothing called) when nothing was pending.
    bool finish(Args... result) {
        if (!pending_) {
            return false;
        }
        pending_ = false;
        Completion completion = std::move(completion_);
        completion_ = nullptr;
        if (completion) {
            completion(result...);
        }
        return true;
    }

  private:
    bool pending_ = false;
    Completion completion_;
};

} // namespace qn
