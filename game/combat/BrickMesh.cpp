#include "game/combat/BrickMesh.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace bulwark {

BrickMesh* BrickMesh::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<BrickMesh>() : nullptr;
}

void BrickMesh::Awake() { engine::Engine::Current()->RegisterInstance(this); }

float BrickMesh::GetNearestDistance() const {
    const float z = GetTransform()->GetPosition().z;
    bool found = false;
    float nearest = 0.0f;
    for (engine::GameObject* brick : engine::Engine::Current()->FindGameObjectsWithTag("Brick")) {
        const float d = z - brick->GetTransform()->GetPosition().z;
        // The first brick seeds the minimum, so a brick past the marker gives a negative value.
        if (!found || d < nearest) nearest = d;
        found = true;
    }
    return nearest;
}

}  // namespace bulwark
