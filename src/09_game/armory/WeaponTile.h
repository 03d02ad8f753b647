// One weapon of the armory on its page: the tile (its background image), the selection frame on top
// of it (enabled only for unlocked weapons, shown for the weapon in play) and the weapon's picture in
// the tile's middle, drawn as a pale silhouette while the weapon is locked.
#pragma once

#include "engine/render/RenderCommand.h"
#include "game/armory/ArmoryGrid.h"

namespace engine {
class Button;
class Node;
} // namespace engine
class WeaponSprite;

class WeaponTile {
  public:
    static constexpr const char* kUnlockedImage = "weapon_bg_white.png";
    static constexpr const char* kFrameImage = "weapon_fg_yellow.png";
    // The frame of weapon n is named kFrameName followed by n.
    static constexpr const char* kFrameName = "weaponFrame";
    // Locked pictures add their inverse colour to what lies beneath: a light outline of the blade.
    static constexpr engine::BlendFunc kLockedBlend{engine::BlendFactor::OneMinusSrcColor,
                                                    engine::BlendFactor::One};
    static constexpr float kEntranceSeconds = 0.25f;

    // The locked tile's image of a page: blue on the first, pink on the second.
    static const char* lockedImage(int page);

    // Builds the three nodes of weapon n and adds the tile and the frame to `page` at the weapon's
    // place. False when an image or the weapon's picture is missing.
    bool build(int weapon, bool unlocked, engine::Node* page, const armory::Grid& grid);

    // The unlock: the white tile at the same size, the normal blend, the frame enabled. Not selected.
    void showUnlocked();
    // Selection: the frame fully shown or transparent.
    void setSelected(bool selected);
    // The entrance: everything at scale 0, then after `delay` a 0.25 s scale to its own size.
    void playEntrance(float delay);

    int getWeapon() const { return weapon_; }
    bool isUnlocked() const { return unlocked_; }
    engine::Button* getTile() const { return tile_; }
    engine::Button* getFrame() const { return frame_; }
    WeaponSprite* getPicture() const { return picture_; }
    // The picture's scale once fitted (what the entrance scales it back to).
    float getPictureScale() const { return pictureScale_; }

  private:
    int weapon_ = -1;
    bool unlocked_ = false;
    float pictureScale_ = 1;
    engine::Button* tile_ = nullptr; // children of the page
    engine::Button* frame_ = nullptr;
    WeaponSprite* picture_ = nullptr; // a child of the tile
};
