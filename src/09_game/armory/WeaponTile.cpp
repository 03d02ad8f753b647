/*
 * Creates and drives the three nodes that make up one armory tile. build places the background and
 * the frame at the same centre on the page, nests the picture in the background and stores the
 * pointers; the methods that change the tile work through these, so they need a build that
 * returned true. The frame is the part that takes touches: its enabled state follows the unlock,
 * its opacity the selection.
 */
#include "game/armory/WeaponTile.h"

#include "engine/core/DelayTime.h"
#include "engine/core/ScaleActions.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "game/sprites/WeaponSprite.h"

#include <string>

namespace {

constexpr engine::Size kTile{armory::kTileSize, armory::kTileSize};

engine::Button* makeTileButton(const std::string& image) {
    engine::Button* button = engine::Button::create(image);
    if (button == nullptr) {
        return nullptr;
    }
    button->setUnifiedSizeEnabled(true);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setContentSize(kTile);
    return button;
}

} // namespace

const char* WeaponTile::lockedImage(int page) {
    return page == 0 ? "weapon_bg.png" : "weapon_bg_pink.png";
}

bool WeaponTile::build(int weapon, bool unlocked, engine::Node* page, const armory::Grid& grid) {
    weapon_ = weapon;
    unlocked_ = unlocked;
    const armory::Place place = armory::placeOf(weapon);
    tile_ = makeTileButton(unlocked ? kUnlockedImage : lockedImage(place.page));
    frame_ = makeTileButton(kFrameImage);
    picture_ = WeaponSprite::create(weapon);
    if (tile_ == nullptr || frame_ == nullptr || picture_ == nullptr) {
        return false;
    }
    const std::string number = std::to_string(weapon);
    const engine::Vec2 centre = armory::tileCentre(grid, place.column, place.row);

    // The tile is a picture, not a control: touches on a locked weapon go on to the page view.
    tile_->setTouchEnabled(false);
    tile_->setName("weaponTile" + number);
    tile_->setPosition(centre);

    picture_->setAnchorPoint({0.5f, 0.5f});
    if (picture_->showRotated()) {
        picture_->setMaxContentSize(kTile); // long blades lie across the tile's diagonal
        picture_->setRotation(45);
    } else {
        // Leaves at least 5 units free on each side of the 70-unit tile.
        picture_->setMaxContentSize({60, 60});
    }
    // Read after the fitting and before any entrance sets the scale to 0, since playEntrance needs
    // it as its target.
    pictureScale_ = picture_->getScale();
    picture_->setPosition(kTile.width / 2, kTile.height / 2);
    picture_->setBlendFunc(unlocked ? engine::BlendFunc::alphaBlend() : kLockedBlend);
    picture_->setName("weaponPicture" + number);
    tile_->addChild(picture_);

    frame_->setName(kFrameName + number);
    frame_->setPosition(centre);
    frame_->setEnabled(unlocked);
    // Transparent instead of hidden, so that an unlocked weapon's frame still takes the touch that
    // selects it.
    frame_->setOpacity(0);

    // The frame is added after the tile so that it is drawn over it.
    page->addChild(tile_);
    page->addChild(frame_);
    return true;
}

void WeaponTile::showUnlocked() {
    unlocked_ = true;
    // Kept across the texture change, as loading an image can alter the button's size.
    const engine::Size size = tile_->getContentSize();
    tile_->loadTextureNormal(kUnlockedImage);
    tile_->setContentSize(size);
    picture_->setBlendFunc(engine::BlendFunc::alphaBlend());
    frame_->setEnabled(true);
}

void WeaponTile::setSelected(bool selected) {
    frame_->setOpacity(selected ? 255 : 0);
}

void WeaponTile::playEntrance(float delay) {
    auto unfold = [delay](engine::Node* node, float scale) {
        node->setScale(0);
        node->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::ScaleTo::create(kEntranceSeconds, scale)}));
    };
    unfold(tile_, 1);
    unfold(frame_, 1);
    // The picture is a child of the tile, so the two scales multiply while both grow: halfway
    // through it appears at a quarter of its final size.
    unfold(picture_, pictureScale_);
}
