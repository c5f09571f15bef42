/*
 * Drives lines, trails and particles through the engine and checks the geometry they leave in a
 * RenderFrame. The fixture sets up a main camera; a test then adds its own object, steps time with
 * Frames where ageing matters, and calls Build to collect draw items and the vertices they point
 * into. Vertex counts stand in for shape, since six vertices make one quad. The timings assume
 * about sixty frames to a second, and the time scale is shared by the whole engine.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/common/EngineFixture.h"

#include <glm/geometric.hpp>

using testutil::EngineTest;

namespace {

class EffectsTest : public EngineTest {
protected:
    EffectsTest() {
        auto* cam = scene().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->GetTransform()->SetPosition({0, 0, -10});
    }
    engine::RenderFrame Build() {
        engine::RenderFrame f;
        engine.Get<engine::RenderSystem>().BuildFrame(f, 540, 960);
        return f;
    }
};

}  // namespace

TEST_F(EffectsTest, LineIsAStripOfCameraFacingQuadsWithItsWidths) {
    auto* go = scene().CreateGameObject("Beam");
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->SetPositions(std::vector<glm::vec3>{{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
    line->startWidth = 1.0f;
    line->endWidth = 0.2f;
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 1};
    auto f = Build();
    ASSERT_EQ(f.views[0].transparent.size(), 1u);
    const auto& item = f.views[0].transparent[0];
    ASSERT_EQ(item.vertexCount, 12u);  // two segments, two triangles each
    // The first corner pair is 1 wide across the line of sight (here: along Y).
    const auto* v = &f.dynamicVertices[item.firstVertex];
    // Vertices 0 to 5 form the first segment's quad, and 0 and 5 are its two corners at the line's
    // start. Vertices 7 and 8 belong to the second quad, at the line's far end, where endWidth
    // applies.
    EXPECT_NEAR(std::abs(v[0].position.y - v[5].position.y), 1.0f, 1e-4f);
    EXPECT_NEAR(std::abs(v[7].position.y - v[8].position.y), 0.2f, 1e-4f);
    EXPECT_EQ(v[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(v[7].color, glm::vec4(0, 0, 1, 1));

    // Local space follows the object; a loop adds the closing segment.
    line->useWorldSpace = false;
    line->loop = true;
    go->GetTransform()->SetPosition({0, 3, 0});
    f = Build();
    // Three points in a loop make three segments, and 3 x 6 = 18.
    EXPECT_EQ(f.views[0].transparent[0].vertexCount, 18u);
    EXPECT_NEAR(f.dynamicVertices[0].position.y, 3.0f, 0.51f);
    line->SetPosition(7, {0, 0, 0});  // out of range: logged, ignored
    EXPECT_EQ(line->GetPositionCount(), 3);
}

TEST_F(EffectsTest, TrailDropsPointsAsItMovesAndForgetsThemAfterItsTime) {
    auto* go = scene().CreateGameObject("Ball");
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i < 10; ++i) {
        // Steps of 0.2 exceed minVertexDistance, so each frame drops one point. Ten frames last
        // about 0.17 s, too short for a point to expire.
        go->GetTransform()->SetPosition({i * 0.2f, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(trail->GetPositionCount(), 10);
    Frames(1);  // standing still adds nothing
    EXPECT_EQ(trail->GetPositionCount(), 10);
    auto f = Build();
    ASSERT_EQ(f.views[0].transparent.size(), 1u);
    EXPECT_EQ(f.views[0].transparent[0].vertexCount, 9u * 6u);
    auto* copy = engine.Instantiate(go);  // a copy starts its own path
    EXPECT_EQ(copy->GetComponent<engine::TrailRenderer>()->GetPositionCount(), 0);
    engine.Destroy(copy);

    // Paused game time freezes the trail; then it runs out.
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(trail->GetPositionCount(), 10);
    engine::Time::SetTimeScale(1.0f);
    // Forty frames are about 0.67 s, longer than the 0.5 s a point lasts.
    Frames(40);
    EXPECT_EQ(trail->GetPositionCount(), 1);  // only the point where it rests, refreshed

    // Emission goes off before Clear and the move; otherwise the jump to x = 5 would drop a new
    // point.
    trail->emitting = false;
    trail->Clear();
    go->GetTransform()->SetPosition({5, 0, 0});
    Frames(2);
    EXPECT_EQ(trail->GetPositionCount(), 0);
    EXPECT_TRUE(Build().views[0].transparent.empty());
}

TEST_F(EffectsTest, ParticleBurstLivesItsLifetimeAndThenStopsPlaying) {
    auto* go = scene().CreateGameObject("LevelUp");
    // The object is inactive while being set up, so playing starts with the bursts and lifetime
    // below already in place.
    go->SetActive(false);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, 25}, {0.5f, 5}};
    ps->startLifetime = {1.0f, 1.0f};
    ps->duration = 1.0f;
    EXPECT_FALSE(ps->IsPlaying());
    go->SetActive(true);  // plays on activation
    EXPECT_TRUE(ps->IsPlaying());
    Frames(1);
    EXPECT_EQ(ps->GetParticleCount(), 25);
    // 31 frames are about 0.52 s, just past the second burst at 0.5 s: 25 + 5 = 30.
    Frames(30);
    EXPECT_EQ(ps->GetParticleCount(), 30);
    auto f = Build();
    ASSERT_EQ(f.views[0].transparent.size(), 1u);
    EXPECT_EQ(f.views[0].transparent[0].vertexCount, 30u * 6u);
    Frames(50);  // the first burst is gone, the second lives to 1.5 s
    EXPECT_EQ(ps->GetParticleCount(), 5);
    // At about 1.35 s the duration of 1 s is over, but living particles still count as playing.
    EXPECT_TRUE(ps->IsPlaying());
    Frames(40);
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(EffectsTest, ParticleRateGravityAndTimeScale) {
    auto* go = scene().CreateGameObject("Fountain");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->looping = true;
    ps->rateOverTime = 30.0f;
    ps->startLifetime = {10.0f, 10.0f};
    // With no starting speed and no radius, particles start at one point and gravity alone moves
    // them.
    ps->startSpeed = {0.0f, 0.0f};
    ps->gravity = {0, -10, 0};
    ps->shapeRadius = 0.0f;
    Frames(60);
    EXPECT_NEAR(ps->GetParticleCount(), 30, 1);
    // The oldest particle has fallen about g t^2 / 2 = 5 units.
    float lowest = 0.0f;
    for (auto& p : ps->GetParticles()) lowest = std::min(lowest, p.position.y);
    EXPECT_NEAR(lowest, -5.0f, 0.3f);

    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(ps->GetParticleCount(), 30, 1);
    ps->useUnscaledTime = true;  // an effect over a paused game keeps going
    Frames(30);
    // Half a second at 30 per second adds 15.
    EXPECT_NEAR(ps->GetParticleCount(), 45, 1);

    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());
    // A plain Stop ends emission and lets living particles finish; passing true ends them as well.
    ps->Stop(true);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(EffectsTest, ParticleColourAndSizeFollowTheirLife) {
    auto* ps = scene().CreateGameObject("Glow")->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->startColor = {1, 0.5f, 0, 1};
    ps->colorOverLifetimeStart = {1, 1, 1, 1};
    ps->colorOverLifetimeEnd = {1, 1, 1, 0};
    ps->startSize = {1, 1};
    ps->sizeOverLifetimeEnd = 3.0f;
    ps->startLifetime = {2, 2};
    ps->Emit(1);
    ps->Simulate(1.0f);
    const auto& p = ps->GetParticles().at(0);
    // The particle is 1 s into a 2 s life. The tint multiplies the start colour, so alpha is 1 x
    // 0.5 and green stays 0.5 x 1.
    EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 1e-5f);
    EXPECT_NEAR(ps->ColorOf(p).g, 0.5f, 1e-5f);
    // The size factor runs from 1 to 3, so it is 2 at half life.
    EXPECT_NEAR(ps->SizeOf(p), 2.0f, 1e-5f);
}
