/*
 * Creates forts on the 3D board and cancels drags in progress. GenerateFort copies the template
 * under the slot's object, enters it in the board's arrays as busy with its collider off, and
 * hands DoComeOut a callback that frees the slot and lets the fort fire. The effect and the
 * achievement count do not wait for that callback. The arrays of Plantform3D are the state shared
 * with the rest of the board, and an index must mean the same slot in each of them.
 */
#include "game/board/FortGenerate3D.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Templates.h"
#include "game/board/Plantform3D.h"
#include "game/board/TankMerge3D.h"
#include "game/combat/ShootBall3D.h"
#include "game/foundation/PSManager.h"
#include "game/rewards/AchievementSystem.h"

#include <algorithm>

namespace bulwark {

namespace {
constexpr float kNewFortScale = 0.85f;
constexpr float kEffectSeconds = 2.0f;
}  // namespace

FortGenerate3D* FortGenerate3D::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<FortGenerate3D>() : nullptr;
}

void FortGenerate3D::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    spaceSize = 1.0f;
    plantformSize = 1.0f;
}

// Taken without a test, so a board assigned before the first frame is replaced by the instance.
void FortGenerate3D::Start() { plantform3D = Plantform3D::Instance(); }

Plantform3D* FortGenerate3D::Board() const {
    // The board's restore may run before this spawner's first frame in a scene that orders
    // them the other way; the instance is the same object.
    if (auto* b = plantform3D.Get()) return b;
    return Plantform3D::Instance();
}

engine::GameObject* FortGenerate3D::GenerateFort(int index, const std::string& fortTemplate) {
    Plantform3D* board = Board();
    if (!board || index < 0 || index >= board->SlotCount()) {
        engine::LogLine(engine::LogLevel::Warning) << "no slot " << index << " to create a fort on";
        return nullptr;
    }
    engine::GameObject* anchor = board->plantforms[static_cast<std::size_t>(index)].Get();
    if (!anchor) return nullptr;
    engine::GameObject* copy = engine::Engine::Current()->GetTemplates().Instantiate(fortTemplate, anchor->GetTransform());
    if (!copy) return nullptr;
    copy->GetTransform()->SetLocalScale(glm::vec3(kNewFortScale));
    // All null returns lie above this point, so a failed call changes nothing on the board. An
    // earlier occupant is not destroyed here, only replaced in the array.
    board->plantforms_go[static_cast<std::size_t>(index)] = copy;
    board->goState[static_cast<std::size_t>(index)] = Plantform3D::kBusy;
    copy->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
    auto* touch = copy->GetComponent<engine::SphereCollider>();
    if (touch) touch->SetEnabled(false);
    board->CheckDoubleEffects(index, true);

    auto* merge = copy->GetComponent<TankMerge3D>();
    if (merge) {
        engine::Handle<engine::GameObject> fort(copy);
        engine::Handle<Plantform3D> boardHandle(board);
        // Handles are captured because fort or board may be gone when the come-out ends. If the
        // fort is gone, the callback returns before it touches the slot's state.
        merge->DoComeOut([fort, boardHandle, index] {
            engine::GameObject* go = fort.Get();
            if (!go) return;
            auto* m = go->GetComponent<TankMerge3D>();
            if (auto* ball = m ? m->shootBall.Get() : nullptr) ball->shootSwitch = true;
            if (m) {
                // The home position is kept in world space here, while the flat board's spawner
                // stores a local one.
                m->initPos = go->GetTransform()->GetPosition();
                m->plantformIndex = index;
            }
            if (auto* b = boardHandle.Get()) b->goState[static_cast<std::size_t>(index)] = Plantform3D::kIdle;
            if (auto* t = go->GetComponent<engine::SphereCollider>()) t->SetEnabled(true);
        });
    }
    MergeEffect(anchor->GetTransform()->GetPosition(), anchor->GetTransform());
    // Counts one fort of the copy's level for each creation that succeeded, whichever overload was
    // called.
    AchievementSystem::OnFortGenerate(Plantform3D::LevelOf(copy), 1);
    return copy;
}

engine::GameObject* FortGenerate3D::GenerateFort(const std::string& fortTemplate) {
    Plantform3D* board = Board();
    if (!board) return nullptr;
    // Emptiness is judged by the occupant alone, not by goState. The first empty slot decides the
    // result: if creation fails there, null is returned and no later slot is tried.
    for (int i = 0; i < board->SlotCount(); ++i)
        if (!board->plantforms_go[static_cast<std::size_t>(i)]) return GenerateFort(i, fortTemplate);
    return nullptr;
}

void FortGenerate3D::ResetDragFort() {
    Plantform3D* board = Board();
    if (!board) return;
    // The smaller size bounds the loop, so neither array is read past its end when their lengths
    // differ.
    const std::size_t n = std::min(board->plantforms.size(), board->goState.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (board->goState[i] != Plantform3D::kDragged) continue;
        if (engine::GameObject* go = board->plantforms_go[i].Get())
            if (auto* m = go->GetComponent<TankMerge3D>()) m->ResetFort();
    }
    // Runs even when no fort was being dragged, so highlights left on are hidden as well.
    board->CloseLight();
}

void FortGenerate3D::MergeEffect(const glm::vec3& position, engine::Transform* parent) {
    auto* ps = PSManager::Instance();
    if (!ps) return;
    engine::GameObject* effect = engine::Engine::Current()->GetTemplates().Instantiate(
        ps->LevelUp, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
    if (!effect) return;
    effect->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    engine::Handle<engine::GameObject> handle(effect);
    // The effect hangs under `parent` and may be destroyed with it before the time is up; the
    // handle then yields null and nothing is destroyed twice.
    Invoke("DestroyMergeEffect", kEffectSeconds, [handle] {
        if (engine::GameObject* go = handle.Get()) engine::Engine::Current()->Destroy(go);
    });
}

}  // namespace bulwark
