#pragma once
#include "engine/audio/AudioLibrary.h"

#include <array>
#include <string_view>
#include <vector>

namespace bulwark::art {

/// The effects `AudioManager.PlayAudio` plays by name. A name not in this list plays nothing.
inline constexpr std::array<std::string_view, 30> effectSoundNames{
    "Failed", "anniu2", "clickAudio", "openPiggyAudio", "getPiggyAudio",
    "mergeFortMaxAudio", "mergeFortAudio", "shootAudio", "shootAudio2", "speedUpAudio",
    "speedUpAudio2", "boomb", "menu", "package", "atk",
    "atk2", "brick", "trash", "clickBtn", "getCoin",
    "getReward", "zhuanPan", "zhuanPanReward", "getSunFlowerCoin", "bossAppear",
    "challengeFail", "upgradePepper", "coin", "success", "guideText",
};

/// The interface sounds of `BuyBtnAudio`, indexed by the `BuyBtnSound` value.
inline constexpr std::array<std::string_view, 13> interfaceSoundNames{
    "Buy", "lessCoin", "FortFull", "GetAudio", "GetConfirm", "GetAward", "GetGood",
    "GoodShow", "BoxOpen", "Warn", "MergeFort", "MergeDone", "BoxOpenDone",
};

/// Clips that scene objects hold in their own fields and play on their own sources.
namespace clip {
inline constexpr std::string_view mainMusic = "bgMusic";              ///< main scene, looping
inline constexpr std::string_view challengeMusic = "challengeMusic";  ///< challenge scene, looping
inline constexpr std::string_view bossComing = "bossComing";          ///< the boss warning
inline constexpr std::string_view enemyComing = "enemyComing";        ///< the enemies-coming banner
inline constexpr std::string_view zombieDead = "zombieDead";          ///< a zombie's death cry
inline constexpr std::string_view fortShotLine = "fortShotLine";      ///< fire-line forts
inline constexpr std::string_view fortShotBezier = "fortShotBezier";  ///< forts that lob bombs
inline constexpr std::string_view fortShotLaser = "fortShotLaser";    ///< laser forts
inline constexpr std::string_view bombExplode = "bombExplode";        ///< a lobbed bomb landing
inline constexpr std::string_view pepperBomb = "pepperBomb";          ///< the pepper bomb skill
inline constexpr std::string_view barrierHit = "barrierHit";          ///< the barrier struck
inline constexpr std::string_view thunder = "thunder";                ///< the lightning-charge pop
inline constexpr std::string_view lightningSweep = "lightningSweep";  ///< the lightning sweep
inline constexpr std::string_view sunflowerLaunch = "sunflowerLaunch";  ///< a sunflower coin thrown up
inline constexpr std::string_view coinCollect = "coinCollect";        ///< sunflower coins paid out
}  // namespace clip

/// The own-source clips above, in one list.
inline constexpr std::array<std::string_view, 15> componentClipNames{
    clip::mainMusic,      clip::challengeMusic, clip::bossComing,     clip::enemyComing,
    clip::zombieDead,     clip::fortShotLine,   clip::fortShotBezier, clip::fortShotLaser,
    clip::bombExplode,    clip::pepperBomb,     clip::barrierHit,     clip::thunder,
    clip::lightningSweep, clip::sunflowerLaunch, clip::coinCollect,
};

/// Every clip name the game uses: effects, interface sounds, then component clips.
[[nodiscard]] std::vector<std::string_view> AllGameSoundNames();

/// Synthesises every clip the game uses and adds it to the library (we ship no sound
/// files). Clips already in the library are left as they are.
void RegisterGameSounds(engine::AudioLibrary& library);

}  // namespace bulwark::art
