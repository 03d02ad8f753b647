// The rating window: five stars. One to three stars lead to the feedback window; four or five open
// the application's store page and record the rating in Store rate, saved at once.
#pragma once

#include "kit/ModalWindow.h"

#include <array>

namespace engine {
class Button;
class Sprite;
} // namespace engine

class RateWindow : public ModalWindow {
  public:
    static constexpr engine::Size kPanelSize{312, 169};
    static constexpr int kStars = 5;
    // The three nodes of star i carry the tags kOffTag + i, kOnTag + i and kButtonTag + i.
    static constexpr int kOffTag = 100;
    static constexpr int kOnTag = 200;
    static constexpr int kButtonTag = 300;
    // Buttons are named "rateStar0" ... "rateStar4".
    static constexpr const char* kStarNamePrefix = "rateStar";

    static RateWindow* create();
    using ModalWindow::init;
    bool init() override;

    // The x of star i on a panel of this width.
    static float starX(float panelWidth, int index);

    // Index 0 to 4.
    void starButtonDidTap(int index);

    engine::Sprite* getUnlitStar(int index) const { return unlit_.at(index); }
    engine::Sprite* getLitStar(int index) const { return lit_.at(index); }
    engine::Button* getStarButton(int index) const { return buttons_.at(index); }

  private:
    void light(int count);

    std::array<engine::Sprite*, kStars> unlit_{}; // children of the panel
    std::array<engine::Sprite*, kStars> lit_{};
    std::array<engine::Button*, kStars> buttons_{};
};
