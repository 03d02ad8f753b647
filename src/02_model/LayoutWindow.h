// The layouts of the latest rounds played, oldest first: a window of at most kRounds, so that a long
// session does not grow by a round's layout every round.
#pragma once

#include "model/FruitLayoutRound.h"

#include <cstddef>
#include <deque>

class LayoutWindow {
  public:
    static constexpr std::size_t kRounds = 32;

    // The newest round's layout; the oldest goes when the window is full.
    void record(FruitLayoutRound round);

    bool empty() const { return rounds_.empty(); }
    std::size_t size() const { return rounds_.size(); }
    const FruitLayoutRound& back() const { return rounds_.back(); }
    const FruitLayoutRound& operator[](std::size_t i) const { return rounds_[i]; }
    // Rounds recorded since launch, also those the window no longer holds.
    std::size_t recorded() const { return recorded_; }

  private:
    std::deque<FruitLayoutRound> rounds_;
    std::size_t recorded_ = 0;
};
