/*
 * Checks which calls start a sound and which are refused, how long an effect's player stays out,
 * and how music and interface sounds follow their switches. The fixture mounts the embedded
 * resources, and a test then adds its own component to the scene, so a preference written before
 * Make() is already in place when the manager is added. Time moves through the driver, which lets
 * a test stop the game clock while frames keep running.
 */
#include "game/foundation/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/pool/ObjectPool.h"
#include "game/foundation/BuyBtnAudio.h"
#include "game/foundation/RecorderKey.h"
#include "tests/common/EngineFixture.h"

#include <gtest/gtest.h>

using namespace bulwark;

namespace {

class AudioTest : public testutil::EngineTest {
protected:
    // Mounted in the constructor so that the clips can be found by name before a test body adds
    // the component that plays them.
    AudioTest() { engine.GetResources().Mount(engine::GameEmbeddedFiles()); }
    AudioManager* Make() {
        auto* go = scene().CreateGameObject("AudioManager");
        audio = go->AddComponent<AudioManager>();
        return audio;
    }
    engine::AudioDevice& Device() { return engine.Get<engine::AudioSystem>().GetDevice(); }
    AudioManager* audio = nullptr;
};

}  // namespace

TEST_F(AudioTest, EffectsPlayByNameOnPlayersThatGoBackAfterThreeGameSeconds) {
    Make();
    engine::GameObject* player = audio->PlayAudio("clickBtn");
    ASSERT_NE(player, nullptr);
    auto* source = player->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->clip->Name(), "clickBtn");
    EXPECT_EQ(audio->ActivePlayerCount(), 1);
    // Paused game: the player stays out however much real time passes.
    engine.GetClock().SetTimeScale(0.0f);
    driver.RunSeconds(5.0);
    EXPECT_EQ(audio->ActivePlayerCount(), 1);
    engine.GetClock().SetTimeScale(1.0f);
    // 2.9 and then 0.2 seconds make 3.1 game seconds, so the player is seen out just before the
    // three-second mark and back just after it; the 5 seconds at time scale 0 do not count.
    driver.RunSeconds(2.9);
    EXPECT_EQ(audio->ActivePlayerCount(), 1);
    driver.RunSeconds(0.2);
    EXPECT_EQ(audio->ActivePlayerCount(), 0);
}

TEST_F(AudioTest, WithThePoolPlayersComeFromItAndGoBackToIt) {
    // The test above gets a player without this call, so the pool is optional; here it is
    // registered before the manager is made.
    AudioManager::RegisterPlayerPool();
    Make();
    auto& pool = engine.Get<engine::ObjectPool>();
    engine::GameObject* first = audio->PlayAudio("coin");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(pool.IsSpawned(first));
    EXPECT_EQ(first->GetTransform()->GetParent(), audio->GetTransform());
    driver.RunSeconds(3.1);
    EXPECT_FALSE(pool.IsSpawned(first));
    EXPECT_EQ(pool.GetWaitingCount(AudioManager::kPoolName), 1);
    EXPECT_EQ(audio->PlayAudio("coin"), first);  // reused
    // One player is out when the switch goes off, so an active count that stays at 1 shows that
    // the refused call took nothing from the pool.
    engine.GetPrefs().SetInt(RecorderKey::audioSwitch, 0);
    EXPECT_EQ(audio->PlayAudio("coin"), nullptr);
    EXPECT_EQ(pool.GetActive(AudioManager::kPoolName).size(), 1u);  // nothing more taken
}

TEST_F(AudioTest, NothingIsTakenWhenEffectsAreOffPausedOrTheNameIsUnknown) {
    Make();
    for (const char* name : {"", "noSuchSound", "Warn", "bgMusic"}) EXPECT_EQ(audio->PlayAudio(name), nullptr) << name;
    engine.GetPrefs().SetInt(RecorderKey::audioSwitch, 0);
    EXPECT_EQ(audio->PlayAudio("clickBtn"), nullptr);
    EXPECT_EQ(audio->PlayAudio(audio->GetMusicSource()->clip), nullptr);
    engine.GetPrefs().SetInt(RecorderKey::audioSwitch, 1);
    audio->PauseSound(true);
    EXPECT_EQ(audio->PlayAudio("coin"), nullptr);
    EXPECT_EQ(audio->ActivePlayerCount(), 0);
    EXPECT_EQ(audio->PlayAudio(nullptr), nullptr);
    // The boss warning is not held by the pause.
    audio->BossComing();
    EXPECT_TRUE(audio->GetBossComingSource()->IsPlaying());
    audio->PauseSound(false);
    EXPECT_NE(audio->PlayAudio("coin"), nullptr);
}

TEST_F(AudioTest, MusicFollowsItsSwitchAndThePause) {
    // The music volume follows this key: stored as 0 before Make(), it gives a source that plays
    // at volume 0.
    engine.GetPrefs().SetInt(RecorderKey::Taptic, 0);
    Make();
    engine::AudioSource* music = audio->GetMusicSource();
    EXPECT_TRUE(music->IsPlaying());  // running, only silent
    EXPECT_EQ(music->volume, 0.0f);
    // Muting works on the volume and pausing on the playing state, so the two are checked
    // separately.
    audio->StopMusic(false);
    EXPECT_EQ(music->volume, 1.0f);
    audio->PauseSound(true);
    EXPECT_FALSE(music->IsPlaying());
    audio->PauseSound(false);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioTest, LoadsTheEnemyHealthTableOneRowPerLeague) {
    Make();
    // The rows cover leagues 0 to 45. The size is asserted first because the next line reads the
    // last row by index.
    ASSERT_EQ(audio->enemyHp.size(), 46u);
    EXPECT_EQ(audio->enemyHp[45].hpPresentBoss, 1.0f);
    EXPECT_EQ(AudioManager::Instance(), audio);
}

TEST_F(AudioTest, InterfaceSoundsPlayOneAtATimeAndFollowTheirSwitch) {
    auto* buy = scene().CreateGameObject("BuyBtnAudio")->AddComponent<BuyBtnAudio>();
    buy->PlaySound(BuyBtnSound::Warn);
    engine::AudioSource* source = buy->GetSource();
    ASSERT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->clip->Name(), "Warn");
    buy->PlaySound(BuyBtnSound::MergeDone);
    EXPECT_EQ(source->clip->Name(), "MergeDone");
    EXPECT_EQ(Device().ActiveVoiceCount(), 1);  // the warning was cut
    // False is the silent state of this flag: the next PlaySound leaves the source not playing,
    // although no time has passed since MergeDone began.
    buy->audioSourceClose = false;
    buy->PlaySound(BuyBtnSound::Warn);
    EXPECT_FALSE(source->IsPlaying());
}
