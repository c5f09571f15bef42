/*
 * Keeps the forts of a flat board in step with the preferences. Awake sizes the occupant and state
 * arrays to the slot list, so that list must be filled before it runs; Start then rebuilds the
 * forts through `FortGenerate`, and pause and quit write the levels back. The board stores no
 * levels of its own: the save and the queries read them from the weapon of each slot's occupant.
 */
#include "game/board/Plantform.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/board/FortGenerate.h"
#include "game/combat/ShootBall.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

Plantform* Plantform::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Plantform>() : nullptr;
}

void Plantform::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    plantforms_go.assign(plantforms.size(), nullptr);
    goState.assign(plantforms.size(), kIdle);
}

// The occupants are null after Awake, so a save before the restore would write 0 over the stored
// levels. `restored_` holds pause and quit back until then.
void Plantform::Start() {
    RestoreFort();
    restored_ = true;
}

void Plantform::OnApplicationPause(bool paused) {
    if (paused && restored_) SaveFort();
}

void Plantform::OnApplicationQuit() {
    if (restored_) SaveFort();
}

ShootBall* Plantform::WeaponOf(const engine::GameObject* fort) {
    if (!fort) return nullptr;
    engine::Transform* model = fort->GetTransform()->Find("RealTank");
    return model ? model->GetGameObject()->GetComponent<ShootBall>() : nullptr;
}

int Plantform::LevelOf(const engine::GameObject* fort) {
    const ShootBall* weapon = WeaponOf(fort);
    return weapon ? weapon->fortLv : 0;
}

engine::GameObject* Plantform::OccupantOf(int index) const {
    if (index < 0 || index >= static_cast<int>(plantforms_go.size())) return nullptr;
    return plantforms_go[static_cast<std::size_t>(index)].Get();
}

int Plantform::SlotLevel(int index) const { return LevelOf(OccupantOf(index)); }

// Levels count from 1 and the list from 0, so level 1 gives `forts[0]`. The pointer refers into
// `forts` and holds only while that list is unchanged.
const std::string* Plantform::TemplateOf(int level) const {
    if (level < 1 || level > static_cast<int>(forts.size())) return nullptr;
    return &forts[static_cast<std::size_t>(level - 1)];
}

void Plantform::RestoreFort() {
    FortGenerate* spawner = FortGenerate::Instance();
    if (!spawner) return;
    for (int i = 0; i < SlotCount(); ++i) {
        const int level = GamePrefs::GetInt(IndexedKey::plantform.At(i));
        if (level == 0) continue;
        if (const std::string* t = TemplateOf(level)) spawner->GenerateFort(i, *t);
        else engine::LogLine(engine::LogLevel::Warning) << "slot " << i << " holds level " << level << ", which no fort has; left empty";
    }
    for (int i = 0; i < kShootingSlots; ++i) {
        const auto key = IndexedKey::plantform_shoot.At(i);
        const int level = GamePrefs::GetInt(key);
        if (level == 0) continue;
        if (const std::string* t = TemplateOf(level)) spawner->GenerateFort(kFirstShootingSlot + i, *t);
        else engine::LogLine(engine::LogLevel::Warning) << key.name << " holds level " << level << ", which no fort has; dropped";
        // With the key at 0, the next start skips it and does not place the fort again. The save
        // rewrites every slot key, so it must not run before the first loop has read them all.
        GamePrefs::SetInt(key, 0);
        SaveFort();
    }
}

void Plantform::SaveFort() {
    for (int i = 0; i < SlotCount(); ++i) GamePrefs::SetInt(IndexedKey::plantform.At(i), SlotLevel(i));
}

// With 15 slots and a `maxSpaceNumber` of 10, ten occupied parking slots give true and nine give
// false.
bool Plantform::CheckFullFort() const {
    int count = 0;
    for (int i = 0; i < std::min(kFirstShootingSlot, SlotCount()); ++i) count += OccupantOf(i) != nullptr;
    return count >= maxSpaceNumber;
}

std::vector<engine::GameObject*> Plantform::GetEmptySpace() const {
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < std::min(kFirstShootingSlot, SlotCount()); ++i)
        if (!OccupantOf(i)) out.push_back(plantforms[static_cast<std::size_t>(i)].Get());
    return out;
}

// Each weapon adds attack divided by rate: 10 and 0.5 add 20. Rates of 0 or less are skipped
// before the division, and a sum of exactly 0 becomes 5.
float Plantform::GetTotalLevel() const {
    float total = 0.0f;
    for (int i = 0; i < SlotCount(); ++i)
        if (const ShootBall* w = WeaponOf(OccupantOf(i)); w && w->shootRate > 0.0f) total += w->shootAtack / w->shootRate;
    return total == 0.0f ? 5.0f : total;
}

void Plantform::Describe(nlohmann::json& out) const {
    auto levels = nlohmann::json::array();
    auto states = nlohmann::json::array();
    for (int i = 0; i < SlotCount(); ++i) {
        levels.push_back(SlotLevel(i));
        states.push_back(goState[static_cast<std::size_t>(i)]);
    }
    out["levels"] = levels;
    out["states"] = states;
    out["full"] = CheckFullFort();
}

}  // namespace bulwark
