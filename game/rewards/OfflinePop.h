#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <glm/vec4.hpp>

#include <utility>
#include <vector>

namespace engine {
class Graphic;
class Text;
class Transform;
}  // namespace engine

namespace bulwark {

/// The offline earnings pop's own part: the diamond price, the video claim and the greying
/// of its claim buttons. The amount and the other two claims belong to `OfflineReward`.
///
/// While the pop shows the game stays paused, whatever another step of the start sets the
/// time scale to; each paying claim hides the pop and resumes the game.
class OfflinePop : public engine::Behaviour {
public:
    /// The rewarded-video placement of the video claim.
    static constexpr int kVideoPlacement = -8;

    engine::Handle<engine::Text> starText;        ///< the diamond price
    engine::Handle<engine::GameObject> loading;   ///< shown while the video is asked for
    engine::Handle<engine::GameObject> freeBtn;   ///< the free claim
    engine::Handle<engine::GameObject> starBtn;   ///< the diamond claim
    engine::Handle<engine::GameObject> adBtn;     ///< the video claim

    void OnEnable() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    /// The video claim: asks for a video (placement -8); while it is pending the three claims
    /// are greyed. Watched, it pays through `OfflineReward::GetAdOfflineReward`; not watched,
    /// it shows "NetBad" and gives the claims back.
    void OnAdBtn();

    /// Greys out the button on `trans`: it stops reacting, and its image and its children
    /// "Text", "Image" and "number" turn white at a quarter of full alpha.
    void CloseBtn(engine::Transform* trans);

    [[nodiscard]] bool IsVideoPending() const noexcept { return pending_; }

private:
    /// Greys the three claims, or gives them back their look and their taps.
    void SetClaimsOn(bool on);
    engine::Routine HideLoadingLater();

    bool pending_ = false;
    /// The colours a greying replaced, given back when the claims come back.
    std::vector<std::pair<engine::Handle<engine::Graphic>, glm::vec4>> greyed_;
};

}  // namespace bulwark
