/*
 * Builds a non-dynamic polygon body from a sprite's mesh and returns it unattached, so putting it
 * on a node is left to the caller.
 */
#include "game/round/MeshBody.h"

#include <engine/graphics/Sprite.h>
#include <engine/physics/PhysicsBody.h>
#include <vector>

engine::PhysicsBody* createMeshBody(const engine::Sprite& sprite, uint32_t category, uint32_t contactTest) {
    const engine::Size size = sprite.getContentSize();
    std::vector<engine::Vec2> points = sprite.meshVertices();
    for (engine::Vec2& p : points) {
        // On a 100 × 60 sprite the vertex (100, 60) becomes (50, 30).
        p = {p.x - size.width / 2, p.y - size.height / 2};
    }
    engine::PhysicsBody* body = engine::PhysicsBody::createPolygon(points);
    if (body != nullptr) {
        body->setDynamic(false);
        body->setCategoryBitmask(category);
        body->setContactTestBitmask(contactTest);
    }
    return body;
}
