#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/rewards/ChooseBox.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace bulwark {

class GetItem;
class PageMaskPage;

/// One chest of the milestone draw: its reward list (filled from the milestone in the same
/// position), its box model, and the reward list pop that pays it, free or doubled by a video.
class BoxawardItem : public engine::Behaviour {
public:
    int ID = 0;
    std::vector<int> awardContent;
    std::vector<int> awardCount;
    std::vector<std::string> icons;
    BoxType boxType = BoxType::Wood;
    engine::Handle<engine::Button> back;     ///< the claim page's buttons the pop re-enables
    engine::Handle<engine::Button> Setting;
    glm::vec3 scale{0.7f};                   ///< what the pop's title, footer and double button grow to

    static constexpr const char* kPageTemplate = "UI/UIPage/PageMaskPage";
    static constexpr const char* kListTemplate = "UI/UIPage/ItemList";
    static constexpr int kDoublePlacement = -3;
    static constexpr float kDestroySeconds = 1.8f;

    void Describe(nlohmann::json& out) const override;

    /// Pays each reward code with its amount, in list order.
    void GetAward(const std::vector<int>& AwardContent, const std::vector<int>& AwardCount);
    /// The same, doubled (a video was watched).
    void AdGetAward(const std::vector<int>& AwardContent, const std::vector<int>& AwardCount);
    /// The speed-up grant of a chest: `time` seconds onto the running countdown.
    void DoubleAttack(int time);
    /// The countdown after a grant of `grant` seconds onto `left`: the grant alone when
    /// nothing runs, the hour when `left` is above 3300 s, else `left + grant`.
    [[nodiscard]] static int SpeedUpSeconds(int left, int grant) noexcept;
    /// Opens this chest's reward list pop under `_parent`.
    void GetReward(engine::Transform* _parent);
    /// Shows the player-info model and the claim page's stars again, then destroys the pop.
    void DestoryMask(engine::GameObject* mask, engine::GameObject* list);

    /// Whether a reward list pop of this chest is open (for tests).
    [[nodiscard]] bool PopOpen() const;

private:
    struct Pop;
    void Pay(const std::vector<int>& content, const std::vector<int>& count, int factor);
    void Depart(const std::shared_ptr<Pop>& pop);
    std::shared_ptr<Pop> pop_;
};

}  // namespace bulwark
