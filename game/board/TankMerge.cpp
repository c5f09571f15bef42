/*
 * Lets the player carry a fort between board slots and decides on release whether it moves, swaps,
 * merges, is offered for sale or goes back. An accepted press marks the slot as dragged and stops
 * the weapon; drags follow the finger, and the release picks the outcome from what lies under it.
 * The board's `plantforms_go` (who stands where) and `goState` (whether a slot is free to act) are
 * shared by all forts, so each outcome must leave both consistent before calling SaveFort. A merge
 * runs over several tweens and holds both slots busy until CompleteMerge replaces the pair.
 */
#include "game/board/TankMerge.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"
#include "game/board/FortGenerate.h"
#include "game/board/MergePop.h"
#include "game/board/Plantform.h"
#include "game/board/TrashPop.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/ShootBall.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/FaceBookGetLog.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace bulwark {

void TankMerge::Awake() { mouseCD = true; }

// Fills in only the references that are not set yet, so values assigned beforehand are kept.
void TankMerge::Start() {
    canvas = engine::Engine::Current()->Find("Canvas");
    if (!plantform) plantform = Plantform::Instance();
    if (!fortGenerate) fortGenerate = FortGenerate::Instance();
    if (!shootBall) shootBall = Plantform::WeaponOf(GetGameObject());
}

// `mouseCD` is true when input is allowed and false during the cooldown after a release. A time
// scale of zero also blocks input.
bool TankMerge::InputPaused() const { return !mouseCD || engine::Time::TimeScale() == 0.0f; }

// Returns −1 when there is no board or the index is out of range, so callers may pass any index.
int TankMerge::SlotState(int index) const {
    const Plantform* b = plantform.Get();
    if (!b || index < 0 || index >= static_cast<int>(b->goState.size())) return -1;
    return b->goState[static_cast<std::size_t>(index)];
}

// Reads the level between "fort" and the first "(C" of the object's name: "fort12(Clone)" gives
// 12. A name without that shape, or whose middle is not a number that fits an int, gives 0.
int TankMerge::NameLevel() const {
    const std::string& name = GetGameObject()->GetName();
    const auto end = name.find("(C");
    if (name.rfind("fort", 0) != 0 || end == std::string::npos || end <= 4) return 0;
    try {
        return std::stoi(name.substr(4, end - 4));
    } catch (...) {
        return 0;
    }
}

void TankMerge::SetColliderOn(bool on) {
    if (auto* image = GetGameObject()->GetComponent<engine::Image>()) image->raycastTarget = on;
}

// Returns the turn that cancels a slot's 45° tilt so a parked fort stands upright. The angle is
// rounded and wrapped into 0..359 first, with 2° of tolerance: −44.6 rounds to −45, wraps to 315
// and gives +45. Other angles need no correction.
float TankMerge::RotationCorrection(float parentZ) {
    int z = static_cast<int>(std::lround(parentZ)) % 360;
    if (z < 0) z += 360;
    if (std::abs(z - 45) <= 2) return -45.0f;
    if (std::abs(z - 315) <= 2) return 45.0f;
    return 0.0f;
}

// Falls back to a lookup when `shootBall` is not set, as can happen before Start. A fort without a
// weapon is left alone.
void TankMerge::SetFiring(bool on) {
    if (ShootBall* weapon = shootBall ? shootBall.Get() : Plantform::WeaponOf(GetGameObject())) weapon->shootSwitch = on;
}

// Only a fort on an idle slot can be picked up, which keeps out forts that are merging or waiting
// for a sale answer. `pressAccepted_` then gates the drag and release handlers, so a refused press
// has no later effect.
void TankMerge::OnPointerDown(const engine::PointerEvent&) {
    if (InputPaused() || merging_) return;
    Plantform* b = plantform.Get();
    if (!b || SlotState(plantformIndex) != Plantform::kIdle) return;
    b->goState[static_cast<std::size_t>(plantformIndex)] = Plantform::kDragged;
    pressAccepted_ = true;
    SetFiring(false);
    // Drawn over the other slots while it is carried.
    if (engine::Transform* slot = GetTransform()->GetParent()) slot->SetAsLastSibling();
}

void TankMerge::OnDrag(const engine::PointerEvent& e) {
    if (!pressAccepted_ || InputPaused()) return;
    engine::Transform* parent = GetTransform()->GetParent();
    // The position is computed in the parent slot's space because the fort stays its child while
    // carried. If the conversion fails, the fort keeps its last position; z is never changed by
    // dragging.
    auto* rect = parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    glm::vec2 local{0.0f};
    if (!rect || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, e.position, local)) return;
    GetTransform()->SetLocalPosition({local.x, local.y, GetTransform()->GetLocalPosition().z});
}

// Returns the index of the slot under the screen point, or −1. The first hit that is not part of
// this fort decides: what lies further beneath it is not considered.
int TankMerge::SlotUnder(glm::vec2 screen, bool& overTrash) const {
    overTrash = false;
    const Plantform* b = plantform.Get();
    for (const auto& hit : engine::Engine::Current()->Get<engine::UiSystem>().RaycastAll(screen)) {
        engine::GameObject* go = hit.gameObject;
        if (!go) continue;
        // The carried fort itself is under the finger; what lies beneath it counts.
        bool own = false;
        for (engine::Transform* t = go->GetTransform(); t; t = t->GetParent())
            if (t == GetTransform()) own = true;
        if (own) continue;
        // Climbs through the parents because the hit may be a fort standing on the slot. Forts are
        // children of their slot, so the climb reaches the slot itself.
        for (engine::Transform* t = go->GetTransform(); t; t = t->GetParent()) {
            engine::GameObject* g = t->GetGameObject();
            if (g->GetName() == "trashcan") {
                overTrash = true;
                return -1;
            }
            if (g->CompareTag("plantform") && b)
                for (int i = 0; i < b->SlotCount(); ++i)
                    if (b->plantforms[static_cast<std::size_t>(i)].Get() == g) return i;
        }
        return -1;  // the first element under the finger is not a slot
    }
    return -1;
}

void TankMerge::OnPointerUp(const engine::PointerEvent& e) {
    if (!pressAccepted_) return;
    // A release during a pause puts the fort back without starting a cooldown, so the slot does
    // not stay marked as dragged.
    if (InputPaused()) {
        ResetFort();
        return;
    }
    // The cooldown starts before the outcome is known, so it follows every release handled outside
    // a pause, including one that just returns the fort.
    pressAccepted_ = false;
    mouseCD = false;
    StartRoutine(MouseCD(), "MouseCD");
    Plantform* b = plantform.Get();
    bool overTrash = false;
    const int next = SlotUnder(e.position, overTrash);
    if (overTrash) {
        OfferForSale();
        return;
    }
    if (!b || next < 0 || next == plantformIndex) {
        ResetFort();
        return;
    }
    engine::GameObject* occupant = b->OccupantOf(next);
    if (!occupant) {
        Move(next);
        return;
    }
    auto* other = occupant->GetComponent<TankMerge>();
    // An occupant whose slot is not idle, such as one in the middle of a merge, can be neither
    // swapped nor merged.
    if (!other || SlotState(next) != Plantform::kIdle) {
        ResetFort();
        return;
    }
    // Equal levels merge only when a template for the next level exists: two level 7 forts need
    // level 8. Different levels swap, and equal forts with nothing above them send the carried one
    // back.
    const int mine = Plantform::LevelOf(GetGameObject());
    const int theirs = Plantform::LevelOf(occupant);
    if (mine == theirs && b->TemplateOf(mine + 1)) Merge(next, *other);
    else if (mine != theirs) Swap(next, *other);
    else ResetFort();
}

engine::Routine TankMerge::MouseCD() {
    // Waits in real time, so the cooldown ends even while the time scale is zero.
    co_await engine::WaitRealtime{kCooldownSeconds};
    mouseCD = true;
}

// Attaches the fort to slot `index`, with the pose, scale and firing that the slot calls for. It
// updates `plantformIndex` but not the board's tables, which the caller must do. The index must be
// valid, since it is used unchecked.
void TankMerge::PlaceOn(int index) {
    Plantform* b = plantform.Get();
    FortGenerate* spawner = fortGenerate.Get();
    engine::GameObject* slot = b ? b->plantforms[static_cast<std::size_t>(index)].Get() : nullptr;
    if (!slot) return;
    engine::Transform* t = GetTransform();
    t->SetParent(slot->GetTransform(), false);
    plantformIndex = index;
    if (Plantform::IsShootingSlot(index)) {
        const float s = spawner ? spawner->plantformSize : 150.0f;
        t->SetLocalPosition(FortGenerate::ShootingOffset(slot->GetName()));
        t->SetLocalScale({s, s, 1.0f});
        SetFiring(true);
    } else {
        const float s = spawner ? spawner->spaceSize : 130.0f;
        t->SetLocalPosition(kMoveParkingOffset);
        t->SetLocalEulerAngles({0.0f, 0.0f, RotationCorrection(slot->GetTransform()->GetEulerAngles().z)});
        t->SetLocalScale({s, s, 1.0f});
        SetFiring(false);
    }
    // Remembers the resting place in the slot's space; ResetFort returns here after a failed drag.
    initPos = t->GetLocalPosition();
}

void TankMerge::Move(int next) {
    Plantform* b = plantform.Get();
    // The old index must be read before PlaceOn, which overwrites `plantformIndex`. Saving comes
    // last so that it sees the finished arrangement.
    const int old = plantformIndex;
    b->plantforms_go[static_cast<std::size_t>(old)] = nullptr;
    b->goState[static_cast<std::size_t>(old)] = Plantform::kIdle;
    b->plantforms_go[static_cast<std::size_t>(next)] = GetGameObject();
    b->goState[static_cast<std::size_t>(next)] = Plantform::kIdle;
    PlaceOn(next);
    b->SaveFort();
    // The stored flag limits this to the first move onto a shooting slot; later moves skip it.
    if (Plantform::IsShootingSlot(next) && GamePrefs::GetInt(RecorderKey::DragGuide) == 0) {
        GamePrefs::SetInt(RecorderKey::DragGuide, 1);
        // The waves start with the first fort that can fire. The progress bar's hint, the
        // tutorial's finger and the challenge entry are not in this scene.
        if (auto* waves = BrickGenerate::Instance()) waves->GenerateNewBrick();
    }
}

void TankMerge::Swap(int next, TankMerge& other) {
    Plantform* b = plantform.Get();
    // Kept because PlaceOn changes both forts' indices. Setting both slots to idle also clears the
    // dragged mark left by the press.
    const int old = plantformIndex;
    b->plantforms_go[static_cast<std::size_t>(old)] = other.GetGameObject();
    b->plantforms_go[static_cast<std::size_t>(next)] = GetGameObject();
    b->goState[static_cast<std::size_t>(old)] = Plantform::kIdle;
    b->goState[static_cast<std::size_t>(next)] = Plantform::kIdle;
    other.PlaceOn(old);
    PlaceOn(next);
    b->SaveFort();
}

void TankMerge::Merge(int next, TankMerge& other) {
    Plantform* b = plantform.Get();
    const int old = plantformIndex;
    const int level = Plantform::LevelOf(GetGameObject());
    // Busy slots refuse presses and drops, so neither fort can be picked up or replaced while the
    // animation runs.
    b->goState[static_cast<std::size_t>(old)] = Plantform::kBusy;
    b->goState[static_cast<std::size_t>(next)] = Plantform::kBusy;
    merging_ = true;
    mergeTarget_ = other.GetGameObject();
    other.SetFiring(false);
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("mergeFortAudio");
    // Both step apart beside the target slot, then meet in its middle.
    engine::Transform* slot = other.GetTransform()->GetParent();
    // The carried fort joins the target's slot so both positions share one space. `meet` is the
    // target's resting place: the pair starts there, parts by `kMergeSideOffset` to each side,
    // then closes on it again.
    GetTransform()->SetParent(slot, true);
    const glm::vec3 meet = other.GetTransform()->GetLocalPosition();
    GetTransform()->SetLocalPosition(meet);
    engine::Tweens::DoLocalMoveX(GetTransform(), meet.x - kMergeSideOffset, kMergeSideSeconds);
    engine::Handle<TankMerge> me(this);
    // Both side moves last equally long, so one completion callback serves for the pair. The
    // callbacks hold a handle, so the sequence stops if this fort is destroyed on the way.
    engine::Tweens::DoLocalMoveX(other.GetTransform(), meet.x + kMergeSideOffset, kMergeSideSeconds).OnComplete([me, meet, next, level] {
        TankMerge* self = me.Get();
        if (!self) return;
        engine::GameObject* target = self->mergeTarget_.Get();
        engine::Tweens::DoLocalMove(self->GetTransform(), meet, kMergeMeetSeconds);
        if (target) engine::Tweens::DoLocalMove(target->GetTransform(), meet, kMergeMeetSeconds).OnComplete([me, next, level] {
            if (TankMerge* s = me.Get()) s->CompleteMerge(next, level);
        });
    });
}

// Replaces the pair with one fort a level higher: two of level 3 become one of level 4 on slot
// `next`. `plantformIndex` still names the slot the carried fort came from, since the merge
// changed its parent without calling PlaceOn.
void TankMerge::CompleteMerge(int next, int level) {
    merging_ = false;
    Plantform* b = plantform.Get();
    auto* engine = engine::Engine::Current();
    if (!b) return;
    const int old = plantformIndex;
    b->goState[static_cast<std::size_t>(next)] = Plantform::kIdle;
    b->goState[static_cast<std::size_t>(old)] = Plantform::kIdle;
    b->plantforms_go[static_cast<std::size_t>(old)] = nullptr;
    const int newLevel = level + 1;
    if (engine::GameObject* target = mergeTarget_.Get()) {
        // The target's entry is cleared before the new fort is generated, so the slot no longer
        // refers to the object being destroyed.
        b->plantforms_go[static_cast<std::size_t>(next)] = nullptr;
        engine->Destroy(target);
    }
    if (const std::string* t = b->TemplateOf(newLevel))
        if (FortGenerate* spawner = fortGenerate.Get()) spawner->GenerateFort(next, *t);
    b->SaveFort();
    // Runs only for a new highest level: with 6 stored, making a 7 stores 7, sets the free-buy
    // flag and opens the merge pop, while another 5 does none of this.
    if (newLevel > GamePrefs::GetInt(RecorderKey::maxFortLv)) {
        if (auto* log = FaceBookGetLog::Instance()) log->LogUnlockFort(newLevel);
        GamePrefs::SetInt(RecorderKey::maxFortLv, newLevel);
        GamePrefs::SetInt(RecorderKey::FreeBuy, 1);
        MergePop::Open();
    }
    if (GamePrefs::GetInt(RecorderKey::MergeGuide) == 0) GamePrefs::SetInt(RecorderKey::MergeGuide, 1);
    engine->Destroy(GetGameObject());
}

// Undoes a drag: the fort returns to its resting place, its slot becomes idle, and it fires again
// only if that is a shooting slot. `initPos` stays valid because dragging never changes the
// parent.
void TankMerge::ResetFort() {
    pressAccepted_ = false;
    GetTransform()->SetLocalPosition(initPos);
    if (Plantform* b = plantform.Get(); b && plantformIndex >= 0 && plantformIndex < b->SlotCount())
        b->goState[static_cast<std::size_t>(plantformIndex)] = Plantform::kIdle;
    SetFiring(Plantform::IsShootingSlot(plantformIndex));
}

void TankMerge::ResetSelf() {
    ResetFort();
    // glm takes w first, so this is the identity rotation.
    if (!Plantform::IsShootingSlot(plantformIndex)) GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void TankMerge::ClearSelf() {
    if (Plantform* b = plantform.Get(); b && plantformIndex >= 0 && plantformIndex < b->SlotCount()) {
        // The entry is cleared only if it still names this fort, so another fort recorded on the
        // slot is kept. The save follows, with the entry already empty.
        if (b->OccupantOf(plantformIndex) == GetGameObject()) b->plantforms_go[static_cast<std::size_t>(plantformIndex)] = nullptr;
        b->goState[static_cast<std::size_t>(plantformIndex)] = Plantform::kIdle;
        engine::Engine::Current()->Destroy(GetGameObject());
        b->SaveFort();
        return;
    }
    engine::Engine::Current()->Destroy(GetGameObject());
}

// Hands the fort to the sell pop, or puts it back when there is no pop or it is busy. The slot
// stays marked as dragged meanwhile, so the fort cannot be pressed again until ResetFort or
// ClearSelf frees the slot.
void TankMerge::OfferForSale() {
    Plantform* b = plantform.Get();
    TrashPop* pop = b ? b->sellPop.Get() : nullptr;
    if (!pop || pop->IsBusy()) {
        ResetFort();
        return;
    }
    pressAccepted_ = false;
    // The fort goes with the pop, so its answer acts on this fort.
    pop->tankMerge = {};
    pop->flatFort = this;
    // Zero-based, so "fort12(Clone)" gives 11; a name without a readable level gives −1.
    pop->fortIndex = NameLevel() - 1;
    pop->GetGameObject()->SetActive(true);
}

void TankMerge::Describe(nlohmann::json& out) const {
    out["plantformIndex"] = plantformIndex;
    out["level"] = Plantform::LevelOf(GetGameObject());
    out["pressed"] = pressAccepted_;
}

}  // namespace bulwark
