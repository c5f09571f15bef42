/*
 * Tests small scene components: a screen fade reached through a singleton, a follower, a texture
 * scroller, setters for render queue and sorting order, a trail shortener and the values held by
 * inspector attributes. The fixture owns an engine with one empty scene and a driver that advances
 * it. A test typically adds a component to a new object, runs frames and reads back the transform,
 * material or renderer. Several components switch themselves off when their work is done or cannot
 * be done, so the enabled flag is part of the result.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/testing/GameDriver.h"
#include "game/foundation/utility/TarkoCameraFade.h"
#include "game/foundation/utility/TarkoCameraFadeAlpha.h"
#include "game/foundation/utility/TarkoFollow.h"
#include "game/foundation/utility/TarkoInspector.h"
#include "game/foundation/utility/TarkoRenderQueue.h"
#include "game/foundation/utility/TarkoSortingOrder.h"
#include "game/foundation/utility/TarkoUVAnim.h"
#include "game/foundation/utility/TrailRendererClear.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using bulwark::TarkoCameraFade;
using bulwark::TarkoCameraFadeType;

class UtilityTest : public ::testing::Test {
protected:
    UtilityTest() : driver(engine) {
        // The builder can be empty, because the tests just need an active scene in which Make can
        // create objects.
        engine.GetScenes().Register("S", [](engine::Scene&) {});
        engine.GetScenes().LoadScene("S");
        sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    ~UtilityTest() override { engine::Log::RemoveSink(sink_); }
    engine::GameObject* Make(const char* name) { return engine.GetScenes().GetActiveScene()->CreateGameObject(name); }

    // Declared before the driver, which is constructed from it: members are built in this order
    // and destroyed in reverse.
    engine::Engine engine;
    engine::GameDriver driver;
    std::vector<std::string> errors;

private:
    int sink_;
};

// ---- the singleton base -------------------------------------------------------------------

TEST_F(UtilityTest, SingletonIsFoundOrCreatedOnceAndASecondIsIgnored) {
    // HasInstance looks without creating, so it must be asked before the first call to Instance.
    EXPECT_FALSE(TarkoCameraFade::HasInstance());
    TarkoCameraFade* made = TarkoCameraFade::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject()->GetName(), "TarkoCameraFade");
    EXPECT_EQ(TarkoCameraFade::Instance(), made);
    EXPECT_FALSE(made->IsEnabled());  // registered: off until a fade starts
    EXPECT_FLOAT_EQ(made->guiRect.width, 540.0f);

    // A second one is neither registered nor destroyed.
    auto* second = Make("Other")->AddComponent<TarkoCameraFade>();
    driver.RunFrames(1);
    EXPECT_EQ(TarkoCameraFade::Instance(), made);
    EXPECT_NE(driver.Find("Other"), nullptr);
    // Still being enabled shows that it was not registered, because registering switches a fader
    // off, as checked above.
    EXPECT_TRUE(second->IsEnabled());

    // Destroyed counts as none: the next one found in the scene takes its place.
    engine.Destroy(made->GetGameObject());
    // The frame completes the destroy. Instance then has to search again, and must find `second`
    // instead of creating another object.
    driver.RunFrames(1);
    EXPECT_EQ(TarkoCameraFade::Instance(), second);
}

TEST_F(UtilityTest, SingletonPlacedInTheSceneIsFoundFirst) {
    auto* placed = Make("Placed")->AddComponent<TarkoCameraFade>();
    EXPECT_EQ(TarkoCameraFade::Instance(), placed);
    // A created fader would sit on an object of this name, so finding none proves that the placed
    // one was used.
    EXPECT_EQ(driver.Find("TarkoCameraFade"), nullptr);
}

// ---- the fade -------------------------------------------------------------------------------

TEST_F(UtilityTest, FadeInAndOutRunsBothCallbacksAndSwitchesOffAfterwards) {
    TarkoCameraFade& fade = *TarkoCameraFade::Instance();
    std::vector<std::string> calls;
    fade.FadeInOut(1.0f, [&] { calls.push_back("in"); }, [&] { calls.push_back("out"); });
    // GetFadeAction returns the base type. The cast holds only while the fader uses the alpha
    // action, as it does here without any set-up.
    auto& action = static_cast<bulwark::TarkoCameraFadeAlpha&>(fade.GetFadeAction());
    EXPECT_TRUE(fade.IsEnabled());
    // The duration applies to each half, not to both together. Opacity is 0.5 after 0.5 s, "in"
    // has run by 1.05 s, opacity is 0.5 again at 1.55 s on the way down, and "out" has run by 2.1
    // s. The extra 0.05 s in two of the runs carries the clock past the end of a half.
    driver.RunSeconds(0.5);
    EXPECT_NEAR(action.alpha, 0.5f, 0.05f);
    EXPECT_TRUE(calls.empty());
    driver.RunSeconds(0.55);
    ASSERT_EQ(calls, (std::vector<std::string>{"in"}));
    EXPECT_TRUE(fade.IsEnabled());
    driver.RunSeconds(0.5);
    EXPECT_NEAR(action.alpha, 0.5f, 0.05f);
    driver.RunSeconds(0.55);
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "out"}));
    EXPECT_NEAR(action.alpha, 0.0f, 1e-4f);
    // The switch-off may come one frame after the last callback, so that frame is run before the
    // check.
    driver.RunFrames(1);
    EXPECT_FALSE(fade.IsEnabled());
    // Off: the pass draws nothing.
    EXPECT_TRUE(engine.Get<engine::ImmediateGui>().GetDrawData().Empty());
}

TEST_F(UtilityTest, FadeTimingsAndTheZeroLengthFade) {
    TarkoCameraFade& fade = *TarkoCameraFade::Instance();
    auto& action = static_cast<bulwark::TarkoCameraFadeAlpha&>(fade.GetFadeAction());
    // FadeIn(callback) lasts 0.5 s whatever the default says; the screen stays covered.
    fade.defDuration = 2.0f;
    int done = 0;
    fade.FadeIn([&] { ++done; });
    driver.RunSeconds(0.55);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(action.alpha, 1.0f);
    EXPECT_TRUE(fade.IsEnabled());
    driver.RunFrames(1);
    EXPECT_FALSE(engine.Get<engine::ImmediateGui>().GetDrawData().Empty());  // the white cover

    // Length 0: over before it starts. No callback, the opacity as it was; an Out fade only
    // switches the fader off, an In fade leaves it on.
    const struct {
        TarkoCameraFadeType type;
        bool onAfter;
    } zero[] = {{TarkoCameraFadeType::In, true}, {TarkoCameraFadeType::Out, false}};
    for (const auto& c : zero) {
        // 0.3 is neither end of a fade, so a jump to 0 or 1 would be noticed.
        action.alpha = 0.3f;
        int called = 0;
        fade.Fade(c.type, 0.0f, [&] { ++called; });
        driver.RunFrames(3);
        EXPECT_EQ(called, 0);
        EXPECT_FLOAT_EQ(action.alpha, 0.3f);
        EXPECT_EQ(fade.IsEnabled(), c.onAfter);
    }
}

// ---- scene components -------------------------------------------------------------------

TEST_F(UtilityTest, FollowCopiesOnlyTheChosenAxes) {
    engine::GameObject* target = Make("target");
    target->GetTransform()->SetPosition({5, 6, 7});
    engine::GameObject* follower = Make("follower");
    follower->GetTransform()->SetPosition({1, 2, 3});
    auto* follow = follower->AddComponent<bulwark::TarkoFollow>();
    follow->target = engine::Handle<engine::GameObject>(target);
    // Only y is still followed, so the follower at (1, 2, 3) ends at (1, 6, 3) when the target is
    // at (5, 6, 7).
    follow->isPosX = follow->isPosZ = false;
    driver.RunFrames(2);
    EXPECT_EQ(follower->GetTransform()->GetPosition(), glm::vec3(1, 6, 3));
    target->GetTransform()->SetPosition({9, -4, 9});
    driver.RunFrames(1);
    EXPECT_EQ(follower->GetTransform()->GetPosition(), glm::vec3(1, -4, 3));

    // A target lost later is reported each frame; without one at start the component is off.
    engine.Destroy(target);
    driver.RunFrames(2);
    EXPECT_FALSE(errors.empty());
    // The text looked for says that the follow target is empty.
    EXPECT_NE(errors.back().find("跟随目标为空"), std::string::npos);
    auto* idle = Make("idle")->AddComponent<bulwark::TarkoFollow>();
    driver.RunFrames(2);
    EXPECT_FALSE(idle->IsEnabled());
}

TEST_F(UtilityTest, UvScrollWrapsByOneAndPutsTheOffsetBack) {
    engine::GameObject* go = Make("belt");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->GetMaterial().texture = 1;
    renderer->GetMaterial().textureOffset = {0.25f, 0.5f};
    auto* uv = go->AddComponent<bulwark::TarkoUVAnim>();
    uv->offsetSpeed = {1.0f, 0.0f};
    float highest = 0.0f;
    bool dropped = false;
    // Starts from the offset set above, so that the first frame is compared as well.
    float previous = 0.25f;
    // At 60 frames a second and a speed of 1, 120 frames scroll about 2.0 in total. Starting from
    // 0.25, x is bound to pass 1 and wrap on the way.
    for (int i = 0; i < 120; ++i) {
        driver.RunFrames(1);
        const glm::vec2 now = renderer->GetSharedMaterial().textureOffset;
        EXPECT_FLOAT_EQ(now.y, 0.5f);
        highest = std::max(highest, now.x);
        if (now.x < previous) {
            dropped = true;
            // A wrap keeps the overshoot instead of restarting at 0: from 0.99, a step of 0.0167
            // gives 1.0067, which becomes 0.0067. Dropping the remainder would make the scroll
            // stutter at each wrap.
            EXPECT_NEAR(previous + 1.0f / 60.0f - 1.0f, now.x, 1e-4f);
        }
        previous = now.x;
    }
    EXPECT_TRUE(dropped);
    EXPECT_LE(highest, 1.0f);
    // A value beyond a limit is moved back by one: 1.01 becomes 0.01 and -1.5 becomes -0.5, while
    // 0.5 lies inside the range and is unchanged.
    EXPECT_NEAR(bulwark::TarkoUVAnim::GetOffset(1.01f, -1.0f, 1.0f), 0.01f, 1e-6f);
    EXPECT_FLOAT_EQ(bulwark::TarkoUVAnim::GetOffset(-1.5f, -1.0f, 1.0f), -0.5f);
    EXPECT_FLOAT_EQ(bulwark::TarkoUVAnim::GetOffset(0.5f, -1.0f, 1.0f), 0.5f);
    // Destroys the component and not the object, so the renderer is still there to show that the
    // original offset was put back.
    engine.Destroy(uv);
    driver.RunFrames(1);
    EXPECT_EQ(renderer->GetSharedMaterial().textureOffset, glm::vec2(0.25f, 0.5f));
}

TEST_F(UtilityTest, RenderQueueAndSortingOrderReachEveryRendererOfTheObject) {
    engine::GameObject* go = Make("fx");
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    auto* line = go->AddComponent<engine::LineRenderer>();
    auto* queue = go->AddComponent<bulwark::TarkoRenderQueue>();
    auto* order = go->AddComponent<bulwark::TarkoSortingOrder>();
    // Set before the first frame runs, because the component applies its value and then switches
    // itself off.
    queue->renderQueueBase = 3100;
    driver.RunFrames(1);
    EXPECT_EQ(mesh->GetSharedMaterial().renderQueue, 3100);
    EXPECT_EQ(line->GetSharedMaterial().renderQueue, 3100);
    // The test sets nothing on TarkoSortingOrder, so 200 is the component's own default.
    EXPECT_EQ(mesh->sortingOrder, 200);
    EXPECT_EQ(line->sortingOrder, 200);
    EXPECT_FALSE(queue->IsEnabled());
    EXPECT_FALSE(order->IsEnabled());

    auto* bare = Make("bare")->AddComponent<bulwark::TarkoRenderQueue>();
    driver.RunFrames(1);
    // Without a renderer the component switches off as well, but leaves an error saying that the
    // object has no render object.
    EXPECT_FALSE(bare->IsEnabled());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("当前对象找不到 渲染对象"), std::string::npos);
}

TEST_F(UtilityTest, TrailShortensOnlyWhenSwitchedOnWithinItsTime) {
    engine::GameObject* go = Make("comet");
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->time = 1.0f;
    go->AddComponent<bulwark::TrailRendererClear>();
    driver.RunSeconds(3.0);
    const struct {
        double offSeconds;
        bool shortened;
    } cases[] = {{0.5, true}, {2.0, false}};
    // After 0.5 s off, less than the trail's time of 1.0 s, the trail must come back shortened to
    // 0.01. After 2.0 s off that time has run out, and the value stays at 1.0.
    for (const auto& c : cases) {
        go->SetActive(false);
        driver.RunSeconds(c.offSeconds);
        go->SetActive(true);
        // No frame runs between the activation and this check, so the shortening has to happen
        // during the enable itself.
        EXPECT_FLOAT_EQ(trail->time, c.shortened ? 0.01f : 1.0f) << c.offSeconds;
        driver.RunFrames(3);  // 0.05 s: past the 0.02 s of the short trail
        // The full time must be back here, also because the next case starts from it.
        EXPECT_FLOAT_EQ(trail->time, 1.0f) << c.offSeconds;
    }
}

TEST(TarkoInspectorTest, AttributesCarryTheirKindAndValues) {
    const bulwark::TarkoInspectorLabel label("速度");
    EXPECT_EQ(label.m_inspectorType, bulwark::TarkoInspectorType::LABEL);
    EXPECT_EQ(label.m_label, "速度");
    EXPECT_EQ(label.height, 0.0f);
    const bulwark::TarkoInspectorButton button("Play", "PlayAnim");
    EXPECT_EQ(button.m_inspectorType, bulwark::TarkoInspectorType::BUTTON);
    // Both constructor strings end up in one flat list, in the order given.
    EXPECT_EQ(button.m_btns, (std::vector<std::string>{"Play", "PlayAnim"}));
    EXPECT_FALSE(button.isRefresh);
    EXPECT_TRUE(bulwark::TarkoInspectorBar().isPre);
    // Checks the number and not just the name, so renumbering the kinds fails here.
    EXPECT_EQ(static_cast<int>(bulwark::TarkoInspectorType::BAR), 7);
}

}  // namespace
