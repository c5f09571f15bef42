/*
 * Sweeps an object out along z and back to its resting place, striking the zombies it passes on
 * the way out. StartClear halts the forts and the generator and begins the outward leg, Update
 * moves the object and switches legs, and EndSweep sets things going again. ClearAllEnemy is a
 * separate path that clears the field at once, without a sweep. Both paths walk a copy of the
 * zombie list.
 */
#include "game/combat/LaserCleaner.h"

#include "game/foundation/RecorderKey.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/board/Plantform3D.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/FieldLayout.h"
#include "game/combat/TankController.h"
#include "game/combat/Zombie.h"
#include "game/foundation/GamePrefs.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideIndex.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

// Goes through a copy of the board's list, so `fn` may change the board without upsetting the
// loop. Forts that are gone or have no TankController are passed over.
template <typename Fn>
void ForEachFort(Fn fn) {
    auto* board = Plantform3D::Instance();
    if (!board) return;
    const auto forts = board->plantforms_go;
    for (const auto& fort : forts)
        if (engine::GameObject* go = fort.Get())
            if (auto* controller = go->GetComponent<TankController>()) fn(*controller);
}

// The generator's list as it stands now: strikes and clears change the list as they go.
std::vector<engine::Handle<Zombie>> Snapshot() {
    // With no generator the list is empty and the callers' loops do nothing. The entries are
    // handles, which can go null during a loop, so each caller checks them.
    auto* generator = BrickGenerate::Instance();
    return generator ? generator->Zombies() : std::vector<engine::Handle<Zombie>>{};
}

}  // namespace

LaserCleaner* LaserCleaner::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<LaserCleaner>() : nullptr;
}

void LaserCleaner::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    FollowAnchors();
    ShowLines(false);
    SetRenderWidth();
    // The resting place in local space, where the return leg ends.
    pos = GetTransform()->GetLocalPosition();
}

void LaserCleaner::SetRenderWidth() {
    for (auto& line : trail)
        if (auto* r = line.renderer.Get()) r->SetWidth(width);
}

void LaserCleaner::ShowLines(bool all) {
    // At rest only lines 0 and 3 show; a sweep shows them all.
    for (std::size_t i = 1; i < trail.size(); ++i) trail[i].shown = all || i == 3;
}

void LaserCleaner::FollowAnchors() {
    for (auto& line : trail) {
        if (auto* a = line.start.Get()) line.p0 = a->GetTransform()->GetPosition();
        if (auto* b = line.end.Get()) line.p1 = b->GetTransform()->GetPosition();
        if (auto* r = line.renderer.Get()) {
            r->SetPosition(0, line.p0);
            r->SetPosition(1, line.p1);
            r->SetEnabled(line.shown);
        }
    }
}

void LaserCleaner::Update() {
    FollowAnchors();
    if (clearZombie) StrikePassed();
    if (leg_ == Leg::None) return;
    legTime_ += engine::Time::DeltaTime();
    // A duration of zero or less finishes the leg in a single frame.
    const float t = duration > 0.0f ? std::min(legTime_ / duration, 1.0f) : 1.0f;
    const float k = engine::Evaluate(ease, t);
    engine::Transform* tr = GetTransform();
    if (leg_ == Leg::Out) {
        glm::vec3 p = tr->GetPosition();
        // Only z changes, in world space: at k = 0.25 the object is a quarter of the way from its
        // start to kSweepEndZ.
        p.z = legFrom_.z + (FieldLayout::kSweepEndZ - legFrom_.z) * k;
        tr->SetPosition(p);
        if (t >= 1.0f) {
            clearZombie = false;
            leg_ = Leg::Back;
            legTime_ = 0.0f;
            // Switches to local space here, because the return leg blends towards `pos`, which is
            // local.
            legFrom_ = tr->GetLocalPosition();
        }
    } else {
        tr->SetLocalPosition(legFrom_ + (pos - legFrom_) * k);
        if (t >= 1.0f) EndSweep();
    }
}

void LaserCleaner::StrikePassed() {
    const float z = GetTransform()->GetPosition().z;
    const auto zombies = Snapshot();
    for (auto it = zombies.rbegin(); it != zombies.rend(); ++it) {
        Zombie* zombie = it->Get();
        if (!zombie || !zombie->IsPresent() || zombie->State() == LogicState::DEAD) continue;
        // Strikes zombies at the object's z or above it: from -5 it strikes one at -4 and leaves
        // one at -6 for later frames.
        if (zombie->GetTransform()->GetPosition().z < z) continue;
        if (zombie->eType == EnemyType::Boss) {
            // This runs every frame of the outward leg, so the flag limits a boss to one strike
            // per sweep; EndSweep sets it again.
            if (!OnceMoveComplete) continue;
            zombie->OnElect();
            OnceMoveComplete = false;
            // Remembered for EndSweep, which then does not ask the generator for new zombies.
            isBoss = true;
        } else {
            zombie->OnElect();
        }
    }
}

void LaserCleaner::StartClear() {
    electBtnInteractable = false;
    if (GamePrefs::GetInt(RecorderKey::audioSwitch) != 0)
        if (auto* source = GetGameObject()->GetComponent<engine::AudioSource>()) source->Play();
    // A call during a sweep plays the sound again but does not restart the movement.
    if (inClear) return;
    inClear = true;
    ShowLines(true);
    StopForts();
    if (auto* generator = BrickGenerate::Instance()) generator->StopGenerateZombie();
    clearZombie = true;
    leg_ = Leg::Out;
    legTime_ = 0.0f;
    // World position, to match the outward leg.
    legFrom_ = GetTransform()->GetPosition();
}

void LaserCleaner::EndSweep() {
    leg_ = Leg::None;
    // Moves the tutorial on only if it is waiting at this very step.
    if (auto* guide = GuideController::Instance();
        guide && guide->guideIndex == static_cast<int>(GuideIndex::ShanDianSkill))
        guide->NextStep();
    OnceMoveComplete = true;
    engine::Log::Error("清空小怪");
    electBtnInteractable = true;
    inClear = false;
    if (isBoss) {
        isBoss = false;  // the boss fight goes on
    } else if (auto* generator = BrickGenerate::Instance()) {
        generator->GenerateNewBrick();
    }
    // Undoes StopForts, in the boss case as well.
    ForEachFort([](TankController& c) { c.AimNearestBrick(); });
    ShowLines(false);
}

void LaserCleaner::StopForts() {
    ForEachFort([](TankController& c) { c.StopAimNearestBrick(); });
}

void LaserCleaner::ClearAllEnemy() {
    StopForts();
    auto* generator = BrickGenerate::Instance();
    // Stopped before the clearing, so that no new zombies join while the old ones are removed.
    if (generator) generator->StopGenerateZombie();
    const auto zombies = Snapshot();
    for (auto it = zombies.rbegin(); it != zombies.rend(); ++it)
        if (Zombie* zombie = it->Get(); zombie && zombie->State() != LogicState::DEAD) zombie->Clear();
    // Reported last, when the clearing loop has finished.
    if (generator) generator->OnChallengeFail();
}

void LaserCleaner::Describe(nlohmann::json& out) const {
    out["inClear"] = inClear;
    out["clearZombie"] = clearZombie;
    out["electBtnInteractable"] = electBtnInteractable;
    out["z"] = GetTransform()->GetPosition().z;
}

}  // namespace bulwark
