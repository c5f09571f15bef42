#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMesh.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace bulwark {

class ShootBall3D;

/// The challenge scene's controller ("Challenge3D"): the level select of fifty cells on a
/// platform, building a level from its template behind the mask, the aim line, the win and
/// lose pops, and the way home.
class Challenge : public engine::Behaviour {
public:
    static constexpr int kLevels = 50;
    static constexpr float kAimLength = 30.0f;

    [[nodiscard]] static Challenge* Instance();
    /// "maxUnLockLv" as a level number: 1..51 (51 once every level is passed); a stored value
    /// outside that is logged and clamped.
    [[nodiscard]] static int MaxUnLockLv();

    std::string RetryPop = "Challenge/RetryPop";  ///< templates of the pops, copied under "Canvas"
    /// The retry pop from `RetryPop`, under "Canvas" as "RetryPop(Clone)"; null without the template.
    engine::GameObject* OpenRetryPop();
    std::string FailPop = "Challenge/FailPop";
    std::string PassPop = "Challenge/PassPop";
    engine::Handle<engine::TextMesh> retry;     ///< tries "n/3"
    engine::Handle<engine::TextMesh> passText;  ///< passed levels "n/50"
    engine::Handle<engine::TextMesh> starText;  ///< the diamond balance
    std::vector<std::string> challenges;        ///< level templates, level n at n - 1
    engine::Handle<engine::GameObject> plantform;
    glm::vec3 plantformPos{0.0f};
    int curLv = 1;
    bool gameover = false;
    engine::Handle<engine::GameObject> challengeScene;
    engine::Handle<engine::GameObject> ballParent;
    engine::Handle<engine::Image> mask;
    engine::Handle<engine::GameObject> generatePos;  ///< where the reward stars start
    std::string challengeCell = "Challenge/challengeCell";
    engine::Handle<engine::GameObject> firstCellPos;
    std::vector<engine::Handle<engine::GameObject>> normals, unlocks, owners, cells;
    std::vector<std::string> fortModels;
    std::vector<engine::Handle<engine::GameObject>> hideGO;  ///< shown during a level
    std::vector<engine::Handle<engine::GameObject>> showGO;  ///< shown on the level select
    int popCount = 0;  ///< open retry pops of the cells
    bool aimLineState = false;
    /// Raised once the mask is fully shown; callers set it to their one handler.
    std::function<void()> MaskFinish;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    void DoMask();
    void DoNullMask() { MaskFinish = nullptr; }
    void DestroyScene();
    void GenerateChallengeLv(int lv);
    void UpdateUI();
    void PassChallengeLv(bool doublestar);
    void DelayPassChallengeLv(bool doublestar);
    void ResetPlantform();
    void DelayResetPlantform();
    void OnHomeBtn();
    void InitCell();
    void UpdateCell();
    void ClearBall();
    void RemovePlantform();
    /// The hit nearest to `from` (the earlier one of equal distances); null when none.
    [[nodiscard]] static const engine::RaycastHit* GetNearestObj(const std::vector<engine::RaycastHit>& hits,
                                                                 const glm::vec3& from);

    /// Starts level `lv` from the level select: spends a try, or opens the retry pop through
    /// `openRetry` when none is left.
    void StartLevel(int lv, const std::function<void()>& openRetry);
    /// Builds level `lv` behind the mask without spending a try (the retry and the developer cells).
    void StartWithoutTry(int lv, std::function<void()> thenUnderMask = {});

    /// The win and lose sequences (the last brick gone; a brick on the bottom line).
    void Win();
    void Lose();

    /// The level's shooter, when a level is built.
    [[nodiscard]] ShootBall3D* Shooter() const;
    /// The aim line's three points of the last pass.
    [[nodiscard]] const std::vector<glm::vec3>& AimPoints() const noexcept { return aimPoints_; }
    /// One pass of the aim line from `muzzle` along `d` (kept in `AimPoints`).
    void AimLinePass(const glm::vec3& muzzle, const glm::vec3& d);

private:
    engine::Routine AimLine(engine::Handle<engine::GameObject> muzzle);
    engine::GameObject* MakePop(const std::string& templ, const char* name);
    void StopShooter();
    void SpinCurrent(engine::GameObject* tank);

    std::vector<glm::vec3> aimPoints_;
};

}  // namespace bulwark
