// The layout of one round: the placed fruit and the motion index drawn for it. The round engine keeps
// the latest rounds' in the store's window of layouts.
#pragma once

#include "model/FruitLayoutModel.h"

#include <utility>
#include <vector>

class FruitLayoutRound {
  public:
    std::vector<FruitLayoutModel> layouts;
    int style = 0;

    FruitLayoutRound() = default;
    FruitLayoutRound(std::vector<FruitLayoutModel> layouts_, int style_)
        : layouts(std::move(layouts_)), style(style_) {}
};
