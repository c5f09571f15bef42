#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace bulwark {

/// The shared reward effects of a scene: gold credited 0.5 to 1 s after the event (times
/// the earnings multiplier, and optionally fed to the progress bar), the five-fold earnings
/// boost, stars that fly to the diamond counter and credit one diamond each on their way,
/// and decorative coin and star flights after rewards the caller credits itself.
///
/// Credits wait in game time (a pop that pauses the game holds them back); the flights of
/// stars and decorative rewards run on real time. Everything pending ends with the scene.
class FlyDiamond : public engine::Behaviour {
public:
    [[nodiscard]] static FlyDiamond* Instance();
    /// The progress-bar share of a credit of `reward` at `league`.
    [[nodiscard]] static float LeagueFeedFactor(int league) noexcept;

    void Awake() override;
    void Describe(nlohmann::json& out) const override;

    /// Credits `reward` once after a short delay (four times with `divide`: callers that want
    /// one total pass a quarter).
    void DestroyBrick(float reward, bool updateProgress, bool divide);
    /// One delayed credit.
    void GenerateFlyGoldWithPos(float reward, bool updateProgress);
    /// Five-fold earnings for `time` seconds of game time (60 without an argument). A
    /// shorter boost ending first ends the five-fold earnings for all.
    void StartAddtionBuff(int time);
    void StartAddtionBuff() { StartAddtionBuff(60); }
    /// `reward` stars fly from `generatePos` to the diamond counter, one diamond each.
    void DestroyBoss(engine::Transform* generatePos, int reward);
    /// Ten stars (or coins) that fly for show; the caller credits the reward itself.
    void IAP_Star(engine::Transform* generatePos);
    void IAP_Star(engine::Transform* generatePos, const glm::vec3& targetPos);
    void IAP_Gold(engine::Transform* generatePos, const glm::vec3& targetPos);
    void Challenge_Star(engine::Transform* generatePos);
    /// Scattered 3D coins that each credit `reward` when they have grown.
    void DestroyTrash(engine::Transform* generatePos, float reward, bool updateProgress, bool divide);

    [[nodiscard]] int GetPendingCredits() const noexcept { return pendingCredits_; }

    int addtion = 1;  ///< the earnings multiplier: 5 while a boost runs
    // Templates (resource paths) and the targets of the flights.
    std::string flyGold = "Effects/FlyGold";        ///< the 3D coin
    std::string newFlyGold = "Effects/NewFlyGold";  ///< the UI coin of decorative flights
    std::string flyStar = "Effects/FlyStar";        ///< the star
    engine::Handle<engine::GameObject> StarPos;     ///< where stars fly (the diamond counter)
    engine::Handle<engine::GameObject> targetPos;   ///< where scattered coins fly

private:
    engine::Routine GetFlyGold(float reward, bool updateProgress);
    engine::Routine AddtionBuff(int time);
    void GenerateFlyStarWithPos(const glm::vec3& goldPo, float offsetV3X, engine::Transform* tarPos);
    void GenerateDecorative(const std::string& templ, const glm::vec3& goldPo, float offsetV3X, const glm::vec3& target,
                            engine::Transform* parent, bool challenge);
    void GenerateFlyGoldWithTrash(const glm::vec3& goldPo, float offsetV3X, engine::Transform* tarPos, float reward);
    [[nodiscard]] engine::Transform* Canvas() const;
    [[nodiscard]] float Range(float a, float b) const;

    int pendingCredits_ = 0;
};

}  // namespace bulwark
