/*
 * Gives an object its look by adding render components to it: a filter and a renderer for a mesh,
 * or one billboard sprite for a bar.
 */
#include "game/combat/CombatArt.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace bulwark {

void CombatArt::AttachMesh(engine::GameObject& go, std::shared_ptr<engine::Mesh> mesh, bool unlit,
                           const glm::vec4& color) {
    // The mesh is held by shared pointer, so copies made from one template can draw the same mesh
    // while each call picks its own colour.
    go.AddComponent<engine::MeshFilter>(std::move(mesh));
    go.AddComponent<engine::MeshRenderer>(unlit ? engine::Material::Unlit(color) : engine::Material::Lit(color));
}

void CombatArt::AttachBar(engine::GameObject& go, float width, float height, const glm::vec4& color, int order) {
    auto* sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite->size = {width, height};
    sprite->billboard = true;
    sprite->color = color;
    sprite->sortingOrder = order;
}

}  // namespace bulwark
