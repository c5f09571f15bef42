#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/foundation/EnemyHp.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace bulwark {

/// Sound effects by fixed name, each on a short-lived player object; the background music
/// and the boss warning; the pause while a video ad shows. The main scene's singleton; it
/// also loads the enemy health table for the wave generator.
class AudioManager : public engine::Behaviour {
public:
    /// The pool effect players are taken from when the scene has one.
    static constexpr const char* kPoolName = "AudioSource";
    /// Game seconds an effect player lives before it goes back.
    static constexpr float kPlayerSeconds = 3.0f;

    [[nodiscard]] static AudioManager* Instance();
    /// Whether `name` is one of the effects `PlayAudio` knows.
    [[nodiscard]] static bool IsEffectName(std::string_view name);

    /// Registers the instance, makes sure the game's clips exist, loads the enemy health
    /// table, sets the music volume from "Taptic" and starts the music.
    void Awake() override;

    /// Plays the effect `name` on a player that goes back after 3 s of game time and returns
    /// the player; null (and nothing taken) while paused, with "audioSwitch" 0, or for a name
    /// that is not an effect.
    engine::GameObject* PlayAudio(std::string_view name);
    /// The same with a clip of the caller's (null plays nothing).
    engine::GameObject* PlayAudio(const engine::AudioClip* clip);
    /// Music volume 0 when `stopped`, else 1; the music keeps running.
    void StopMusic(bool stopped);
    /// Holds (true) or resumes (false) the music and the boss warning; effects asked for
    /// while held are neither played nor queued.
    void PauseSound(bool paused);
    [[nodiscard]] bool IsPaused() const noexcept { return pause; }
    /// Plays the boss warning when "audioSwitch" is not 0 (even while held).
    void BossComing();

    /// The parent of every effect player (the manager's own object when unset).
    void SetAudioParent(engine::Transform* parent);
    [[nodiscard]] engine::AudioSource* GetMusicSource() const;
    [[nodiscard]] engine::AudioSource* GetBossComingSource() const;
    /// Defines the pool effect players come from (each an object with an audio source).
    static void RegisterPlayerPool();
    /// Effect players out now (taken and not yet given back).
    [[nodiscard]] int ActivePlayerCount() const;

    float present = 0.05f;          ///< base share of a boss's health one lightning strike takes
    std::vector<EnemyHp> enemyHp;   ///< the enemy health table, one row per league

private:
    [[nodiscard]] engine::Transform* PlayerParent() const;
    engine::GameObject* TakePlayer(const engine::AudioClip& clip);

    bool pause = false;
    engine::Handle<engine::GameObject> audioParent_;
    engine::Handle<engine::AudioSource> bgSource_;
    engine::Handle<engine::AudioSource> bossComing_;
    std::vector<engine::Handle<engine::GameObject>> players_;
};

}  // namespace bulwark
