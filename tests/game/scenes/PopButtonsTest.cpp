/*
 * Boots the main scene once and walks a table of pop buttons, destroying for each row the
 * component its click would reach and then clicking. A row names a button and an owner by scene
 * path and carries a function that picks the component off the owner. The rows share one scene, so
 * what one row destroys stays gone for the rows after it.
 */
#include "engine/ui/Button.h"
#include "game/board/FortLevelUp.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/Menu.h"
#include "game/rewards/ToCommentPop.h"
#include "game/rewards/envelopeRewardPop.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using testutil::MainSceneTest;

namespace {

struct Case {
    const char* button;  // the pop's button
    const char* owner;   // the object of the behaviour it calls
    std::function<engine::Component*(engine::GameObject&)> behaviour;
};

// Turns a component type into a plain function, so that rows for different types fit the one
// std::function field.
template <typename T>
engine::Component* Behaviour(engine::GameObject& go) {
    return go.GetComponent<T>();
}

class PopButtons : public MainSceneTest {};

}  // namespace

// A pop's button calls its behaviour through a handle and only while that behaviour lives:
// once the behaviour is gone a click does nothing and the listener is dropped.
TEST_F(PopButtons, AButtonWhoseBehaviourIsGoneClicksNothing) {
    const Case cases[] = {
        {"Canvas/shop/backBtn", "ShootShop3D", Behaviour<bulwark::ShootShop3D>},
        {"Canvas/envelopeRewardPop/adBtn", "Canvas/envelopeRewardPop", Behaviour<bulwark::envelopeRewardPop>},
        {"Canvas/envelopeRewardPop/backBtn", "Canvas/envelopeRewardPop", Behaviour<bulwark::envelopeRewardPop>},
        {"Canvas/FortLevelUp/fortLevelUpPop/closeBtn", "Canvas/FortLevelUp", Behaviour<bulwark::FortLevelUp>},
        {"Canvas/FortLevelUp/fortLevelUpPop/diamondBtn", "Canvas/FortLevelUp", Behaviour<bulwark::FortLevelUp>},
        {"Canvas/FortLevelUp/fortLevelUpPop/adBtn", "Canvas/FortLevelUp", Behaviour<bulwark::FortLevelUp>},
        {"Canvas/ToCommentPop/panel/closeBtn", "Canvas/ToCommentPop", Behaviour<bulwark::ToCommentPop>},
        {"Canvas/ToCommentPop/panel/rateBtn", "Canvas/ToCommentPop", Behaviour<bulwark::ToCommentPop>},
        {"Canvas/EnvelopePanel/AccleratePanel/accelerateBtn", "Canvas/Menu", Behaviour<bulwark::Menu>},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine::GameObject* button = driver.Find(c.button);
        engine::GameObject* owner = driver.Find(c.owner);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(owner, nullptr);
        auto* control = button->GetComponent<engine::Button>();
        ASSERT_NE(control, nullptr);
        // Shows that the button was wired at all, or the final count of 0 would prove nothing. It
        // is 1 even where an earlier row destroyed the behaviour: the click drops the listener,
        // not the destruction.
        EXPECT_EQ(control->onClick.GetListenerCount(), 1u);
        // Null for a later row with the same owner, such as the second and third FortLevelUp
        // buttons.
        if (engine::Component* behaviour = c.behaviour(*owner)) engine.Destroy(behaviour);
        driver.RunFrames(1);
        control->onClick.Invoke();
        EXPECT_EQ(control->onClick.GetListenerCount(), 0u);
    }
}
