#pragma once
#include "engine/storage/PrefKey.h"

#include <span>
#include <string>
#include <string_view>

namespace bulwark {

/// The one type every preferences key holds.
enum class KeyType { Int, Float, Text };

/// What a read gives when the key is absent.
enum class KeyDefault {
    Value,     ///< `number` / `text` below
    Seeded,    ///< the value below, written by the first reader
    Presence,  ///< only tested for presence, or read after such a test (value below if read)
    None,      ///< written but never read
    Computed,  ///< chosen at the read (the system language, the current time, a random draw)
};

/// How the catalogue entry names its keys.
enum class KeyShape {
    Plain,        ///< exactly `name`
    IndexSuffix,  ///< `name` followed by a decimal index ("plantform3")
    NameSuffix,   ///< `name` followed by any name ("DATAS_" + record name)
    NamePrefix,   ///< any name followed by `name` (guide name + "_GUIDE_1")
};

/// One line of the key catalogue.
struct KeyInfo {
    std::string_view name;
    KeyType type;
    KeyDefault kind;
    double number;          ///< default of an int or float key
    std::string_view text;  ///< default of a text key
    KeyShape shape = KeyShape::Plain;
};

/// Keys built from a base and an index or a name: `part` is the base ("plantform") of an index
/// or name suffix family, or the suffix ("_GUIDE_1") of a name prefix family.
template <typename T>
struct KeyFamily {
    std::string_view part;
    T fallback{};
    KeyShape shape = KeyShape::IndexSuffix;

    /// `part` followed by the decimal `index` ("plantform" + 3 = "plantform3").
    [[nodiscard]] engine::BuiltPrefKey<T> At(int index) const {
        return {std::string(part) + std::to_string(index), fallback};
    }
    /// `part` after `name` (name + "_GUIDE_1") in a name prefix family, else before it ("DATAS_" + name).
    [[nodiscard]] engine::BuiltPrefKey<T> For(std::string_view name) const {
        return {shape == KeyShape::NamePrefix ? std::string(name).append(part) : std::string(part).append(name), fallback};
    }
};

/// The typed keys the game keeps in the preferences store (each with its one type and default;
/// the game reads and writes the store only through them, see `GamePrefs`), and the catalogue
/// of every key (plain and built from an index or a name).
struct RecorderKey {
    RecorderKey() = delete;

    // Foundation
    static constexpr engine::TextKey Gold{"Gold", "1000"};
    static constexpr engine::IntKey star{"star", 0};
    static constexpr engine::TextKey GlodCost{"GlodCost", "0"};
    static constexpr engine::IntKey DeadZombieCount{"deadZombieCount", 0};
    static constexpr engine::IntKey BuyFortCount{"BuyFortCount", 0};
    static constexpr engine::IntKey CheckInCount{"CheckInCount", 0};
    static constexpr engine::IntKey DrawCount{"DrawCount", 0};
    static constexpr engine::IntKey KillBossCount{"KillBossCount", 0};
    static constexpr engine::IntKey UseThunderCount{"UseThunderCount", 0};
    static constexpr engine::IntKey AbleUpgradeCount{"AbleUpgradeCount", 0};
    static constexpr engine::IntKey PassLevel{"PassLevel", 0};
    static constexpr engine::IntKey LoseCount{"LoseCount", 0};
    static constexpr engine::IntKey ShanDianSkillCount{"ShanDianSkillCount", 2};
    static constexpr engine::IntKey LANGUAGE_KEY{" LANGUAGE_KEY", 0};
    static constexpr engine::IntKey audioSwitch{"audioSwitch", 1};
    static constexpr engine::IntKey Taptic{"Taptic", 1};
    static constexpr engine::IntKey vibration{"vibration", 1};
    static constexpr engine::TextKey ABTEST{"ABTEST", "A"};
    static constexpr engine::IntKey IsVIP{" IsVIP", 0};
    static constexpr engine::IntKey ChallengeCheat{"ChallengeCheat", 0};
    // Board and shop
    static constexpr engine::IntKey maxFortLv{"maxFortLv", 1};
    static constexpr engine::IntKey downLevel{"downLevel", 1};
    static constexpr engine::IntKey upLevel{"upLevel", 1};
    static constexpr engine::IntKey FortLevelUp{"FortLevelUp", 0};
    static constexpr engine::IntKey FreeBuy{"FreeBuy", 0};
    static constexpr engine::IntKey FreeBuyRandom{"FreeBuyRandom", 0};
    static constexpr engine::IntKey FreeBuyRandomIndex{"FreeBuyRandomIndex", 0};
    static constexpr engine::IntKey UnlockingBase{"UnlockingBase", 0};  ///< seeded by the lock keeper when the main scene is built
    static constexpr engine::IntKey BuyGuide{"BuyGuide", 0};
    static constexpr engine::IntKey MergeGuide{"MergeGuide", 0};
    static constexpr engine::IntKey DragGuide{"DragGuide", 0};
    static constexpr engine::IntKey GameReview{"GameReview", 0};
    // Combat
    static constexpr engine::FloatKey BattlePepper{"BattlePepper", 1.0};
    static constexpr engine::FloatKey ExtraPepper{"ExtraPepper", 0.0};
    static constexpr engine::IntKey AwardPepper{"AwardPepper", 0};
    static constexpr engine::IntKey PepperLevel{"PepperLevel", 0};
    static constexpr engine::IntKey BombGuide{"BombGuide", 0};
    static constexpr engine::IntKey RecorderLevel{"RecorderLevel", 0};
    static constexpr engine::IntKey GiftKillCount{"GiftKillCount", 0};
    static constexpr engine::FloatKey BossChallengeAward{"BossChallengeAward", 0.0};
    static constexpr engine::FloatKey BossChallengeRankAward{"BossChallengeRankAward", 0.0};
    static constexpr engine::IntKey guoqing{"guoqing", 0};
    // League progression and boosts
    static constexpr engine::IntKey league{"league", 0};
    static constexpr engine::IntKey maxLeague{"maxLeague", 0};
    static constexpr engine::IntKey CurrentLevel{"CurrentLevel", 1};
    static constexpr engine::FloatKey leagueProgress{"leagueProgress", 0.0};
    static constexpr engine::IntKey SliderValuePreservation{"SliderValuePreservation", 0};
    static constexpr engine::FloatKey rankAddition_ATK{"rankAddition_ATK", 0.0};
    static constexpr engine::FloatKey rankAddition_DISCOUNT{"rankAddition_DISCOUNT", 0.0};
    static constexpr engine::IntKey BOSSBTN_STATE{"bossbtn_state", 0};
    static constexpr engine::IntKey IsMove{"IsMove", 0};
    static constexpr engine::FloatKey challenge_fail_date{"challenge_fail_date", 0.0};
    static constexpr engine::IntKey gameFaildTimes{"gameFaildTimes", 0};
    static constexpr engine::IntKey Signin{"Signin", 0};
    static constexpr engine::IntKey Turntable{"Turntable", 0};
    static constexpr engine::IntKey Achievement{"Achievement", 0};
    static constexpr engine::IntKey DowngradeGuide{"DowngradeGuide", 0};
    static constexpr engine::IntKey SpeedUpGuide{"SpeedUpGuide", 0};
    static constexpr engine::IntKey AutoGuide{"AutoGuide", 0};
    static constexpr engine::IntKey AccelerateGuid{"AccelerateGuid", 0};
    static constexpr engine::IntKey AutoMergeTime{"AutoMergeTime", 0};
    static constexpr engine::IntKey AccelerateMergeTime{"AccelerateMergeTime", 0};
    static constexpr engine::IntKey moneyTimeInt{"moneyTimeInt", 0};
    // Tutorial
    static constexpr engine::IntKey TrashGuide{"TrashGuide", 0};
    // Daily rewards
    static constexpr engine::IntKey NewDay{"NewDay", 0};
    static constexpr engine::IntKey DayOfYear{"DayOfYear", 0};
    /// The local date of the last daily reset as year x 10000 + month x 100 + day.
    static constexpr engine::IntKey DailyResetDate{"DailyResetDate", 0};
    static constexpr engine::IntKey CheckInDay{"CheckInDay", 0};
    static constexpr engine::TextKey offlineTime{"offlineTime", ""};
    static constexpr engine::IntKey FromChallenge{"FromChallenge", 0};
    static constexpr engine::IntKey FreeTurnTable{"FreeTurnTable", 3};
    static constexpr engine::IntKey TurntablePrice{"TurntablePrice", 5};
    static constexpr engine::FloatKey UpgradeTurn{"UpgradeTurn", 1.0};
    static constexpr engine::IntKey TurntableGuide{"TurntableGuide", 0};
    static constexpr engine::IntKey adViewNumber{"adViewNumber", 0};
    static constexpr engine::IntKey giftLevel{"giftLevel", 1};
    static constexpr engine::TextKey PiggyGold{"PiggyGold", "0"};
    static constexpr engine::IntKey BankGuide{"BankGuide", 0};
    static constexpr engine::IntKey NowTarget{"NowTarget", 0};
    static constexpr engine::IntKey AchieveSaveDay{"AchieveSaveDay", 0};
    // Extra modes and events
    static constexpr engine::IntKey RemainChallenge{"RemainChallenge", 3};
    static constexpr engine::IntKey BattleStar{"BattleStar", 0};
    static constexpr engine::IntKey maxUnLockLv{"maxUnLockLv", 1};
    static constexpr engine::IntKey BattleUnlock{"BattleUnlock", 0};
    static constexpr engine::IntKey BattleGuide{"BattleGuide", 0};
    static constexpr engine::IntKey UFOGuide{"UFOGuide", 0};
    static constexpr engine::IntKey PlayerIntegral{"PlayerIntegral", 200};
    static constexpr engine::TextKey PlayerName{"PlayerName", ""};
    static constexpr engine::IntKey MinOfYear{"MinOfYear", 0};
    static constexpr engine::FloatKey pointAdd{"pointAdd", 1.0};
    // Ad mediation and publisher bridge
    static constexpr engine::TextKey ads__last_day{"ads__last_day", ""};
    static constexpr engine::TextKey firstEnterGameTime{"firstEnterGameTime", ""};
    static constexpr engine::IntKey __ad_vip__{"__ad_vip__", 0};
    static constexpr engine::TextKey first_open_day_{"first_open_day_", ""};
    // Names kept for the designers' tools; no key of the game uses them.
    static constexpr const char* HasToMaxLv = "HasToMaxLv";
    static constexpr const char* lockPlantform = "lockPlantform";
    static constexpr const char* ChallengeGuide = "ChallengeGuide";
    static constexpr const char* AimGuide = "AimGuide";
    static constexpr const char* RankGuide = "RankGuide";
    static constexpr const char* DropdownValue = " DropdownValue";

    /// Every key of the game, plain and built, in one table.
    [[nodiscard]] static std::span<const KeyInfo> Catalogue();
    /// The catalogue line that names `key` (exact names first, then built names); null when
    /// the game has no such key.
    [[nodiscard]] static const KeyInfo* Find(std::string_view key);
    /// `base` followed by the decimal `index` ("plantform" + 3 = "plantform3").
    [[nodiscard]] static std::string Indexed(std::string_view base, int index);
};

/// The families of keys built from an index or a name (not plain keys, so not in `RecorderKey`).
struct IndexedKey {
    IndexedKey() = delete;
    static constexpr KeyFamily<std::string_view> DATAS_{"DATAS_", "", KeyShape::NameSuffix};
    static constexpr KeyFamily<int> First{"First", 0, KeyShape::NamePrefix};
    static constexpr KeyFamily<int> plantform{"plantform", 0, KeyShape::IndexSuffix};
    static constexpr KeyFamily<int> plantform_shoot{"plantform_shoot", 0, KeyShape::IndexSuffix};
    static constexpr KeyFamily<int> buyTimes{"buyTimes", 0, KeyShape::IndexSuffix};
    static constexpr KeyFamily<double> PlayerBuffData{"PlayerBuffData", 0.0, KeyShape::IndexSuffix};
    static constexpr KeyFamily<std::string_view> SaveLastTimeTo{"SaveLastTimeTo", "", KeyShape::NameSuffix};
    static constexpr KeyFamily<int> GUIDE_1{"_GUIDE_1", 0, KeyShape::NamePrefix};
    static constexpr KeyFamily<int> stepPath{"stepPath", 0, KeyShape::NamePrefix};
    static constexpr KeyFamily<int> LIMIT_1{"_LIMIT_1", 0, KeyShape::NamePrefix};
    static constexpr KeyFamily<int> BoxawardState{"BoxawardState", 0, KeyShape::IndexSuffix};
    static constexpr KeyFamily<int> CurTaskNum{"CurTaskNum", 0, KeyShape::IndexSuffix};
    static constexpr KeyFamily<int> AchieveSaveState{"AchieveSaveState", 0, KeyShape::IndexSuffix};
    static constexpr KeyFamily<int> AchieveSaveBtnLevel{"AchieveSaveBtnLevel", 0, KeyShape::IndexSuffix};
    static constexpr KeyFamily<std::string_view> BattleIO_Name{"BattleIO_Name", "", KeyShape::IndexSuffix};
    static constexpr KeyFamily<int> BattleIO_Integral{"BattleIO_Integral", 2500, KeyShape::IndexSuffix};
    static constexpr KeyFamily<double> ioPowers{"ioPowers", 0.0, KeyShape::IndexSuffix};
    static constexpr KeyFamily<int> tag_{"tag_", 0, KeyShape::NameSuffix};
};

}  // namespace bulwark
