#include "game/foundation/AudioManager.h"

#include "engine/core/Engine.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

#include <algorithm>
#include <array>

namespace bulwark {
namespace {

constexpr std::array<std::string_view, 30> effectNames{
    "Failed", "anniu2", "clickAudio", "openPiggyAudio", "getPiggyAudio",
    "mergeFortMaxAudio", "mergeFortAudio", "shootAudio", "shootAudio2", "speedUpAudio",
    "speedUpAudio2", "boomb", "menu", "package", "atk",
    "atk2", "brick", "trash", "clickBtn", "getCoin",
    "getReward", "zhuanPan", "zhuanPanReward", "getSunFlowerCoin", "bossAppear",
    "challengeFail", "upgradePepper", "coin", "success", "guideText",
};

constexpr float kPlayerSeconds = 3.0f;

}  // namespace

AudioManager* AudioManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<AudioManager>() : nullptr;
}

bool AudioManager::IsEffectName(std::string_view name) {
    return std::find(effectNames.begin(), effectNames.end(), name) != effectNames.end();
}

void AudioManager::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    StopMusic(GamePrefs::GetInt(RecorderKey::Taptic) != 1);
}

engine::GameObject* AudioManager::PlayAudio(std::string_view name) {
    if (pause || GamePrefs::GetInt(RecorderKey::audioSwitch) == 0) return nullptr;
    if (!IsEffectName(name)) return nullptr;
    engine::Transform* parent = PlayerParent();
    engine::GameObject* player = parent->GetGameObject()->GetScene()->CreateGameObject("AudioSource", parent);
    engine::Handle<engine::GameObject> handle(player);
    Invoke("DestroyGO", kPlayerSeconds, [handle] {
        if (handle) engine::Engine::Current()->Destroy(handle.Get());
    });
    return player;
}

void AudioManager::StopMusic(bool stopped) { musicVolume_ = stopped ? 0.0f : 1.0f; }

void AudioManager::PauseSound(bool paused) { pause = paused; }

void AudioManager::BossComing() {
    if (GamePrefs::GetInt(RecorderKey::audioSwitch) == 0) return;
}

void AudioManager::SetAudioParent(engine::Transform* parent) {
    audioParent_ = engine::Handle<engine::GameObject>(parent ? parent->GetGameObject() : nullptr);
}

engine::Transform* AudioManager::PlayerParent() const {
    if (auto* p = audioParent_.Get()) return p->GetTransform();
    return GetGameObject()->GetTransform();
}

}  // namespace bulwark
