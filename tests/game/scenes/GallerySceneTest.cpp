/*
 * These tests check the gallery, a tall sheet that shows the game's models, effects, pictures and
 * badges under a camera that pans. The fixture starts it inside the process and collects warnings
 * from the very start, so a test can demand a load without any. Objects are found by the names the
 * gallery gives them, and scrolling is driven with pointer and key events followed by frames. Two
 * further tests run the built game itself, one headless and one in a window whose screenshot is
 * examined.
 */
#include "engine/backend/sdl/PngFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/GameDriver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "engine/render/Camera.h"
#include "game/progression/LeagueBadges.h"
#include "game/Game.h"
#include "game/art/FortArt.h"
#include "game/art/Icons.h"
#include "game/art/LoadingTitles.h"
#include "game/art/ZombieArt.h"
#include "game/art/ZombieRig.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/GalleryScroller.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include "tests/common/RunBinary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace art = bulwark::art;
namespace scenes = bulwark::scenes;

namespace {

// The gallery as `bulwark --headless --gallery` runs it.
class Gallery : public ::testing::Test {
protected:
    Gallery() : driver(engine) {
        // Added before the game is registered, so warnings raised while the gallery loads are
        // caught as well.
        warningSink = engine::Log::AddSink([this](engine::LogLevel l, std::string_view line) {
            if (l >= engine::LogLevel::Warning) warnings.emplace_back(line);
        });
        bulwark::RegisterGame(engine);
        bulwark::StartGallery(engine);
        // Lets the gallery scene load and its objects start before a test looks for them.
        driver.RunFrames(2);
    }
    // The sink holds a pointer to this fixture, so it must be gone before the fixture is.
    ~Gallery() override { engine::Log::RemoveSink(warningSink); }

    engine::GameObject* Find(const std::string& name) { return engine.GetScenes().GetActiveScene()->FindAnywhere(name); }
    scenes::GalleryScroller& Scroller() { return *Find("Main Camera")->GetComponent<scenes::GalleryScroller>(); }
    // An empty string stands for a missing label, so the comparison fails instead of crashing.
    std::string Caption(const std::string& name) {
        auto* label = Find("Label " + name);
        return label ? label->GetComponent<engine::TextMesh>()->text : std::string();
    }

    // Members are destroyed in reverse order: the driver goes before the engine it refers to, and
    // the warnings outlive both.
    std::vector<std::string> warnings;
    int warningSink = 0;
    engine::Engine engine;
    engine::GameDriver driver;
};

TEST_F(Gallery, ShowsEveryFortLevelWithItsLevelAndEveryZombieKindWalking) {
    ASSERT_EQ(engine.GetScenes().GetActiveScene()->GetName(), scenes::kGalleryScene);
    for (int level = 1; level <= art::kFortLevels; ++level) {
        SCOPED_TRACE(level);
        engine::GameObject* fort = Find(scenes::GalleryFortName(level));
        ASSERT_NE(fort, nullptr);
        EXPECT_NE(fort->GetComponentInChildren<engine::MeshRenderer>(), nullptr);
        EXPECT_EQ(Caption(scenes::GalleryFortName(level)), "Lv." + std::to_string(level));
    }
    for (int k = 0; k < art::kZombieKinds; ++k) {
        const auto kind = static_cast<art::ZombieKind>(k);
        SCOPED_TRACE(scenes::ZombieKindName(kind));
        engine::GameObject* zombie = Find(scenes::GalleryZombieName(kind));
        ASSERT_NE(zombie, nullptr);
        auto* animator = zombie->GetComponentInChildren<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->IsPlaying("Walk"));
        // The legs really swing: over a cycle the left leg turns through most of its stride.
        engine::Transform* leg = animator->GetTransform()->Find(art::zombieRig::legL);
        ASSERT_NE(leg, nullptr);
        // Starting at the opposite extremes makes the first sample set both ends of the range.
        float low = 180.0f, high = -180.0f;
        // 24 steps of 0.05 s watch the leg for 1.2 s.
        for (int i = 0; i < 24; ++i) {
            driver.RunSeconds(0.05);
            const glm::quat q = leg->GetLocalRotation();  // a pure pitch about X
            // A turn by angle a about X has x = sin(a/2) and w = cos(a/2), so twice the atan2
            // gives a back: for 30 degrees atan2 yields 15.
            const float pitch = glm::degrees(2.0f * std::atan2(q.x, q.w));
            low = std::min(low, pitch);
            high = std::max(high, pitch);
        }
        EXPECT_GT(high - low, 40.0f);
    }
}

TEST_F(Gallery, ShowsThePropsProjectilesEffectsIconsAndTitles) {
    for (const char* name : {"Slot", "Locked base", "Barrier", "Trash can", "Tombstone", "Coin", "Diamond", "Ball", "Bomb",
                             "Fire line", "Laser beam", "Hit spark", "Explosion", "Bolt model", "Pepper crate", "Pepper marker",
                             "Pepper bomb", "Aim marker"})
        EXPECT_NE(Find(name), nullptr) << name;
    auto* burst = Find("Particles burst");
    ASSERT_NE(burst, nullptr);
    // The burst needs a moment to emit before its particles can be counted.
    driver.RunSeconds(0.2);
    EXPECT_GT(burst->GetComponent<engine::ParticleSystem>()->GetParticleCount(), 10);
    auto* bolt = Find("Lightning line");
    ASSERT_NE(bolt, nullptr);
    EXPECT_GT(bolt->GetComponent<engine::LineRenderer>()->GetPositionCount(), 4) << "a jagged bolt, not a straight line";
    ASSERT_NE(Find("Laser line"), nullptr);

    // Game icons, the icon and lock of each fort level, and the loading titles share one check, as
    // the gallery names them all in the same way.
    std::vector<std::string> pictures(art::GameIconNames());
    for (int level = 1; level <= art::kFortLevels; ++level) {
        pictures.push_back(art::FortIconName(level));
        pictures.push_back(art::FortLockName(level));
    }
    for (const art::LoadingTitle& title : art::loadingTitles) pictures.emplace_back(title.sprite);
    for (const std::string& name : pictures) {
        SCOPED_TRACE(name);
        engine::GameObject* picture = Find("Picture " + name);
        ASSERT_NE(picture, nullptr);
        const auto* sprite = picture->GetComponent<engine::SpriteRenderer>();
        // The object alone is not enough: its sprite must carry a picture and have a visible
        // width.
        EXPECT_FALSE(sprite->sprite.IsPlain());
        EXPECT_GT(sprite->size.x, 0.5f);
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(Gallery, DraggingPansTheSheetWithinItsEndsAndKeysPage) {
    auto& scroller = Scroller();
    auto& events = engine.Get<engine::EventSystem>();
    const float top = scroller.GetY();
    EXPECT_FLOAT_EQ(top, scroller.topY);
    ASSERT_LT(scroller.bottomY, scroller.topY - 50.0f) << "the sheet is many screens tall";

    // A finger dragged up by 300 pixels takes the sheet with it: the camera goes down as far.
    events.PointerDown({270, 700});
    driver.RunFrames(1);
    // Ten moves of 30 pixels with a frame after each, so the scroller sees a steady drag from 700
    // to 400.
    for (int i = 1; i <= 10; ++i) {
        events.PointerMove({270, 700.0f - 30.0f * i});
        driver.RunFrames(1);
    }
    // The finger's pixels are turned into world units at the current view size; a lower camera
    // shows the sheet moved up.
    EXPECT_NEAR(scroller.GetY(), top - 300.0f * scroller.UnitsPerPixel(), 0.05f);
    // Let go mid-flick: it glides on a little further, then stops.
    events.PointerUp({270, 400});
    driver.RunFrames(1);
    const float released = scroller.GetY();
    driver.RunSeconds(4.0);
    const float settled = scroller.GetY();
    EXPECT_LT(settled, released - 0.2f);
    driver.RunFrames(10);
    // Equal after ten more frames: the glide has really ended and is not merely slow.
    EXPECT_FLOAT_EQ(scroller.GetY(), settled);

    // Dragging down past the top stops at the top.
    events.PointerDown({270, 100});
    driver.RunFrames(1);
    // 20 moves of 40 pixels make 800, well beyond the 300 dragged before, so the limit at the top
    // has to hold the sheet.
    for (int i = 1; i <= 20; ++i) {
        events.PointerMove({270, 100.0f + 40.0f * i});
        driver.RunFrames(1);
    }
    events.PointerUp({270, 900});
    driver.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(scroller.GetY(), scroller.topY);

    // Page Down moves by most of a screen; End goes to the bottom and no further.
    events.KeyDown(engine::Key::PageDown);
    events.KeyUp(engine::Key::PageDown);
    driver.RunSeconds(1.0);
    // The page is counted from the top, where the last drag ended, and 0.85 of a screen keeps a
    // strip of the previous view in sight.
    EXPECT_NEAR(scroller.GetY(), top - scroller.ViewHeight() * 0.85f, 0.05f);
    events.KeyDown(engine::Key::End);
    events.KeyUp(engine::Key::End);
    driver.RunSeconds(2.0);
    EXPECT_NEAR(scroller.GetY(), scroller.bottomY, 0.05f);
}

}  // namespace

namespace {

TEST(GalleryBinary, RunsHeadlessAndQuits) {
    // A fresh folder keeps the run apart from saved data of other runs.
    const auto dir = testutil::FreshDir("gallery-headless");
    const auto r = testutil::RunGame("--headless --gallery --seconds 1 --data-dir '" + (dir / "data").string() + "'");
    EXPECT_EQ(r.status, 0);
}

// Runs under the window smoke test (a virtual display); skips in the ordinary run.
TEST(GameWindow, GalleryOpensOnTheLoadingTitles) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const auto dir = testutil::FreshDir("gallery-window");
    const auto file = dir / "gallery.png";
    const auto r = testutil::RunGame("--gallery --data-dir '" + (dir / "data").string() + "' --screenshot '" + file.string() +
                                     "' --after 1");
    // Stops here on failure, since without a clean exit there may be no screenshot to read.
    ASSERT_EQ(r.status, 0);
    engine::Bitmap shot;
    std::string error;
    ASSERT_TRUE(engine::ReadPng(file, shot, error)) << error;
    // The first screen is the three title banners: plenty of banner red in each third.
    for (int third = 0; third < 3; ++third) {
        int red = 0;
        // Multiplying before dividing makes the bands meet without gaps: a height of 100 gives 0
        // to 33, 33 to 66 and 66 to 100.
        for (int y = third * shot.height / 3; y < (third + 1) * shot.height / 3; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const auto* px = shot.At(x, y);
                // The comparison adds 1 for a pixel strong in the first channel and weak in the
                // other two.
                red += px[0] > 170 && px[1] < 110 && px[2] < 110;
            }
        EXPECT_GT(red, 8000) << "third " << third;
    }
}

TEST_F(Gallery, PinsEveryLeagueBadgeOverItsCellAsTheSheetPans) {
    auto* canvas = Find("Canvas")->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    engine::Camera* camera = engine::Camera::Main();
    // Page through the badges: wherever the camera stands, each badge is over its cell.
    for (const int league : {0, 28, 45}) {
        SCOPED_TRACE(league);
        engine::GameObject* anchor = Find(scenes::GalleryBadgeName(league));
        ASSERT_NE(anchor, nullptr);
        EXPECT_NE(Find("Label " + bulwark::RankName(league)), nullptr);
        // The offset grows from 0 for league 0 through about 0.44 for 28 to 0.7 for 45, so the
        // badges are tested at different heights on the screen and not only at its centre.
        Scroller().JumpTo(anchor->GetTransform()->GetPosition().y + 0.7f * league / 45.0f);
        // The badges live on the canvas, not on the sheet, and need a frame to follow the camera's
        // jump.
        driver.RunFrames(2);
        // The canvas holds the badges in league order, so the league is the child index; the name
        // check below confirms it.
        engine::GameObject* badge = canvas->GetGameObject()->GetTransform()->GetChild(league)->GetGameObject();
        EXPECT_EQ(badge->GetName(), bulwark::RankName(league) + "(Clone)");
        // The cell is in world space and the badge in canvas space, so both are turned into screen
        // pixels before they are compared.
        const glm::vec3 cell = camera->WorldToScreenPoint(anchor->GetTransform()->GetPosition());
        const glm::vec2 drawn = canvas->CanvasToScreenPoint(badge->GetComponent<engine::RectTransform>()->GetAnchoredPosition());
        EXPECT_NEAR(drawn.x, cell.x, 1.0f);
        EXPECT_NEAR(drawn.y, cell.y, 1.0f);
        // The badge is drawn as tall as the cell allows on this screen, about 70 pixels.
        EXPECT_GT(badge->GetTransform()->GetLocalScale().x, 1.0f);
    }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace
