/*
 * Builds the rank badges out of plain coloured shapes and supplies the names and template paths
 * that go with them. One table of families drives it all: RankNames counts through it to make the
 * names, and BuildBadge walks it to turn a league into a family and a step. The name, the path and
 * the picture of a league therefore agree as long as the table's order and step counts are kept in
 * line with `kRankCount`.
 */
#include "game/progression/LeagueBadges.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/AssemblyKit.h"

#include <glm/vec4.hpp>

#include <algorithm>

namespace bulwark {

namespace {

// `steps` is the number of ranks in the family and also the number of pips. An entry with a null
// name ends the list.
struct Family {
    const char* name;
    int steps;
    glm::vec4 shield;
};

// The twelve families from the bottom rank up; the colours climb from olive through blue and
// purple to red, bronze and gold.
constexpr std::array<Family, 12> kFamilies{{
    {"Corporal", 4, {0.42f, 0.52f, 0.27f, 1.0f}},
    {"Sergeant", 4, {0.25f, 0.55f, 0.45f, 1.0f}},
    {"Staff sergeant", 4, {0.2f, 0.5f, 0.7f, 1.0f}},
    {"Ensign", 4, {0.25f, 0.38f, 0.78f, 1.0f}},
    {"Lieutenant", 4, {0.42f, 0.3f, 0.8f, 1.0f}},
    {"Captain", 4, {0.6f, 0.25f, 0.72f, 1.0f}},
    {"Major", 4, {0.75f, 0.22f, 0.5f, 1.0f}},
    {"Lieutenant Colonel", 4, {0.8f, 0.22f, 0.25f, 1.0f}},
    {"Colonel", 4, {0.85f, 0.42f, 0.15f, 1.0f}},
    {"Knight", 5, {0.62f, 0.64f, 0.7f, 1.0f}},
    {"Crown", 5, {0.92f, 0.72f, 0.12f, 1.0f}},
    {nullptr, 0, {}},
}};

constexpr glm::vec4 kEmblem{1.0f, 0.97f, 0.85f, 1.0f};
constexpr glm::vec4 kRim{0.1f, 0.08f, 0.06f, 0.9f};

// Raycasts are switched off so that a badge does not catch taps meant for what lies under it. A
// corner of half the size gives a circle, as with the 8 x 8 discs and their corner of 4.
engine::Image& Shape(engine::RectTransform& parent, const char* name, glm::vec2 size, glm::vec2 at, glm::vec4 color,
                     float corner) {
    engine::RectTransform& rt = engine::RectTransform::Create(name, parent);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    engine::Image& image = kit::AddImage(rt, color, corner);
    image.raycastTarget = false;
    return image;
}

// The emblem of family `f` on the upper part of the shield (40 x 40, centre at 0, 0).
void Emblem(engine::RectTransform& root, int f) {
    if (f <= 2) {  // chevrons: one, two or three stripes
        // Stripes go down from y = 9 in steps of 6, so family 2 has them at 9, 3 and -3.
        for (int i = 0; i <= f; ++i) Shape(root, "stripe", {22.0f, 4.0f}, {0.0f, 9.0f - 6.0f * i}, kEmblem, 2.0f);
    } else if (f <= 5) {  // bars standing side by side
        // Families 3 to 5 get one to three bars, centred as a group: three bars stand at x = -7, 0
        // and 7.
        const int n = f - 2;
        for (int i = 0; i < n; ++i)
            Shape(root, "bar", {4.0f, 16.0f}, {(i - (n - 1) * 0.5f) * 7.0f, 4.0f}, kEmblem, 1.5f);
    } else if (f <= 8) {  // discs in a row
        // Families 6 to 8 get one to three discs; two of them sit at x = -5 and 5.
        const int n = f - 5;
        for (int i = 0; i < n; ++i)
            Shape(root, "disc", {8.0f, 8.0f}, {(i - (n - 1) * 0.5f) * 10.0f, 5.0f}, kEmblem, 4.0f);
    } else if (f == 9) {  // a sword: blade and guard
        Shape(root, "blade", {4.0f, 20.0f}, {0.0f, 4.0f}, kEmblem, 1.5f);
        Shape(root, "guard", {14.0f, 3.0f}, {0.0f, -2.0f}, kEmblem, 1.5f);
    } else {  // a crown: band and three points
        Shape(root, "band", {22.0f, 5.0f}, {0.0f, 1.0f}, kEmblem, 1.5f);
        // The middle point is 10 high, the outer two are 7.
        for (int i = -1; i <= 1; ++i) Shape(root, "point", {5.0f, 10.0f - (i == 0 ? 0.0f : 3.0f)}, {i * 8.5f, 8.0f}, kEmblem, 2.0f);
    }
}

// Takes whole families off the league until the rest fits into one. League 17 loses four families
// of 4, which leaves family 4 and step 1: "Lieutenant2". The search stops at family 10, so the
// closing null entry is not picked. Shapes are added from back to front.
engine::GameObject* BuildBadge(engine::Scene& scene, int league) {
    int f = 0, step = league;
    while (f < 10 && step >= kFamilies[static_cast<std::size_t>(f)].steps) step -= kFamilies[static_cast<std::size_t>(f++)].steps;
    const Family& family = kFamilies[static_cast<std::size_t>(f)];
    auto& root = engine::RectTransform::Create(scene, RankName(league), nullptr);
    root.SetSizeDelta({kBadgeSize, kBadgeSize});
    Shape(root, "rim", {kBadgeSize, kBadgeSize}, {0.0f, 0.0f}, kRim, 11.0f);
    // Being 4 smaller than the rim, the shield leaves a border of 2 on each side.
    Shape(root, "shield", {kBadgeSize - 4.0f, kBadgeSize - 4.0f}, {0.0f, 0.0f}, family.shield, 9.0f);
    Shape(root, "shine", {kBadgeSize - 12.0f, 8.0f}, {0.0f, 12.0f}, {1.0f, 1.0f, 1.0f, 0.18f}, 4.0f);
    Emblem(root, f);
    // The step within the family: filled pips out of the family's count.
    for (int i = 0; i < family.steps; ++i) {
        // Centres the row: four pips stand at -9.75, -3.25, 3.25 and 9.75. `step` counts from 0,
        // so the lowest rank of a family already has one filled pip.
        const float x = (i - (family.steps - 1) * 0.5f) * 6.5f;
        Shape(root, "pip", {5.0f, 5.0f}, {x, -12.0f}, i <= step ? kEmblem : glm::vec4(0.0f, 0.0f, 0.0f, 0.35f), 2.5f);
    }
    return root.GetGameObject();
}

}  // namespace

// The names are made once, on the first call, and live until the program ends, which is why
// references to them can be handed out.
const std::array<std::string, kRankCount>& RankNames() {
    static const std::array<std::string, kRankCount> names = [] {
        std::array<std::string, kRankCount> out;
        std::size_t i = 0;
        for (const Family& family : kFamilies) {
            if (!family.name) break;
            // The step counts must add up to `kRankCount` (9 x 4 + 2 x 5 = 46). A larger sum would
            // write past the array, a smaller one would leave empty names.
            for (int s = 1; s <= family.steps; ++s) out[i++] = std::string(family.name) + std::to_string(s);
        }
        return out;
    }();
    return names;
}

const std::string& RankName(int league) { return RankNames()[static_cast<std::size_t>(std::clamp(league, 0, kRankCount - 1))]; }

std::string BadgeTemplate(int league) { return "UI/League/" + RankName(league); }

void RegisterLeagueBadges(engine::Templates& templates) {
    // Each builder captures its league by value, because the loop variable no longer exists when a
    // builder runs later.
    for (int league = 0; league < kRankCount; ++league)
        templates.Register(BadgeTemplate(league), [league](engine::Scene& scene) { return BuildBadge(scene, league); });
}

}  // namespace bulwark
