// The contact body of a fruit or a thrown weapon: a non-dynamic polygon from the sprite's triangle
// mesh, each vertex taken relative to the sprite's centre, with the default material and no offset.
#pragma once

#include <cstdint>

namespace engine {
class PhysicsBody;
class Sprite;
} // namespace engine

// Fruit: category 1, contact test 2. Thrown weapons: category 2, contact test 1.
inline constexpr uint32_t kFruitCategory = 1;
inline constexpr uint32_t kWeaponCategory = 2;

// Null when the mesh spans no area.
engine::PhysicsBody* createMeshBody(const engine::Sprite& sprite, uint32_t category, uint32_t contactTest);
