#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

namespace engine {
class Text;
}

namespace bulwark {

/// The store page's button that opens the star shop; it also credits the diamonds of the
/// page's rows with a star flight (`GetStar`).
class StarShopBtn : public engine::Behaviour {
public:
    static constexpr float kCloseDelaySeconds = 0.1f;  ///< real time before the timed close slides

    engine::Handle<engine::GameObject> starShop;         ///< the page
    engine::Handle<engine::Text> starText;               ///< the balance on the page
    engine::Handle<engine::GameObject> generateStarPos;  ///< where the stars of `GetStar` start
    // Scene data no operation uses.
    engine::Handle<engine::GameObject> bundleGo;
    engine::Handle<engine::GameObject> adGo;
    engine::Handle<engine::GameObject> restoreGo;

    /// Keeps `starText` on the balance while the page lives.
    void Start() override;

    void OpenStarShop();
    /// The timed close (start it as a routine): 0.1 s of real time, then the page slides up.
    engine::Routine OnBackBtn();
    /// Credits `number` diamonds at once, with ten stars flying to the counter.
    void GetStar(int number);

private:
    engine::MemberSubscription balance_;
};

}  // namespace bulwark
