/*
 * Holds the table of challenge levels and works out from a table entry what it means in play.
 * `Bricks` lays out the wall, `TotalHealth` sums it, `SecondsToLine` times a row's arrival, and
 * `Load` sets the health due by then against the shooter's fire. `SecondsToLine` and `Load` repeat
 * the row spacing and health formula of `Bricks` instead of calling it, so a change to one must be
 * made in the others. `CheckBrickTags` stands apart: it walks a level's object tree, not the
 * table.
 */
#include "game/modes/ChallengeLevels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace bulwark {

namespace {

// One frame at 60 frames a second, in seconds. `Load` adds it to the time between balls, so a rate
// of 0.30 counts as about 0.317 s a ball.
constexpr float kFrame = 1.0f / 60.0f;

// level, columns, rows, row-0 health, health added per row, wall speed, shooter attack,
// shooter rate, row-0 start, bottom line, warning line. Later levels hold more and stronger
// bricks and push them faster; the shooter grows with them, but less than the wall does.
constexpr std::array<ChallengeLevelData, ChallengeLevels::kCount> kLevels{{
    { 1, 1, 3,  2, 0, 0.45f,  1, 0.30f, -16, 2, -6},
    { 2, 2, 3,  6, 1, 0.46f,  2, 0.30f, -20, 2, -6},
    { 3, 2, 3,  7, 1, 0.46f,  2, 0.30f, -20, 2, -6},
    { 4, 2, 3, 11, 2, 0.47f,  3, 0.29f, -20, 2, -6},
    { 5, 2, 3, 12, 2, 0.48f,  3, 0.29f, -20, 2, -6},
    { 6, 2, 3, 17, 3, 0.49f,  4, 0.29f, -20, 2, -6},
    { 7, 2, 3, 23, 3, 0.49f,  5, 0.29f, -20, 2, -6},
    { 8, 3, 3, 16, 2, 0.50f,  5, 0.28f, -20, 2, -6},
    { 9, 3, 4, 16, 2, 0.51f,  6, 0.28f, -20, 2, -6},
    {10, 3, 4, 17, 2, 0.51f,  6, 0.28f, -20, 2, -6},
    {11, 3, 4, 20, 3, 0.52f,  7, 0.28f, -20, 2, -6},
    {12, 3, 4, 24, 4, 0.53f,  8, 0.27f, -20, 2, -6},
    {13, 3, 4, 25, 4, 0.54f,  8, 0.27f, -20, 2, -6},
    {14, 4, 4, 22, 3, 0.54f,  9, 0.27f, -20, 2, -6},
    {15, 4, 4, 23, 3, 0.55f,  9, 0.27f, -20, 2, -6},
    {16, 4, 5, 22, 3, 0.56f, 10, 0.26f, -20, 2, -6},
    {17, 4, 5, 24, 4, 0.56f, 11, 0.26f, -20, 2, -6},
    {18, 4, 5, 25, 4, 0.57f, 11, 0.26f, -20, 2, -6},
    {19, 4, 5, 29, 4, 0.58f, 12, 0.26f, -20, 2, -6},
    {20, 5, 5, 24, 3, 0.59f, 12, 0.25f, -20, 2, -6},
    {21, 5, 5, 26, 4, 0.59f, 13, 0.25f, -20, 2, -6},
    {22, 5, 5, 30, 4, 0.60f, 14, 0.25f, -20, 2, -6},
    {23, 5, 6, 25, 4, 0.61f, 14, 0.25f, -20, 2, -6},
    {24, 5, 6, 30, 4, 0.61f, 15, 0.24f, -20, 2, -6},
    {25, 5, 6, 31, 4, 0.62f, 15, 0.24f, -20, 2, -6},
    {26, 6, 6, 26, 4, 0.63f, 16, 0.24f, -20, 2, -6},
    {27, 6, 6, 29, 4, 0.64f, 17, 0.24f, -20, 2, -6},
    {28, 6, 6, 30, 4, 0.64f, 17, 0.23f, -20, 2, -6},
    {29, 6, 6, 32, 5, 0.65f, 18, 0.23f, -20, 2, -6},
    {30, 6, 7, 30, 4, 0.66f, 18, 0.23f, -20, 2, -6},
    {31, 6, 7, 31, 4, 0.66f, 19, 0.23f, -20, 2, -6},
    {32, 6, 7, 35, 5, 0.67f, 20, 0.22f, -20, 2, -6},
    {33, 6, 7, 36, 5, 0.68f, 20, 0.22f, -20, 2, -6},
    {34, 6, 7, 37, 5, 0.69f, 21, 0.22f, -20, 2, -6},
    {35, 6, 7, 37, 6, 0.69f, 21, 0.22f, -20, 2, -6},
    {36, 6, 7, 42, 6, 0.70f, 22, 0.21f, -20, 2, -6},
    {37, 6, 8, 39, 6, 0.71f, 23, 0.21f, -20, 2, -6},
    {38, 6, 8, 40, 6, 0.71f, 23, 0.21f, -20, 2, -6},
    {39, 6, 8, 43, 6, 0.72f, 24, 0.21f, -20, 2, -6},
    {40, 6, 8, 44, 6, 0.73f, 24, 0.20f, -20, 2, -6},
    {41, 6, 8, 46, 7, 0.74f, 25, 0.20f, -20, 2, -6},
    {42, 6, 8, 49, 7, 0.74f, 26, 0.20f, -20, 2, -6},
    {43, 6, 8, 50, 7, 0.75f, 26, 0.20f, -20, 2, -6},
    {44, 6, 8, 55, 8, 0.76f, 27, 0.19f, -20, 2, -6},
    {45, 6, 8, 56, 8, 0.76f, 27, 0.19f, -20, 2, -6},
    {46, 6, 8, 57, 8, 0.77f, 28, 0.19f, -20, 2, -6},
    {47, 6, 8, 60, 9, 0.78f, 29, 0.19f, -20, 2, -6},
    {48, 6, 8, 63, 9, 0.79f, 29, 0.18f, -20, 2, -6},
    {49, 6, 8, 67, 10, 0.79f, 30, 0.18f, -20, 2, -6},
    {50, 6, 8, 68, 10, 0.80f, 30, 0.18f, -20, 2, -6},
}};

}  // namespace

const std::array<ChallengeLevelData, ChallengeLevels::kCount>& ChallengeLevels::All() { return kLevels; }

// Entries stand in level order, so level n is at index n - 1. The clamp keeps the index valid for
// any input: 0 gives level 1 and 51 gives level 50.
const ChallengeLevelData& ChallengeLevels::Get(int lv) {
    return kLevels[static_cast<std::size_t>(std::clamp(lv, 1, kCount) - 1)];
}

std::vector<ChallengeBrickData> ChallengeLevels::Bricks(const ChallengeLevelData& data) {
    std::vector<ChallengeBrickData> bricks;
    bricks.reserve(static_cast<std::size_t>(data.cols * data.rows));
    // Centre of column 0, on the +x side, which is the left of the screen; later columns step
    // towards -x. Six columns give 0.5 * 5 * 3 = 7.5, so the outer faces lie at 8.9, just inside
    // the court's 9. A seventh column would not fit.
    const float left = 0.5f * static_cast<float>(data.cols - 1) * kCellPitch;
    for (int r = 0; r < data.rows; ++r)
        for (int c = 0; c < data.cols; ++c) {
            ChallengeBrickData b;
            b.position = {left - static_cast<float>(c) * kCellPitch, kBallHeight, data.startZ - static_cast<float>(r) * kCellPitch};
            // Rows further back are tougher: level 4 (11, step 2) has bricks of 11, 13 and 15.
            b.health = data.health + static_cast<float>(r) * data.healthStep;
            b.row = r;
            bricks.push_back(b);
        }
    return bricks;
}

float ChallengeLevels::TotalHealth(const ChallengeLevelData& data) {
    float total = 0.0f;
    for (const ChallengeBrickData& b : Bricks(data)) total += b.health;
    return total;
}

float ChallengeLevels::SecondsToLine(const ChallengeLevelData& data, int row) {
    // The face towards the line touches first, so half a brick is added to the row's centre. Level
    // 1, row 0: -16 + 1.4 = -14.6, which leaves 16.6 units at 0.45 a second, about 36.9 s.
    const float nearFace = data.startZ - static_cast<float>(row) * kCellPitch + 0.5f * kBrickSize;
    return (data.lineZ - nearFace) / data.speed;
}

float ChallengeLevels::Load(const ChallengeLevelData& data) {
    // Damage a second if every ball hits one brick once.
    const float perSecond = data.attack / (data.rate + kFrame);
    float worst = 0.0f;
    float health = 0.0f;
    for (int r = 0; r < data.rows; ++r) {
        // Health adds up over the rows because the nearer ones must fall too by the time row r
        // arrives. Level 1 asks for 2, 4, then 6 health within about 36.9, 43.6 and 50.2 s at 3.16
        // damage a second, so the last row is the worst, at about 0.038.
        health += static_cast<float>(data.cols) * (data.health + static_cast<float>(r) * data.healthStep);
        worst = std::max(worst, health / (perSecond * SecondsToLine(data, r)));
    }
    return worst;
}

// Visits the root and everything below it with an explicit stack, and stops at the first breach.
// `why` is left as it was when the level passes.
bool ChallengeLevels::CheckBrickTags(const engine::GameObject& level, std::string& why) {
    const engine::Transform* root = level.GetTransform();
    std::vector<const engine::Transform*> open{root};
    while (!open.empty()) {
        const engine::Transform* t = open.back();
        open.pop_back();
        const engine::GameObject* go = t->GetGameObject();
        // `rfind` from position 0 tests only the start of the name, so a numbered copy such as
        // "Brick_normal (3)" passes.
        if (go->CompareTag("Brick") && go->GetName().rfind("Brick_normal", 0) != 0) {
            why = "\"" + go->GetName() + "\" is tagged Brick but is not a Brick_normal brick";
            return false;
        }
        for (const engine::Transform* child : t->GetChildren()) open.push_back(child);
    }
    return true;
}

}  // namespace bulwark
