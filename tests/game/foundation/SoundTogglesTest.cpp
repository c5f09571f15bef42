/*
 * Drives the music, effects and vibration settings through their UI scripts and checks that the
 * live audio objects, the saved preferences and the button sprites agree. The fixture creates the
 * audio objects first; a test then builds a panel, lets the script start on it and presses it. The
 * preferences are the shared state: the two switches write them on a press, and the effects switch
 * and the vibration hook also read them.
 */
#include "game/foundation/Audio_Menu.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BuyBtnAudio.h"
#include "game/foundation/MultiHaptic.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/TapticUI.h"
#include "game/foundation/Taptic_Menu.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace bulwark;

namespace {

class SoundTogglesTest : public uitest::UiTest {
protected:
    SoundTogglesTest() {
        audio = scene().CreateGameObject("AudioManager")->AddComponent<AudioManager>();
        buy = scene().CreateGameObject("BuyBtnAudio")->AddComponent<BuyBtnAudio>();
    }
    template <typename T>
    T* Toggle(const char* name) {
        auto& rt = Panel(name, Root(), {0, 0}, {100, 100});
        auto* toggle = rt.GetGameObject()->AddComponent<T>();
        toggle->open = "on";
        toggle->close = "off";
        // The sprite names are assigned after the component exists, so this off and on cycle gives
        // it an enable with both names set. The tests read the sprite straight afterwards.
        rt.GetGameObject()->SetActive(false);
        rt.GetGameObject()->SetActive(true);
        return toggle;
    }
    static std::string Sprite(engine::Component* c) { return c->GetGameObject()->GetComponent<engine::Image>()->sprite; }

    AudioManager* audio = nullptr;
    BuyBtnAudio* buy = nullptr;
};

}  // namespace

TEST_F(SoundTogglesTest, MusicSwitchSetsTheVolumeAndTheSave) {
    auto* music = Toggle<Audio_Menu>("Music");
    EXPECT_EQ(Sprite(music), "on");
    music->OnTapticBtn();
    EXPECT_EQ(audio->GetMusicSource()->volume, 0.0f);
    // Music is saved under RecorderKey::Taptic; audioSwitch belongs to the effects switch in the
    // next test.
    EXPECT_EQ(engine.GetPrefs().GetInt(RecorderKey::Taptic), 0);
    EXPECT_EQ(Sprite(music), "off");
    EXPECT_TRUE(audio->GetMusicSource()->IsPlaying());  // silent, still running
    music->OnTapticBtn();
    EXPECT_EQ(audio->GetMusicSource()->volume, 1.0f);
    EXPECT_EQ(engine.GetPrefs().GetInt(RecorderKey::Taptic), 1);
}

TEST_F(SoundTogglesTest, EffectsSwitchFollowsTheSaveOnceShown) {
    engine.GetPrefs().SetInt(RecorderKey::audioSwitch, 0);
    EXPECT_TRUE(buy->audioSourceClose);  // before the switch is shown: its start value
    auto* effects = Toggle<Taptic_Menu>("Effects");
    // audioSourceClose is true while effects are on: a saved 0 gives false here, and the press
    // below gives true and saves 1.
    EXPECT_FALSE(buy->audioSourceClose);
    EXPECT_EQ(Sprite(effects), "off");
    effects->OnTapticBtn();
    EXPECT_TRUE(buy->audioSourceClose);
    EXPECT_EQ(engine.GetPrefs().GetInt(RecorderKey::audioSwitch), 1);
    EXPECT_NE(audio->PlayAudio("clickBtn"), nullptr);
}

TEST_F(SoundTogglesTest, ButtonVibrationIsHookedOnceAndFollowsItsSwitch) {
    auto& rt = Panel("Btn", Root(), {0, 0}, {100, 100});
    auto* button = rt.GetGameObject()->AddComponent<engine::Button>();
    rt.GetGameObject()->AddComponent<TapticUI>();
    // The hook is enabled a second time here, and one Invoke must still count 1, not 2.
    rt.GetGameObject()->SetActive(false);
    rt.GetGameObject()->SetActive(true);
    button->onClick.Invoke();
    EXPECT_EQ(MultiHaptic::GetCounts().light, 1);
    // The preference changes after hooking, so it has to be read at press time.
    engine.GetPrefs().SetInt(RecorderKey::vibration, 0);
    button->onClick.Invoke();
    EXPECT_EQ(MultiHaptic::GetCounts().light, 1);
}
