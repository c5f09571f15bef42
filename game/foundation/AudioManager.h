#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace bulwark {

/// Sound effects by fixed name, each on a short-lived player object; the background music
/// and the boss warning; the pause while a video ad shows. The main scene's singleton.
class AudioManager : public engine::Behaviour {
public:
    [[nodiscard]] static AudioManager* Instance();

    /// Whether `name` is one of the effects `PlayAudio` knows.
    [[nodiscard]] static bool IsEffectName(std::string_view name);

    void Awake() override;

    /// Plays the effect `name` on a player that goes back after 3 s of game time and returns
    /// the player; null (and nothing taken) while paused, with "audioSwitch" 0, or for a name
    /// that is not an effect.
    engine::GameObject* PlayAudio(std::string_view name);
    /// Music volume 0 when `stopped`, else 1.
    void StopMusic(bool stopped);
    /// Holds (true) or resumes (false) the music and the boss warning; effects asked for
    /// while held are not played.
    void PauseSound(bool paused);
    [[nodiscard]] bool IsPaused() const noexcept { return pause; }
    /// The boss warning, when "audioSwitch" is not 0 (even while held).
    void BossComing();

    /// The parent of every effect player (the manager's own object when unset).
    void SetAudioParent(engine::Transform* parent);
    [[nodiscard]] float MusicVolume() const noexcept { return musicVolume_; }

    float present = 0.05f;  ///< base share of a boss's health one lightning strike takes

private:
    [[nodiscard]] engine::Transform* PlayerParent() const;

    bool pause = false;
    float musicVolume_ = 1.0f;
    engine::Handle<engine::GameObject> audioParent_;
};

}  // namespace bulwark
