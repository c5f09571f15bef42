/*
 * Holds the board's slots in arrays that share one index, and derives levels and fire power from
 * whatever stands on each slot. Awake sizes the occupant and state arrays from the slot anchors,
 * Start turns saved levels into forts through `FortManager3D` and `FortGenerate3D`, and saving
 * reads the levels back from the weapons. Most queries go through `OccupantOf` and `WeaponOf`, so
 * an empty slot and a crate both count as level 0, yet a crate still occupies its slot. Highlights
 * and speed-up effects are objects switched on and off per slot.
 */
#include "game/board/Plantform3D.h"

#include "game/foundation/RecorderKey.h"
#include "game/foundation/GamePrefs.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortManager3D.h"
#include "game/board/FortTemplates.h"
#include "game/board/ShootShop3D.h"
#include "game/combat/ShootBall3D.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

namespace {


// An index outside the list or a missing object is ignored, so the highlight and effect lists may
// be shorter than the board.
void SetActive(const std::vector<engine::Handle<engine::GameObject>>& list, int index, bool active) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    if (engine::GameObject* go = list[static_cast<std::size_t>(index)].Get()) go->SetActive(active);
}

}  // namespace

Plantform3D* Plantform3D::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Plantform3D>() : nullptr;
}

void Plantform3D::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    plantforms_go.assign(plantforms.size(), nullptr);
    goState.assign(plantforms.size(), kIdle);
}

void Plantform3D::Start() {
    RestoreFort();
    restored_ = true;
}

void Plantform3D::OnApplicationPause(bool paused) {
    if (paused && restored_) SaveFort();
}

void Plantform3D::OnApplicationQuit() {
    if (restored_) SaveFort();
}

engine::BuiltPrefKey<int> Plantform3D::SlotKey(int index) { return IndexedKey::plantform.At(index); }

// The match is case-sensitive and finds the word anywhere in the name, so renaming a crate or a
// fort can change how the board treats it.
bool Plantform3D::IsCrate(const engine::GameObject& occupant) {
    return occupant.GetName().find("Package") != std::string::npos;
}

// The crate test comes first, so a crate has no weapon here even if it owns a "RealTank" child.
ShootBall3D* Plantform3D::WeaponOf(const engine::GameObject* fort) {
    if (!fort || IsCrate(*fort)) return nullptr;
    engine::Transform* model = fort->GetTransform()->Find("RealTank");
    return model ? model->GetGameObject()->GetComponent<ShootBall3D>() : nullptr;
}

int Plantform3D::LevelOf(const engine::GameObject* fort) {
    const ShootBall3D* weapon = WeaponOf(fort);
    return weapon ? weapon->fortLv : 0;
}

engine::GameObject* Plantform3D::OccupantOf(int index) const {
    if (index < 0 || index >= static_cast<int>(plantforms_go.size())) return nullptr;
    return plantforms_go[static_cast<std::size_t>(index)].Get();
}

int Plantform3D::SlotLevel(int index) const { return LevelOf(OccupantOf(index)); }

// A missing manager or spawner is handled like an unknown level: the slot is logged and skipped,
// and the loop goes on with the next one. Without a manager the logged range ends at 0.
void Plantform3D::RestoreFort() {
    auto* spawner = FortGenerate3D::Instance();
    auto* holder = FortManager3D::Instance();
    const int count = holder ? holder->FortCount() : 0;
    for (int i = 0; i < SlotCount(); ++i) {
        const int level = GamePrefs::GetInt(SlotKey(i));
        if (level == 0) continue;
        const std::string* fortTemplate = holder ? holder->TemplateOf(level) : nullptr;
        if (!fortTemplate || !spawner) {
            engine::LogLine(engine::LogLevel::Warning)
                << "board: slot " << i << " holds level " << level << ", outside 1.." << count << "; the slot stays empty";
            continue;
        }
        spawner->GenerateFort(i, *fortTemplate);
    }
}

void Plantform3D::GenerateFullAlarm() {
    auto* e = engine::Engine::Current();
    if (fullAlarm.empty() || !e->GetTemplates().Has(fullAlarm)) return;
    engine::GameObject* copy = e->GetTemplates().Instantiate(fullAlarm, GetTransform());
    if (!copy) return;
    // The tween callbacks run after this function has returned, so they keep handles and look the
    // objects up again instead of holding raw pointers.
    engine::Handle<engine::GameObject> held(copy);
    for (engine::Transform* child : copy->GetTransform()->GetChildren()) {
        auto* renderer = child->GetGameObject()->GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        renderer->GetMaterial().SetAlpha(0.0f);
        auto alpha = [](engine::MeshRenderer& r) { return r.GetMaterial().GetAlpha(); };
        auto setAlpha = [](engine::MeshRenderer& r, float a) { r.GetMaterial().SetAlpha(std::clamp(a, 0.0f, 1.0f)); };
        engine::Handle<engine::MeshRenderer> part(renderer);
        // Every part starts at alpha 0 and chains its fade-out to the end of its fade-in, 0.4 +
        // 0.4 = 0.8 s in all. The first part to finish destroys the whole copy; the others then
        // find their handle empty and do nothing.
        engine::Tweens::DoValue<float>(renderer, alpha, setAlpha, 0.49f, kFullAlarmHalfSeconds)
            .SetUpdate(true)
            .OnComplete([part, held, alpha, setAlpha] {
                engine::MeshRenderer* r = part.Get();
                if (!r) return;
                engine::Tweens::DoValue<float>(r, alpha, setAlpha, 0.0f, kFullAlarmHalfSeconds)
                    .SetUpdate(true)
                    .OnComplete([held] {
                        if (engine::GameObject* go = held.Get()) engine::Engine::Current()->Destroy(go);
                    });
            });
    }
}

void Plantform3D::SaveFort() {
    for (int i = 0; i < SlotCount(); ++i) GamePrefs::SetInt(SlotKey(i), SlotLevel(i));
}

// Locked bases are taken off the end: with 15 slots and 3 locked, only slots 0 to 11 are checked.
// A crate counts as occupying its slot. If the locked count reaches the slot count, nothing is
// checked and the board is full.
bool Plantform3D::CheckFullFort() const {
    const int locked = GamePrefs::GetInt(RecorderKey::UnlockingBase);
    for (int i = 0; i < SlotCount() - locked; ++i)
        if (!OccupantOf(i)) return false;
    return true;
}

// Only the occupant decides, not `goState`, so a slot marked busy is still listed while nothing
// stands on it.
std::vector<int> Plantform3D::GetEmptyIndex() const {
    std::vector<int> out;
    for (int i = 0; i < SlotCount(); ++i)
        if (!OccupantOf(i)) out.push_back(i);
    return out;
}

std::vector<engine::GameObject*> Plantform3D::GetEmptySpace() const {
    std::vector<engine::GameObject*> out;
    for (int i : GetEmptyIndex()) out.push_back(plantforms[static_cast<std::size_t>(i)].Get());
    return out;
}

bool Plantform3D::CheckCount() const {
    for (int i = 0; i < 10; ++i)
        if (!OccupantOf(i)) return false;
    return true;
}

// The strict comparison keeps the first of several equally weak forts, and crates drop out because
// they have no weapon. With "maxFortLv" at 20 the limit is 12: a weakest fort of level 11 is
// returned, one of level 12 gives null.
engine::GameObject* Plantform3D::GetMinLevelFort() const {
    int min = 999;
    engine::GameObject* found = nullptr;
    for (int i = 0; i < SlotCount(); ++i) {
        engine::GameObject* go = OccupantOf(i);
        const ShootBall3D* weapon = WeaponOf(go);
        if (weapon && weapon->fortLv < min) {
            min = weapon->fortLv;
            found = go;
        }
    }
    return min < GamePrefs::GetInt(RecorderKey::maxFortLv) - 8 ? found : nullptr;
}

// The 5 replaces a sum of exactly 0, so it is also returned when the forts present add no fire
// power.
float Plantform3D::GetTotalLevel() const {
    float total = 0.0f;
    for (int i = 0; i < SlotCount(); ++i)
        if (const ShootBall3D* weapon = WeaponOf(OccupantOf(i))) total += weapon->FirePower();
    return total == 0.0f ? 5.0f : total;
}

// Reads the weapon data of the template, not of a placed fort, so the result does not depend on
// what is on the board. It is 0 when the manager, the template or its weapon data is missing.
float Plantform3D::GetMaxLevel() const {
    const auto* holder = FortManager3D::Instance();
    const std::string* fortTemplate = holder ? holder->TemplateOf(GamePrefs::GetInt(RecorderKey::maxFortLv)) : nullptr;
    const auto weapon = fortTemplate ? FortTemplates::WeaponOf(*fortTemplate) : std::nullopt;
    return weapon ? weapon->shootAtack / weapon->shootRate : 0.0f;
}

// The `fortLv > 0` test matters because empty slots and crates report level 0 and would otherwise
// match a 0. This only switches lights on; earlier ones stay lit until `CloseLight`.
void Plantform3D::ShowLight(int fortLv, int index) {
    for (int i = 0; i < SlotCount(); ++i)
        if (i != index && LevelOf(OccupantOf(i)) == fortLv && fortLv > 0) SetActive(targetLight, i, true);
}

void Plantform3D::CloseLight() {
    for (auto& light : targetLight)
        if (engine::GameObject* go = light.Get(); go && go->IsActiveSelf()) go->SetActive(false);
}

// Reaches only the forts standing on the board at the time of the call.
void Plantform3D::SpeedUp() {
    for (int i = 0; i < SlotCount(); ++i)
        if (ShootBall3D* weapon = WeaponOf(OccupantOf(i))) {
            weapon->SpeedUp();
            SetActive(doubleEffects, i, true);
        }
}

// Slots without a fort are skipped, so an effect left on an emptied slot goes off through
// `CheckDoubleEffects(index, false)`.
void Plantform3D::StopSpeedUp() {
    for (int i = 0; i < SlotCount(); ++i)
        if (ShootBall3D* weapon = WeaponOf(OccupantOf(i))) {
            weapon->StopSpeedUp();
            SetActive(doubleEffects, i, false);
        }
}

// Only showing depends on the shop's boost, and a missing shop counts as no boost. Hiding always
// goes through.
void Plantform3D::CheckDoubleEffects(int index, bool isOn) {
    const auto* shop = ShootShop3D::Instance();
    if (isOn && !(shop && shop->speedUp)) return;
    SetActive(doubleEffects, index, isOn);
}

// A crate appears as level 0, just like an empty slot.
void Plantform3D::Describe(nlohmann::json& out) const {
    nlohmann::json levels = nlohmann::json::array();
    nlohmann::json states = nlohmann::json::array();
    for (int i = 0; i < SlotCount(); ++i) {
        levels.push_back(SlotLevel(i));
        states.push_back(goState[static_cast<std::size_t>(i)]);
    }
    out["levels"] = levels;
    out["states"] = states;
}

}  // namespace bulwark
