// The armory: the 32 weapons on two swipeable pages of 4 × 4 tiles. The player chooses the weapon used
// in play among the unlocked ones, and unlocks new ones at random (page 0 for coins or a video, page 1
// for diamonds); the server picks the weapon. It leaves by putting a new main scene in place
// (Navigator::goHome), followed by an interstitial.
#pragma once

#include "game/armory/ArmoryGrid.h"
#include "game/armory/WeaponTile.h"
#include "kit/OneAtATime.h"
#include "scene/ContainerScene.h"
#include "scene/OnStage.h"

#include <array>
#include <cstdint>

namespace engine {
class Button;
class PageView;
class Sprite;
class Widget;
} // namespace engine
class WeaponSprite;

class WeaponScene : public OnStage<ContainerScene> {
  public:
    // The draw buttons' names (the tests and the autoplay find them by these).
    static constexpr const char* kAdDrawName = "adRandomButton";
    static constexpr const char* kCoinDrawName = "coinRandomButton";
    static constexpr const char* kDiamondDrawName = "diamondRandomButton";
    static WeaponScene* create();
    bool init() override;

    // Makes weapon n the weapon used in play: the sound, the store (saved), the frame, the preview.
    void changeCurrentWeapon(int n);
    // Shows weapon n as unlocked (the unlock animation); it is not selected.
    void getWeapon(int n);

    void coinRandomButtonDidTap();
    void diamondRandomButtonDidTap();
    void adButtonDidTap();
    void backButtonDidTap();
    // The phone's back button: the top modal node goes if one is shown, else the armory is left.
    void physicalBackButtonDidTap() override;

    // For tests and the gallery.
    const armory::Grid& getGrid() const { return grid_; }
    engine::PageView* getPageView() const { return pageView_; }
    engine::Widget* getPage(int page) const { return pages_.at(static_cast<std::size_t>(page)); }
    const WeaponTile& getTile(int weapon) const { return tiles_.at(static_cast<std::size_t>(weapon)); }
    WeaponSprite* getPreview() const { return preview_; }

  private:
    enum class Draw { Coins, Diamonds, Video };

    bool buildBackdrop();
    bool buildPages();
    bool buildDrawButtons();
    bool buildPreviewAndHeader();
    void frameTouched(int weapon, int type);
    // The random unlock after the price check (or the video): the request and its answer. The ticket
    // keeps the draw buttons inert until the answer.
    void requestDraw(Draw draw, kp::OneAtATime::Ticket ticket);

    kp::OneAtATime draws_; // one draw (its video and its request) at a time
    armory::Grid grid_;
    engine::Size visible_;
    engine::Vec2 origin_;
    engine::PageView* pageView_ = nullptr; // children of this scene or of its pages
    std::array<engine::Widget*, 2> pages_{};
    std::array<WeaponTile, armory::kWeaponCount> tiles_{};
    WeaponSprite* preview_ = nullptr;
    int selected_ = -1; // the weapon whose frame is shown as selected
};
