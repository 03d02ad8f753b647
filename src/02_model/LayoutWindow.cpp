/*
 * Makes room before adding, so the window never exceeds kRounds.
 */
#include "model/LayoutWindow.h"

#include <utility>

void LayoutWindow::record(FruitLayoutRound round) {
    if (rounds_.size() == kRounds) {
        rounds_.pop_front();
    }
    rounds_.push_back(std::move(round));
    ++recorded_;
}
