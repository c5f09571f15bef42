/*
 * Builds the leaderboard rows once and refills them on each enable. Build instantiates the row
 * template and keeps the text labels it finds; Fill sorts the opponent table held by Battle in
 * ascending order, writes the sorted integrals and names back into it, and reads it from the end
 * so that the highest comes first. The player's own line comes from the saved preferences and the
 * board. Build has to run before Fill, or the rows have no labels to write to.
 */
#include "game/modes/BattleRank.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/modes/Battle.h"
#include "game/board/Plantform3D.h"
#include "game/combat/ShootBall3D.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

// Null when the row lacks the child or the child has no Text; Build stores that null and Fill
// skips the label.
engine::Text* TextOf(engine::GameObject* row, const char* child) {
    engine::Transform* t = row->GetTransform()->Find(child);
    return t ? t->GetGameObject()->GetComponent<engine::Text>() : nullptr;
}

// The player's raw fort power on the board: every fort's attack per second (crates left out).
float BoardPower() {
    const Plantform3D* board = Plantform3D::Instance();
    if (!board) return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < board->SlotCount(); ++i) {
        const engine::GameObject* occupant = board->OccupantOf(i);
        if (!occupant || Plantform3D::IsCrate(*occupant)) continue;
        if (const ShootBall3D* weapon = Plantform3D::WeaponOf(occupant)) sum += weapon->FirePower();
    }
    return sum;
}

}  // namespace

void BattleRank::Awake() { Build(); }

void BattleRank::Build() {
    if (built_) return;
    // Set before the checks below, so an attempt that finds no parent or template is not repeated.
    built_ = true;
    engine::GameObject* parent = cellParent.Get();
    if (!parent || battleCell.empty()) return;
    for (int r = 0; r < kRows; ++r) {
        engine::GameObject* row = engine::Engine::Current()->GetTemplates().Instantiate(battleCell, parent->GetTransform());
        if (!row) return;
        row->SetName("cell" + std::to_string(r + 1));
        // The rows go down from the top of their parent, one under the other.
        if (auto* rect = row->GetComponent<engine::RectTransform>()) {
            // Each row takes its own height plus a gap of 2: a size of 98 gives steps of 100, so
            // rows 0 and 1 sit at -50 and -150.
            const float height = rect->GetSizeDelta().y + 2.0f;
            rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            rect->SetAnchoredPosition({0.0f, -0.5f * height - height * static_cast<float>(r)});
        }
        names[static_cast<std::size_t>(r)] = TextOf(row, "name");
        integrals[static_cast<std::size_t>(r)] = TextOf(row, "integral");
        powers[static_cast<std::size_t>(r)] = TextOf(row, "power");
        if (engine::Text* rank = TextOf(row, "rank")) rank->text = std::to_string(r + 1);
        const char* medal = r == 0 ? "jin" : r == 1 ? "yin" : r == 2 ? "tong" : nullptr;
        if (medal)
            if (engine::Transform* m = row->GetTransform()->Find(medal)) m->GetGameObject()->SetActive(true);
    }
}

// The first element is the pivot, and its slot becomes a hole that smaller values from the right
// and larger ones from the left fill in turn. With {5, 8, 3}, 3 moves to slot 0, 8 moves to slot
// 2, and the pivot 5 lands in slot 1. Both vectors must cover left to right; an empty or
// single-element range returns at once.
void BattleRank::QuickSort(std::vector<int>& a, std::vector<std::string>& n, int left, int right) {
    if (left >= right) return;
    int i = left;
    int j = right;
    const int pivot = a[static_cast<std::size_t>(left)];
    std::string pivotName = n[static_cast<std::size_t>(left)];
    while (i < j) {
        while (i < j && a[static_cast<std::size_t>(j)] > pivot) --j;
        if (i < j) {
            a[static_cast<std::size_t>(i)] = a[static_cast<std::size_t>(j)];
            n[static_cast<std::size_t>(i)] = n[static_cast<std::size_t>(j)];
            ++i;
        }
        while (i < j && a[static_cast<std::size_t>(i)] <= pivot) ++i;
        if (i < j) {
            a[static_cast<std::size_t>(j)] = a[static_cast<std::size_t>(i)];
            n[static_cast<std::size_t>(j)] = n[static_cast<std::size_t>(i)];
            --j;
        }
    }
    a[static_cast<std::size_t>(i)] = pivot;
    n[static_cast<std::size_t>(i)] = std::move(pivotName);
    QuickSort(a, n, left, i - 1);
    QuickSort(a, n, i + 1, right);
}

// A twentieth of 120 against 100 gives 7 * 20 + 20 = 160. The subtraction is done in 64 bits
// because the difference of two ints can overflow an int.
std::int64_t BattleRank::RankBelow(int twentieth, int mine) { return 7 * (std::int64_t(twentieth) - mine) + 20; }

void BattleRank::OnEnable() { Fill(); }

void BattleRank::Fill() {
    Battle* battle = Battle::Instance();
    if (!battle) return;
    const int mine = GamePrefs::GetInt(RecorderKey::PlayerIntegral);
    if (engine::Text* t = myIntegral.Get()) t->text = std::to_string(mine);
    const std::string stored = GamePrefs::GetString(RecorderKey::PlayerName);
    // Without a saved name a random one is shown, and it is not saved here, so the next fill may
    // show another.
    const std::string shownMine = Battle::ShownName(GamePrefs::HasKey(RecorderKey::PlayerName) ? stored : Battle::RandomName());
    if (engine::Text* t = myName.Get()) t->text = shownMine;

    // The controller's own table is sorted (it is reloaded in stored order at its next load).
    std::vector<int> values(battle->ioIntegrals.begin(), battle->ioIntegrals.end());
    std::vector<std::string> rowNames(battle->ioNames.begin(), battle->ioNames.end());
    QuickSort(values, rowNames, 0, Battle::kRows - 1);
    std::copy(values.begin(), values.end(), battle->ioIntegrals.begin());
    std::copy(rowNames.begin(), rowNames.end(), battle->ioNames.begin());

    for (int r = 0; r < kRows; ++r) {
        const std::size_t row = static_cast<std::size_t>(Battle::kRows - 1 - r);
        const std::string shown = Battle::ShownName(battle->ioNames[row]);
        if (engine::Text* t = integrals[static_cast<std::size_t>(r)].Get()) t->text = std::to_string(battle->ioIntegrals[row]);
        if (engine::Text* t = names[static_cast<std::size_t>(r)].Get()) t->text = shown;
        // Read by display row, unlike the two labels above: the sort moves integrals and names but
        // leaves ioPowers in place.
        if (engine::Text* t = powers[static_cast<std::size_t>(r)].Get())
            t->text = Conversion::StringUnit(battle->ioPowers[static_cast<std::size_t>(r)]);
        // The player is found by shown name, not by integral; when several rows match, the lowest
        // one on the board sets the rank.
        if (shown == shownMine)
            if (engine::Text* t = myRank.Get()) t->text = std::to_string(r + 1);
    }
    // The integral in the last shown row, r = 19. When it is above the player's, the estimate
    // replaces any rank a name match has set.
    const int twentieth = battle->ioIntegrals[static_cast<std::size_t>(Battle::kRows - kRows)];
    if (twentieth > mine)
        if (engine::Text* t = myRank.Get()) t->text = std::to_string(RankBelow(twentieth, mine));
    if (engine::Text* t = myPower.Get()) {
        t->text = Conversion::StringUnit(BoardPower());
    }
}

void BattleRank::Describe(nlohmann::json& out) const {
    auto& rows = out["rows"] = nlohmann::json::array();
    for (int r = 0; r < kRows; ++r) {
        const engine::Text* n = names[static_cast<std::size_t>(r)].Get();
        const engine::Text* i = integrals[static_cast<std::size_t>(r)].Get();
        rows.push_back({{"name", n ? n->text : ""}, {"integral", i ? i->text : ""}});
    }
    const engine::Text* rank = myRank.Get();
    out["myRank"] = rank ? rank->text : "";
}

}  // namespace bulwark
