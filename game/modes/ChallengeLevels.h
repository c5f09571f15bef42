#pragma once
#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace bulwark {

/// One hand-made challenge level: a wall of numbered bricks in `cols` columns and `rows` rows
/// (row 0 nearest the bottom line), pushed towards the line by `speed` units each second,
/// and the shooter's attack per ball and seconds between balls.
struct ChallengeLevelData {
    int level = 1;
    int cols = 1;
    int rows = 1;
    float health = 1.0f;      ///< health of a brick of row 0
    float healthStep = 0.0f;  ///< each row further away holds this much more
    float speed = 0.5f;       ///< wall step (`Move_Challenge.speed`), one step a second
    float attack = 1.0f;      ///< the shooter's `shootAtack` (what each ball takes off)
    float rate = 0.3f;        ///< the shooter's `shootRate`
    float startZ = -20.0f;    ///< centre of row 0 when the level is built
    float lineZ = 2.0f;       ///< the bottom line: a brick touching it loses the level
    float alarmZ = -6.0f;     ///< the warning line
};

/// A brick of a level as built: its place in the level's space and its health.
struct ChallengeBrickData {
    glm::vec3 position{0.0f};
    float health = 1.0f;
    int row = 0;
};

/// The fifty challenge levels and the geometry they are built in. The court spans x -9..9
/// between the side walls; the camera looks down it from beyond the shooter, so the screen's
/// right is world -x; bricks move along +z towards the bottom line.
struct ChallengeLevels {
    ChallengeLevels() = delete;

    static constexpr int kCount = 50;
    static constexpr float kBrickSize = 2.8f;   ///< bricks are cubes of this edge
    static constexpr float kCellPitch = 3.0f;   ///< distance between brick centres
    static constexpr float kBallHeight = 1.4f;  ///< balls fly at the bricks' mid height
    static constexpr float kWallX = 10.5f;      ///< side walls "left" (+x) and "right" (-x)
    static constexpr float kFarZ = -46.0f;      ///< the far wall the balls bounce back from
    static constexpr float kShooterZ = 8.0f;
    static constexpr float kDownZ = 17.0f;      ///< balls past the shooter leave play here
    static constexpr float kMuzzleOffset = 2.0f;

    /// The level `lv` (clamped to 1..50).
    [[nodiscard]] static const ChallengeLevelData& Get(int lv);
    [[nodiscard]] static const std::array<ChallengeLevelData, kCount>& All();
    /// The bricks of a level, row by row from row 0, columns centred on x = 0.
    [[nodiscard]] static std::vector<ChallengeBrickData> Bricks(const ChallengeLevelData& data);
    [[nodiscard]] static float TotalHealth(const ChallengeLevelData& data);

    /// Seconds of play before row `row` (as built) touches the bottom line.
    [[nodiscard]] static float SecondsToLine(const ChallengeLevelData& data, int row);
    /// The heaviest share of the shooter's fire the level asks for: over every row k, the
    /// health of rows 0..k against what the shooter fires before row k reaches the line (one
    /// ball each `rate` seconds plus the frame the loop waits). Below 1 the level can be won
    /// by a player who keeps hitting the lowest brick; the table keeps it under 2/3.
    [[nodiscard]] static float Load(const ChallengeLevelData& data);

    /// Whether a built level obeys the rule the win needs: every object tagged "Brick" is a
    /// breakable "Brick_normal" brick. On a breach `why` names the offending object.
    [[nodiscard]] static bool CheckBrickTags(const engine::GameObject& level, std::string& why);
};

}  // namespace bulwark
