/*
 * Drags a fort across the 3D board and settles it on release. OnPointerDown marks the slot as
 * dragged and quiets the weapon, OnDrag moves the transform, and OnPointerUp ends in Move, Swap,
 * Merge, OfferForSale or ResetFort. The board's goState and plantforms_go have to agree with each
 * fort's plantformIndex, so the paths that relocate a fort change them together. A merge spans
 * many frames: Merge locks both slots, and CompleteMerge, called from the last tween, unlocks them
 * and asks for the fort of the next level.
 */
#include "game/board/TankMerge3D.h"
#include "game/board/TrashPop.h"
#include "game/board/TrushCan.h"
#include "game/foundation/PopManager.h"

#include "game/foundation/RecorderKey.h"
#include "game/foundation/GamePrefs.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortManager3D.h"
#include "game/board/MergePop.h"
#include "game/board/Plantform3D.h"
#include "game/combat/ShootBall3D.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Gold.h"
#include "game/combat/TankAnimation.h"
#include "game/combat/TankController.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideManager.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <string_view>

namespace bulwark {

namespace {

constexpr float kCooldownSeconds = 0.2f;
// Keeps a carried fort one unit above the floor point under the pointer.
const glm::vec3 kDragLift{0.0f, 1.0f, 0.0f};

bool PressHintRunning(const GuideManager* g) {
    return g && (g->automergeGuiding || g->aimGuiding || g->speedupGuiding || g->ufoGuiding || g->challengeGuiding ||
                 g->turntableGuiding || g->rankupGuiding || g->bankGuiding);
}

// The second null test is needed because PressHintRunning also answers false for a missing
// manager.
bool DragHintRunning(const GuideManager* g) { return PressHintRunning(g) || (g && g->accelerateGuiding); }

bool ScriptedGuideRunning() {
    const auto* guide = GuideController::Instance();
    return guide && guide->IsGuideRunning();
}

// Without a main camera the list is empty, which a release treats the same as a pointer over no
// slot.
std::vector<engine::RaycastHit> HitsUnder(const glm::vec2& screen) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return {};
    return engine::Engine::Current()->Get<engine::PhysicsWorld>().RaycastAll(camera->ScreenPointToRay(screen));
}

// The slot number is the text after "form" in the slot's name ("plantform12" -> 12).
int SlotNumberOf(const engine::GameObject& slot) {
    const std::string& name = slot.GetName();
    const auto at = name.find("form");
    if (at == std::string::npos) return -1;
    // "form" starts at index 5 of "plantform12", so the text from index 9, "12", is parsed.
    const std::string_view digits = std::string_view(name).substr(at + 4);
    int index = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The whole rest of the name has to be a number: "plantform12" gives 12, while "plantform" or
    // "plantform12b" gives -1. A name such as "plantform-3" parses to -3, so callers test for any
    // negative value, not just -1.
    return ec == std::errc() && end == digits.data() + digits.size() ? index : -1;
}

}  // namespace

// The singletons are looked up again on every enable, and both offsets go back to zero, so a value
// set before enabling is lost.
void TankMerge3D::OnEnable() {
    platform = Plantform3D::Instance();
    fortGenerate = FortGenerate3D::Instance();
    fortManager = FortManager3D::Instance();
    tankController = GetGameObject()->GetComponent<TankController>();
    waitOffset = glm::vec3(0.0f);
    shootOffset = glm::vec3(0.0f);
}

// A fort without its weapon counts as level 0.
int TankMerge3D::Level() const {
    const auto* ball = shootBall.Get();
    return ball ? ball->fortLv : 0;
}

// The -1 for a missing board or an index out of range must stay different from kIdle:
// OnPointerDown uses the board pointer unchecked once this has answered kIdle.
int TankMerge3D::SlotState(int index) const {
    const auto* board = platform.Get();
    if (!board || index < 0 || index >= static_cast<int>(board->goState.size())) return -1;
    return board->goState[static_cast<std::size_t>(index)];
}

bool TankMerge3D::InputPaused() const {
    const auto* hints = GuideManager::Instance();
    const bool trashHint = hints && hints->trashGuiding;
    // The trash hint is exempt from the time scale test only; an open pop or a running cooldown
    // still blocks input during it.
    return Gold::PopCount() > 0 || !mouseCD || (engine::Time::TimeScale() == 0.0f && !trashHint);
}

void TankMerge3D::SetLabelVisible(bool visible) {
    if (auto* controller = tankController.Get())
        if (engine::GameObject* label = controller->lvText.Get()) label->SetActive(visible);
}

void TankMerge3D::Aim() {
    if (auto* controller = tankController.Get()) controller->AimNearestBrick();
}

void TankMerge3D::OnPointerDown(const engine::PointerEvent&) {
    // Hidden before the gates, so a refused press hides the label too. OnPointerUp shows it again
    // ahead of its own gates, which keeps the two balanced.
    SetLabelVisible(false);
    if (PressHintRunning(GuideManager::Instance())) return;
    if (InputPaused()) return;
    if (SlotState(plantformIndex) != Plantform3D::kIdle) return;

    pressAccepted_ = true;
    Plantform3D* board = platform.Get();
    board->goState[static_cast<std::size_t>(plantformIndex)] = Plantform3D::kDragged;
    if (auto* controller = tankController.Get()) controller->StopAimNearestBrick();
    if (auto* ball = shootBall.Get()) ball->StopShoot();
    // Switched off for the slot while its fort is in the air; ResetFort and Move make the matching
    // call with true when it lands.
    board->CheckDoubleEffects(plantformIndex, false);
    board->ShowLight(Level(), plantformIndex);
}

void TankMerge3D::OnDrag(const engine::PointerEvent& e) {
    if (auto* can = TrushCan::Instance()) can->Show(true);
    if (!pressAccepted_) return;
    if (DragHintRunning(GuideManager::Instance()) || InputPaused()) return;
    glm::vec3 point(0.0f);
    // The loop doesn't stop at the first floor hit, so the last one in the list decides the point.
    for (const auto& hit : HitsUnder(e.position))
        if (hit.gameObject && hit.gameObject->CompareTag("floor")) point = hit.point;
    GetTransform()->SetPosition(point + kDragLift);
}

void TankMerge3D::OnPointerUp(const engine::PointerEvent& e) {
    TrushCan* can = TrushCan::Instance();
    // Read before the can shrinks: the pointer leaves it only after this release.
    const bool overCan = can && can->ReleaseInTrush();
    if (can) can->Show(false);
    SetLabelVisible(true);
    if (auto* board = platform.Get()) board->CloseLight();
    // Taken before the flag is cleared, so the drag ends even when the release is then refused.
    const bool accepted = pressAccepted_;
    pressAccepted_ = false;
    if (!accepted || InputPaused()) return;

    // The cooldown starts only for a release that gets past the gates, and it holds back this fort
    // alone because the flag is a member.
    mouseCD = false;
    StartRoutine(MouseCD(), "MouseCD");

    Plantform3D* board = platform.Get();
    // A slot under the pointer wins over the can: the sale is considered only when the ray meets
    // no slot.
    engine::GameObject* slot = GetOverGO(e.position);
    if (!board || !slot) {
        if (overCan && !ScriptedGuideRunning())
            OfferForSale();
        else
            ResetFort();
        return;
    }
    const int next = SlotNumberOf(*slot);
    engine::GameObject* occupant = board->OccupantOf(next);
    if (next < 0 || next >= board->SlotCount()) {
        ResetFort();
    } else if (!occupant) {
        // A running scripted guide bars the sale and the move to an empty slot, but the swap and
        // merge branches below don't ask about it.
        if (ScriptedGuideRunning())
            ResetFort();
        else
            Move(next, *slot);
    } else if (Plantform3D::IsCrate(*occupant) || SlotState(next) != Plantform3D::kIdle) {
        // A fort dropped back on its own slot ends here, because that slot is still marked
        // kDragged. Slots locked by a running merge are refused the same way.
        ResetFort();
    } else if (auto* other = occupant->GetComponent<TankMerge3D>(); !other) {
        ResetFort();
    } else if (occupant->GetName() != GetGameObject()->GetName()) {
        // Object names, not Level(), decide between swap and merge, so forts of one level must
        // share exactly the same name.
        Swap(next, *other);
    } else {
        // With no manager the top level is 0, so the test below holds for any level from 0 up and
        // the fort snaps back. With 30 forts, two of level 30 snap back and two of level 29 merge.
        const int topLevel = fortManager ? fortManager->FortCount() : 0;
        if (Level() >= topLevel || next == plantformIndex)
            ResetFort();
        else
            Merge(next, *other);
    }
}

engine::GameObject* TankMerge3D::GetOverGO(const glm::vec2& screen) const {
    for (const auto& hit : HitsUnder(screen))
        if (hit.gameObject && hit.gameObject->CompareTag("plantform")) return hit.gameObject;
    return nullptr;
}

void TankMerge3D::Move(int next, engine::GameObject& slot) {
    Plantform3D* board = platform.Get();
    const int old = plantformIndex;
    // The two indices differ here, since OnPointerUp calls this only for a slot without an
    // occupant. If they were equal, the next line would erase the fort just stored.
    board->plantforms_go[static_cast<std::size_t>(next)] = GetGameObject();
    board->plantforms_go[static_cast<std::size_t>(old)] = nullptr;
    board->goState[static_cast<std::size_t>(next)] = Plantform3D::kIdle;
    board->goState[static_cast<std::size_t>(old)] = Plantform3D::kIdle;
    // Saved before the index changes, as the board has it already.
    board->SaveFort();
    plantformIndex = next;
    GetTransform()->SetPosition(slot.GetTransform()->GetPosition() + shootOffset);
    if (auto* ball = shootBall.Get()) ball->shootSwitch = true;
    const float size = fortGenerate ? fortGenerate->plantformSize : 1.0f;
    GetTransform()->SetLocalScale(glm::vec3(size));
    Aim();
    board->CheckDoubleEffects(next, true);
    // Read back last, so a later snap back returns to the new slot instead of the old one.
    initPos = GetTransform()->GetPosition();
}

void TankMerge3D::Swap(int next, TankMerge3D& other) {
    Plantform3D* board = platform.Get();
    const int old = plantformIndex;
    // Array entries and indices are exchanged together. A fort from slot 3 dropped on slot 7
    // leaves the other fort in entry 3 with index 3, and this one in entry 7 with index 7.
    board->plantforms_go[static_cast<std::size_t>(old)] = other.GetGameObject();
    board->plantforms_go[static_cast<std::size_t>(next)] = GetGameObject();
    plantformIndex = next;
    other.plantformIndex = old;
    board->goState[static_cast<std::size_t>(old)] = Plantform3D::kIdle;
    board->goState[static_cast<std::size_t>(next)] = Plantform3D::kIdle;

    const float size = fortGenerate ? fortGenerate->plantformSize : 1.0f;
    auto place = [&](TankMerge3D& fort, int slot) {
        if (auto* ball = fort.shootBall.Get()) ball->shootSwitch = true;
        fort.GetTransform()->SetLocalScale(glm::vec3(size));
        engine::GameObject* anchor = board->plantforms[static_cast<std::size_t>(slot)].Get();
        // The other fort is placed with this fort's offset: both are zero on the live board.
        const glm::vec3 base = anchor ? anchor->GetTransform()->GetPosition() : fort.initPos;
        fort.GetTransform()->SetPosition(base + shootOffset);
        fort.initPos = fort.GetTransform()->GetPosition();
        fort.Aim();
    };
    place(*this, next);
    place(other, old);
    board->CheckDoubleEffects(old, true);
    // Saved once both entries are exchanged, so the save can't catch one fort in two slots.
    board->SaveFort();
}

void TankMerge3D::Merge(int next, TankMerge3D& other) {
    Plantform3D* board = platform.Get();
    // Busy slots refuse presses and drops, so neither fort can be picked up or used as a target
    // while the tweens run.
    board->goState[static_cast<std::size_t>(next)] = Plantform3D::kBusy;
    board->goState[static_cast<std::size_t>(plantformIndex)] = Plantform3D::kBusy;
    mergeTarget_ = other.GetGameObject();
    mergeIndex_ = next;
    // Level and meeting point are stored now, as both forts are moving by the time CompleteMerge
    // needs the result.
    mergeLevel_ = Level();
    mergePoint_ = other.GetTransform()->GetPosition();
    merging_ = true;
    const glm::vec3 side(kMergeSideOffset, 0.0f, 0.0f);
    // Both moves run in game time with the default ease, so a merge waits while the game is paused.
    engine::Transform* target = other.GetTransform();
    const glm::vec3 meet = mergePoint_;
    // With the meeting point at x = 3, the target steps to 1.5 and this fort to 4.5, then both
    // return to 3. The steps take 0.15 s and 0.2 s, 0.35 s together.
    engine::Tweens::DoMove(target, meet - side, kMergeSideSeconds).OnComplete([target, meet] {
        engine::Tweens::DoMove(target, meet, kMergeMeetSeconds);
    });
    engine::Transform* self = GetTransform();
    // The handle lets the final callback find out that the fort was destroyed during the tween and
    // skip the completion.
    engine::Handle<TankMerge3D> me(this);
    engine::Tweens::DoMove(self, meet + side, kMergeSideSeconds).OnComplete([self, meet, me] {
        engine::Tweens::DoMove(self, meet, kMergeMeetSeconds).OnComplete([me] {
            if (auto* fort = me.Get()) fort->CompleteMerge();
        });
    });
}

void TankMerge3D::CompleteMerge() {
    merging_ = false;
    Plantform3D* board = platform.Get();
    auto* engine = engine::Engine::Current();
    if (!board) return;
    const int next = mergeIndex_;
    const int old = plantformIndex;
    // Unlocked before the new fort is requested and the board is saved, so neither step sees a
    // slot still marked busy.
    board->goState[static_cast<std::size_t>(next)] = Plantform3D::kIdle;
    board->goState[static_cast<std::size_t>(old)] = Plantform3D::kIdle;
    board->plantforms_go[static_cast<std::size_t>(old)] = nullptr;

    // Two forts of level 4 give one of level 5.
    const int newLevel = mergeLevel_ + 1;
    if (const std::string* fortTemplate = fortManager ? fortManager->TemplateOf(newLevel) : nullptr)
        if (auto* spawner = fortGenerate.Get()) spawner->GenerateFort(next, *fortTemplate);
    board->SaveFort();

    // Strictly greater, so with a record of 5 another level 5 fort opens no pop, while the first
    // level 6 fort does.
    const bool newHighest = newLevel > GamePrefs::GetInt(RecorderKey::maxFortLv);
    if (newHighest) {
        GamePrefs::SetInt(RecorderKey::maxFortLv, newLevel);
        GamePrefs::SetInt(RecorderKey::FreeBuy, 1);
        MergePop::Open();
    }
    // The target is reached through a handle and may already be gone; this fort is destroyed in
    // either case.
    if (engine::GameObject* target = mergeTarget_.Get()) engine->Destroy(target);
    engine->Destroy(GetGameObject());
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("mergeFortAudio");

    // The first guide goes on; its new-fort pop (when this merge opens one) carries it further.
    if (auto* guide = GuideController::Instance()) guide->OnFirstGuideMerge(newHighest);
}

engine::Routine TankMerge3D::MouseCD() {
    // Real time is used so that the cooldown also runs out while the time scale is 0.
    co_await engine::WaitRealtime{kCooldownSeconds};
    mouseCD = true;
}

void TankMerge3D::ResetFort() {
    pressAccepted_ = false;
    GetTransform()->SetPosition(initPos);
    Plantform3D* board = platform.Get();
    // A fort that has no slot yet has index -1, which must not reach the array.
    if (board && plantformIndex >= 0 && plantformIndex < board->SlotCount())
        board->goState[static_cast<std::size_t>(plantformIndex)] = Plantform3D::kIdle;
    if (auto* ball = shootBall.Get()) ball->shootSwitch = true;
    Aim();
    if (board) board->CheckDoubleEffects(plantformIndex, true);
}

void TankMerge3D::OfferForSale() {
    auto* pops = PopManager::Instance();
    engine::GameObject* popObject = pops ? pops->TrashcanPop.Get() : nullptr;
    auto* pop = popObject ? popObject->GetComponent<TrashPop>() : nullptr;
    // One fort at a time: a pop that is open or still closing keeps its own fort.
    if (!pop || pop->IsBusy()) {
        ResetFort();
        return;
    }
    // Both fields have to be set before SetActive, because the pop's OnEnable copies the fort and
    // works out the price from them. A level 5 fort is passed as index 4.
    pop->tankMerge = this;
    pop->fortIndex = Level() - 1;
    // The fort stays where it was dropped, its slot dragged, until the pop answers.
    popObject->SetActive(true);
}

void TankMerge3D::ResetSelf() { ResetFort(); }

void TankMerge3D::ClearSelf() {
    Plantform3D* board = platform.Get();
    if (board && plantformIndex >= 0 && plantformIndex < board->SlotCount()) {
        // The slot is emptied before the save below, otherwise the sold fort would be written back
        // to the board.
        board->plantforms_go[static_cast<std::size_t>(plantformIndex)] = nullptr;
        board->goState[static_cast<std::size_t>(plantformIndex)] = Plantform3D::kIdle;
    }
    engine::Engine::Current()->Destroy(GetGameObject());
    if (board) board->SaveFort();
}

// Without an animation the callback runs inside this call, so a caller must have its own state
// ready beforehand. The empty check matters because calling an empty std::function throws.
void TankMerge3D::DoComeOut(std::function<void()> onComeActionOver) {
    auto* ball = shootBall.Get();
    auto* ani = ball ? ball->ani.Get() : nullptr;
    if (ani)
        ani->DoComeOut(std::move(onComeActionOver));
    else if (onComeActionOver)
        onComeActionOver();  // a fort without a model has nothing to play
}

void TankMerge3D::Describe(nlohmann::json& out) const {
    out["fortLv"] = Level();
    out["plantformIndex"] = plantformIndex;
    // True means the fort accepts touches, not that a cooldown is running.
    out["mouseCD"] = mouseCD;
    out["merging"] = merging_;
}

}  // namespace bulwark
