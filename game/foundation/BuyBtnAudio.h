#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <array>

namespace bulwark {

/// Interface sounds, by their place in `BuyBtnAudio::clips`.
enum class BuyBtnSound {
    Buy = 0,
    lessCoin = 1,
    FortFull = 2,
    GetAudio = 3,
    GetConfirm = 4,
    GetAward = 5,
    GetGood = 6,
    GoodShow = 7,
    BoxOpen = 8,
    Warn = 9,
    MergeFort = 10,
    MergeDone = 11,
    BoxOpenDone = 12,
};

/// Plays interface sounds (buy, warn, boxes, rewards) on one source of its own: one at a
/// time, a new one cuts the previous. The main scene's singleton.
class BuyBtnAudio : public engine::Behaviour {
public:
    static constexpr int kSoundCount = 13;

    [[nodiscard]] static BuyBtnAudio* Instance();

    /// Registers the instance, takes its own source (adding one when the object has none)
    /// and its clips from the game's library.
    void Awake() override;
    /// Plays `b`; with `audioSourceClose` false it only silences the source.
    void PlaySound(BuyBtnSound b);

    [[nodiscard]] engine::AudioSource* GetSource() const { return audioSource.Get(); }

    std::array<const engine::AudioClip*, kSoundCount> clips{};
    /// True: interface sounds play. The effects toggle sets it from "audioSwitch".
    bool audioSourceClose = true;

private:
    engine::Handle<engine::AudioSource> audioSource;
};

}  // namespace bulwark
