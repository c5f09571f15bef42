/*
 * Puts forts on the slots of the flat board and animates them in. Both GenerateFort overloads end
 * in Place, which copies the template under the slot's object, enters it in the board's arrays as
 * busy and starts a scale tween. When the growth ends, a callback records the fort's home position
 * and index, frees the slot, turns the collider on and lets forts on shooting slots fire.
 */
#include "game/board/FortGenerate.h"

#include "engine/core/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/board/Plantform.h"
#include "game/board/TankMerge.h"
#include "game/combat/ShootBall.h"

#include <algorithm>

namespace bulwark {

namespace {
// The flat scene's slots are laid out in canvas units, a hundred to a unit of the old layout.
constexpr float kUnit = 100.0f;
}  // namespace

FortGenerate* FortGenerate::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<FortGenerate>() : nullptr;
}

void FortGenerate::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    // Both sizes are set here, so values given before Awake are lost.
    spaceSize = 130.0f;
    plantformSize = 150.0f;
}

void FortGenerate::Start() {
    if (!plantform) plantform = Plantform::Instance();
}

// Falls back to the instance while the handle is empty, as it can be for a call made before Start.
Plantform* FortGenerate::Board() const {
    if (Plantform* b = plantform.Get()) return b;
    return Plantform::Instance();
}

// Chosen by the slot object's name: shooting slots are lifted 0.21 * 100 = 21 units, and 13 and 14
// also move 10 units right and left. Other names get no offset.
glm::vec3 FortGenerate::ShootingOffset(std::string_view slotName) {
    if (slotName == "plantform10" || slotName == "plantform11" || slotName == "plantform12") return {0.0f, 0.21f * kUnit, 0.0f};
    if (slotName == "plantform13") return {0.1f * kUnit, 0.21f * kUnit, 0.0f};
    if (slotName == "plantform14") return {-0.1f * kUnit, 0.21f * kUnit, 0.0f};
    return glm::vec3(0.0f);
}

float FortGenerate::ShootingRotation(std::string_view slotName) {
    if (slotName == "plantform13") return -45.0f;
    if (slotName == "plantform14") return 45.0f;
    return 0.0f;
}

engine::GameObject* FortGenerate::GenerateFort(int index, const std::string& fortTemplate) {
    return Place(index, fortTemplate, false);
}

void FortGenerate::GenerateFort(const std::string& fortTemplate) {
    Plantform* board = Board();
    if (!board) return;
    // Only the first empty slot is tried: if Place fails there, the search still ends. The min
    // keeps the index inside a board with fewer than ten slots.
    for (int i = 0; i < std::min(Plantform::kFirstShootingSlot, board->SlotCount()); ++i)
        if (!board->OccupantOf(i)) {
            Place(i, fortTemplate, true);
            return;
        }
}

engine::GameObject* FortGenerate::Place(int index, const std::string& fortTemplate, bool outBack) {
    Plantform* board = Board();
    if (!board || index < 0 || index >= board->SlotCount()) return nullptr;
    engine::GameObject* anchor = board->plantforms[static_cast<std::size_t>(index)].Get();
    if (!anchor) return nullptr;
    engine::GameObject* go = engine::Engine::Current()->GetTemplates().Instantiate(fortTemplate, anchor->GetTransform());
    if (!go) return nullptr;
    targetPlantform = anchor;
    // Written only once the copy exists, so a failed call leaves the slot as it was. An earlier
    // occupant is dropped from the array, not destroyed.
    board->plantforms_go[static_cast<std::size_t>(index)] = go;
    board->goState[static_cast<std::size_t>(index)] = Plantform::kBusy;
    auto* fort = go->GetComponent<TankMerge>();
    if (fort) fort->SetColliderOn(false);

    engine::Transform* t = go->GetTransform();
    const bool shooting = Plantform::IsShootingSlot(index);
    const float s = shooting ? plantformSize : spaceSize;
    t->SetLocalPosition(shooting ? ShootingOffset(anchor->GetName()) : kParkingOffset);
    t->SetLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
    engine::Handle<engine::GameObject> self(go);
    engine::Handle<Plantform> boardHandle(board);
    auto settle = [self, boardHandle, index, shooting] {
        engine::GameObject* fortObject = self.Get();
        Plantform* b = boardHandle.Get();
        if (!fortObject || !b) return;
        auto* m = fortObject->GetComponent<TankMerge>();
        if (!m) return;
        m->initPos = fortObject->GetTransform()->GetLocalPosition();
        m->plantformIndex = index;
        // If another fort has been entered on this slot during the growth, the slot's state is
        // left to that fort.
        if (b->OccupantOf(index) == fortObject) b->goState[static_cast<std::size_t>(index)] = Plantform::kIdle;
        m->SetColliderOn(true);
        if (!shooting) fortObject->GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (ShootBall* weapon = Plantform::WeaponOf(fortObject)) weapon->shootSwitch = shooting;
    };
    if (outBack) {
        engine::Tweens::DoScale(t, glm::vec3(s, s, 1.0f), kGrowSeconds).SetEase(engine::Ease::OutBack).OnComplete(settle);
    } else {
        // Overshoots, then returns: a parking fort grows to 1.3 * 130 = 169, then shrinks to 130,
        // and settle runs only after the second tween.
        engine::Tweens::DoScale(t, glm::vec3(1.3f * s, 1.3f * s, 1.0f), kGrowSeconds).OnComplete([self, s, settle] {
            if (engine::GameObject* fortObject = self.Get())
                engine::Tweens::DoScale(fortObject->GetTransform(), glm::vec3(s, s, 1.0f), kSettleSeconds).OnComplete(settle);
        });
    }
    return go;
}

}  // namespace bulwark
