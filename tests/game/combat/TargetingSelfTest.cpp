/*
 * Tests manual aiming by holding a finger on the aim area of the main scene, moving it over the
 * floor and letting go. A press raises the shared aiming flag and creates a marker, which follows
 * the floor point under the finger. A release, or a finger outside the allowed band, clears both.
 * World points are projected through the main camera to know where the finger must go.
 */
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerRoute.h"
#include "game/combat/Targeting.h"
#include "game/combat/TargetingSelf.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

using bulwark::Targeting;
using bulwark::TargetingSelf;

namespace {

class ManualAimTest : public testutil::MainSceneTest {
protected:
    ManualAimTest() { engine::InstallPointerRoute(driver, engine); }

    TargetingSelf& aim() { return *engine.Find("Canvas/TargetingSelf")->GetComponent<TargetingSelf>(); }
    engine::EventSystem& events() { return engine.Get<engine::EventSystem>(); }
    // Drops the depth, as pointer positions need only x and y.
    [[nodiscard]] glm::vec2 ScreenOf(const glm::vec3& world) {
        const glm::vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    [[nodiscard]] bool Aiming() { return Targeting::IsAiming(); }
    /// Moves the held finger to `to` in `frames` steps.
    void MoveTo(glm::vec2 to, int frames = 4) {
        // The start is read once, so the steps are even: with 4 frames the finger stands at 1/4,
        // 1/2, 3/4 and then exactly at the target.
        const glm::vec2 from = events().GetLatestPointerPosition();
        for (int i = 1; i <= frames; ++i) {
            events().PointerMove(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames)));
            driver.RunFrames(1);
        }
    }
};

}  // namespace

TEST_F(ManualAimTest, HoldingTheAimAreaShowsTheMarkerOverTheFingerAndReleasingEndsIt) {
    Boot({{10, 3}});
    ASSERT_TRUE(driver.Press("Canvas/TargetingSelf"));
    EXPECT_TRUE(Aiming());
    engine::GameObject* marker = aim().aimTemp.Get();
    ASSERT_NE(marker, nullptr);
    MoveTo(ScreenOf({4.0f, 0.0f, -30.0f}));
    driver.RunFrames(1);
    const glm::vec3 p = marker->GetTransform()->GetPosition();
    EXPECT_NEAR(p.x, 4.0f, 0.05f);
    EXPECT_NEAR(p.y, TargetingSelf::kMarkerLift, 1e-3f) << "floating over the floor";
    EXPECT_NEAR(p.z, -30.0f, 0.05f);

    // A second press while aiming changes nothing.
    engine::PointerEvent e;
    // Called directly, because the finger is already down. The same marker must stay, or the first
    // one would be left without an owner.
    aim().OnPointerDown(e);
    EXPECT_EQ(aim().aimTemp.Get(), marker);

    ASSERT_TRUE(driver.Release());
    EXPECT_FALSE(Aiming());
    EXPECT_EQ(aim().aimTemp.Get(), nullptr);
    // The reference is empty at once, but the object is looked up by name only after a frame has
    // passed.
    driver.RunFrames(1);
    EXPECT_TRUE(marker == nullptr || engine.Find("AimMarker") == nullptr) << "the marker is gone";
}

// Moving the finger past either end of the band ends the aim within 0.1 s, as a release would.
TEST_F(ManualAimTest, LeavingTheBandEndsTheAimWithinATenthOfASecond) {
    Boot();
    // Screen y grows downwards here, so taking 12 away goes beyond the far end and adding 12 goes
    // below the near one.
    const glm::vec2 beyondFarEnd = ScreenOf({0.0f, 0.0f, -100.0f}) - glm::vec2(0.0f, 12.0f);
    const glm::vec2 belowTheBoard = ScreenOf({0.0f, 0.0f, 1.2f}) + glm::vec2(0.0f, 12.0f);
    for (glm::vec2 outside : {beyondFarEnd, belowTheBoard}) {
        ASSERT_TRUE(driver.Press("Canvas/TargetingSelf"));
        ASSERT_TRUE(Aiming());
        MoveTo(ScreenOf({0.0f, 0.0f, -50.0f}));
        // Three times the 0.1 s limit, so an aim that wrongly counted as outside would have ended
        // by now.
        driver.RunSeconds(0.3);
        EXPECT_TRUE(Aiming()) << "inside the band the aim holds";
        events().PointerMove(outside);
        // One frame at 60 per second is added, since the end may be noticed only on the frame
        // after the limit.
        driver.RunSeconds(0.1 + 1.0 / 60.0);
        EXPECT_FALSE(Aiming()) << "at y " << outside.y;
        EXPECT_EQ(aim().aimTemp.Get(), nullptr);
        // The aim has ended but the finger is still down, and the next round needs a fresh press.
        driver.Release();
        driver.RunFrames(1);
    }
}

TEST_F(ManualAimTest, AReleaseWithoutAMarkerChangesNothing) {
    Boot();
    Targeting::Instance()->targeting_self = true;  // set by someone else
    // Release acts only when this component has its own marker, so it leaves a flag raised
    // elsewhere alone.
    aim().Release();
    EXPECT_TRUE(Targeting::Instance()->targeting_self);
    EXPECT_EQ(aim().aimTemp.Get(), nullptr);
    // Release left the flag up, so the test lowers it itself.
    Targeting::Instance()->targeting_self = false;
}

TEST_F(ManualAimTest, WithoutFloorUnderTheFingerTheMarkerStandsOverTheOrigin) {
    Boot();
    // With the collider off, the finger has no floor point to hit, and the marker falls back to x
    // 0 and z 0 at its usual lift.
    engine.Find("floor")->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(driver.Press("Canvas/TargetingSelf"));
    ASSERT_NE(aim().aimTemp.Get(), nullptr);
    const glm::vec3 p = aim().aimTemp->GetTransform()->GetPosition();
    EXPECT_EQ(p, glm::vec3(0.0f, TargetingSelf::kMarkerLift, 0.0f));
    driver.Release();
}
