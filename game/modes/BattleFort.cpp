/*
 * Fills the two rows of battle platforms with forts and answers questions about them. Both sides
 * go through Place, which copies the level's template and sets the weapon for its side; the
 * player's forts come one at a time from GenerateFort, the opponent's all together from
 * GenerateIoFort with levels drawn by IoLevels. The platforms' children are the only record of
 * what stands where, so LevelOn and PlayerWeapons read them afresh. GenerateIoFort also passes the
 * main level to the brick generator, so it has to run before the bricks start.
 */
#include "game/modes/BattleFort.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/resources/Templates.h"
#include "game/board/FortManager3D.h"
#include "game/board/Plantform3D.h"
#include "game/board/TankMerge3D.h"
#include "game/combat/ShootBall3D.h"
#include "game/combat/TankController.h"
#include "game/modes/Battle.h"
#include "game/modes/BattleBrickGenerate.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

namespace {

constexpr float kFortScale = 0.9f;

}  // namespace

BattleFort* BattleFort::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<BattleFort>() : nullptr;
}

void BattleFort::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void BattleFort::ClearFort() {
    engine::Engine* e = engine::Engine::Current();
    for (const auto* row : {&plantform, &ioPlantform})
        for (const auto& h : *row)
            if (engine::GameObject* platform = h.Get()) {
                // The children are listed first, so that destroying them cannot disturb the walk
                // over the platform's own list.
                std::vector<engine::GameObject*> children;
                for (engine::Transform* child : platform->GetTransform()->GetChildren()) children.push_back(child->GetGameObject());
                for (engine::GameObject* child : children) e->Destroy(child);
            }
}

// Returns null without a platform, a template for the level or a copy. The opponent's copy has its
// rotation reset while the player's keeps the template's, and `shootSwitch` starts on for the
// opponent and off for the player.
engine::GameObject* BattleFort::Place(engine::GameObject* platform, int level, bool own) {
    const FortManager3D* manager = FortManager3D::Instance();
    const std::string* path = manager ? manager->TemplateOf(level) : nullptr;
    if (!platform || !path) return nullptr;
    engine::Engine* e = engine::Engine::Current();
    engine::GameObject* copy = e->GetTemplates().Instantiate(*path, platform->GetTransform());
    if (!copy) return nullptr;
    engine::Transform* t = copy->GetTransform();
    t->SetLocalPosition(glm::vec3(0.0f));
    t->SetLocalScale(glm::vec3(kFortScale));
    if (!own) t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* drag = copy->GetComponent<TankMerge3D>()) e->Destroy(drag);
    if (ShootBall3D* weapon = Plantform3D::WeaponOf(copy)) {
        weapon->ownFort = own;
        weapon->shootSwitch = !own;
    }
    return copy;
}

// A level below 1 or an index off the row places nothing. The weapon is not started here, unlike
// in GenerateIoFort.
engine::GameObject* BattleFort::GenerateFort(int index, int fortLv) {
    if (fortLv < 1 || index < 0 || index >= kPlatforms) return nullptr;
    engine::GameObject* copy = Place(plantform[static_cast<std::size_t>(index)].Get(), fortLv, true);
    if (copy)
        if (auto* aim = copy->GetComponent<TankController>()) aim->BattleAim();
    return copy;
}

// A bubble sort, ascending. The bound is written as `pass + 1 < size` because `size - 1` would
// wrap around for an empty list.
std::vector<int> BattleFort::EasySort(std::vector<int> arr) {
    for (std::size_t pass = 0; pass + 1 < arr.size(); ++pass)
        for (std::size_t i = 0; i + 1 < arr.size() - pass; ++i)
            if (arr[i + 1] < arr[i]) std::swap(arr[i], arr[i + 1]);
    return arr;
}

// Splits `other` into four parts that sum to it, using the three smallest draws as cut points. For
// 20 and draws 7, 3, 15, 12 the sorted cuts are 3, 7, 12 and the parts 3, 4, 5 and 8. For 0 all
// parts are 0.
std::array<int, 4> BattleFort::GetGroup(int other) {
    engine::Random& random = engine::Engine::Current()->GetRandom();
    std::vector<int> s(4);
    for (int& v : s) v = other > 0 ? random.Range(0, other) : 0;
    s = EasySort(std::move(s));
    return {s[0], s[1] - s[0], s[2] - s[1], other - s[2]};
}

std::array<int, BattleFort::kPlatforms> BattleFort::IoLevels(int integral, int mainIndex) {
    const int main = Battle::MainLevel(integral);
    // The four other levels sum to T; a T above four times the main level has no split with
    // every level at most the main one, so it is capped there.
    int total = std::max(integral, 200) / 10 - 10;
    total = std::clamp(total, 0, 4 * main);
    std::array<int, 4> parts{};
    bool found = false;
    // Near the cap few splits fit: for a total of 20 and a main level of 5 only 5, 5, 5, 5 does.
    // The redraws are therefore limited.
    for (int tries = 0; tries < kMaxRedraws && !found; ++tries) {
        parts = GetGroup(total);
        found = std::all_of(parts.begin(), parts.end(), [main](int level) { return level <= main; });
    }
    if (!found) {
        // An even split: the remainder goes one by one to the first parts.
        for (int i = 0; i < 4; ++i) parts[static_cast<std::size_t>(i)] = total / 4 + (i < total % 4 ? 1 : 0);
    }
    std::array<int, kPlatforms> levels{};
    int next = 0;
    // The main platform takes nothing from `parts`, so the others fill up in order: with mainIndex
    // 2 the row begins parts[0], parts[1], main, parts[2]. An index off the row would read past
    // the four parts.
    for (int i = 0; i < kPlatforms; ++i) levels[static_cast<std::size_t>(i)] = i == mainIndex ? main : parts[static_cast<std::size_t>(next++)];
    return levels;
}

void BattleFort::GenerateIoFort(int integral) {
    const int mainIndex = engine::Engine::Current()->GetRandom().Range(0, kPlatforms);
    const std::array<int, kPlatforms> levels = IoLevels(integral, mainIndex);
    if (BattleBrickGenerate* generator = BattleBrickGenerate::Instance()) generator->main = levels[static_cast<std::size_t>(mainIndex)];
    for (int i = 0; i < kPlatforms; ++i) {
        const int level = levels[static_cast<std::size_t>(i)];
        // A part of 0 is a valid draw and leaves its platform empty.
        if (level < 1) continue;
        engine::GameObject* copy = Place(ioPlantform[static_cast<std::size_t>(i)].Get(), level, false);
        if (!copy) continue;
        if (auto* aim = copy->GetComponent<TankController>()) aim->IOBattleAim();
        if (ShootBall3D* weapon = Plantform3D::WeaponOf(copy)) weapon->StartShoot();
    }
}

engine::Transform* BattleFort::IoPlatform(int index) const {
    if (index < 0 || index >= kPlatforms) return nullptr;
    engine::GameObject* go = ioPlantform[static_cast<std::size_t>(index)].Get();
    return go ? go->GetTransform() : nullptr;
}

// Gives at most one weapon per platform, in platform order. Platforms without one are skipped, so
// a position in the result is not a platform index.
std::vector<ShootBall3D*> BattleFort::PlayerWeapons() const {
    std::vector<ShootBall3D*> out;
    for (const auto& h : plantform)
        if (engine::GameObject* platform = h.Get())
            for (engine::Transform* child : platform->GetTransform()->GetChildren())
                if (ShootBall3D* weapon = Plantform3D::WeaponOf(child->GetGameObject())) {
                    out.push_back(weapon);
                    break;
                }
    return out;
}

int BattleFort::LevelOn(bool own, int index) const {
    if (index < 0 || index >= kPlatforms) return 0;
    engine::GameObject* platform = (own ? plantform : ioPlantform)[static_cast<std::size_t>(index)].Get();
    if (!platform) return 0;
    for (engine::Transform* child : platform->GetTransform()->GetChildren())
        if (!child->GetGameObject()->IsDestroyed()) return Plantform3D::LevelOf(child->GetGameObject());
    return 0;
}

void BattleFort::Describe(nlohmann::json& out) const {
    auto& own = out["own"] = nlohmann::json::array();
    auto& io = out["io"] = nlohmann::json::array();
    for (int i = 0; i < kPlatforms; ++i) {
        own.push_back(LevelOn(true, i));
        io.push_back(LevelOn(false, i));
    }
}

}  // namespace bulwark
