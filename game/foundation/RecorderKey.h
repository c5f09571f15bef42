#pragma once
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

/// The names of the keys the game keeps in the preferences store, and the catalogue of every
/// key (plain and built from an index or a name) with its type and default.
struct RecorderKey {
    RecorderKey() = delete;

    // Foundation
    static constexpr const char* Gold = "Gold";
    static constexpr const char* star = "star";
    static constexpr const char* GlodCost = "GlodCost";
    static constexpr const char* DeadZombieCount = "deadZombieCount";
    static constexpr const char* BuyFortCount = "BuyFortCount";
    static constexpr const char* CheckInCount = "CheckInCount";
    static constexpr const char* DrawCount = "DrawCount";
    static constexpr const char* KillBossCount = "KillBossCount";
    static constexpr const char* UseThunderCount = "UseThunderCount";
    static constexpr const char* AbleUpgradeCount = "AbleUpgradeCount";
    static constexpr const char* PassLevel = "PassLevel";
    static constexpr const char* LoseCount = "LoseCount";
    static constexpr const char* ShanDianSkillCount = "ShanDianSkillCount";
    static constexpr const char* LANGUAGE_KEY = " LANGUAGE_KEY";
    static constexpr const char* audioSwitch = "audioSwitch";
    static constexpr const char* Taptic = "Taptic";
    static constexpr const char* vibration = "vibration";
    static constexpr const char* ABTEST = "ABTEST";
    static constexpr const char* IsVIP = " IsVIP";
    static constexpr const char* ChallengeCheat = "ChallengeCheat";
    // Board and shop
    static constexpr const char* maxFortLv = "maxFortLv";
    static constexpr const char* downLevel = "downLevel";
    static constexpr const char* upLevel = "upLevel";
    static constexpr const char* FortLevelUp = "FortLevelUp";
    static constexpr const char* FreeBuy = "FreeBuy";
    static constexpr const char* FreeBuyRandom = "FreeBuyRandom";
    static constexpr const char* FreeBuyRandomIndex = "FreeBuyRandomIndex";
    static constexpr const char* UnlockingBase = "UnlockingBase";
    static constexpr const char* BuyGuide = "BuyGuide";
    static constexpr const char* MergeGuide = "MergeGuide";
    static constexpr const char* DragGuide = "DragGuide";
    static constexpr const char* GameReview = "GameReview";
    // Combat
    static constexpr const char* BattlePepper = "BattlePepper";
    static constexpr const char* ExtraPepper = "ExtraPepper";
    static constexpr const char* AwardPepper = "AwardPepper";
    static constexpr const char* PepperLevel = "PepperLevel";
    static constexpr const char* BombGuide = "BombGuide";
    static constexpr const char* RecorderLevel = "RecorderLevel";
    static constexpr const char* GiftKillCount = "GiftKillCount";
    static constexpr const char* BossChallengeAward = "BossChallengeAward";
    static constexpr const char* BossChallengeRankAward = "BossChallengeRankAward";
    static constexpr const char* guoqing = "guoqing";
    // League progression and boosts
    static constexpr const char* league = "league";
    static constexpr const char* maxLeague = "maxLeague";
    static constexpr const char* CurrentLevel = "CurrentLevel";
    static constexpr const char* leagueProgress = "leagueProgress";
    static constexpr const char* SliderValuePreservation = "SliderValuePreservation";
    static constexpr const char* rankAddition_ATK = "rankAddition_ATK";
    static constexpr const char* rankAddition_DISCOUNT = "rankAddition_DISCOUNT";
    static constexpr const char* BOSSBTN_STATE = "bossbtn_state";
    static constexpr const char* IsMove = "IsMove";
    static constexpr const char* challenge_fail_date = "challenge_fail_date";
    static constexpr const char* gameFaildTimes = "gameFaildTimes";
    static constexpr const char* Signin = "Signin";
    static constexpr const char* Turntable = "Turntable";
    static constexpr const char* Achievement = "Achievement";
    static constexpr const char* DowngradeGuide = "DowngradeGuide";
    static constexpr const char* SpeedUpGuide = "SpeedUpGuide";
    static constexpr const char* AutoGuide = "AutoGuide";
    static constexpr const char* AccelerateGuid = "AccelerateGuid";
    static constexpr const char* AutoMergeTime = "AutoMergeTime";
    static constexpr const char* AccelerateMergeTime = "AccelerateMergeTime";
    static constexpr const char* moneyTimeInt = "moneyTimeInt";
    // Tutorial
    static constexpr const char* TrashGuide = "TrashGuide";
    // Daily rewards
    static constexpr const char* NewDay = "NewDay";
    static constexpr const char* DayOfYear = "DayOfYear";
    static constexpr const char* CheckInDay = "CheckInDay";
    static constexpr const char* offlineTime = "offlineTime";
    static constexpr const char* FromChallenge = "FromChallenge";
    static constexpr const char* FreeTurnTable = "FreeTurnTable";
    static constexpr const char* TurntablePrice = "TurntablePrice";
    static constexpr const char* UpgradeTurn = "UpgradeTurn";
    static constexpr const char* TurntableGuide = "TurntableGuide";
    static constexpr const char* adViewNumber = "adViewNumber";
    static constexpr const char* giftLevel = "giftLevel";
    static constexpr const char* PiggyGold = "PiggyGold";
    static constexpr const char* BankGuide = "BankGuide";
    static constexpr const char* NowTarget = "NowTarget";
    static constexpr const char* AchieveSaveDay = "AchieveSaveDay";
    // Extra modes and events
    static constexpr const char* RemainChallenge = "RemainChallenge";
    static constexpr const char* BattleStar = "BattleStar";
    static constexpr const char* maxUnLockLv = "maxUnLockLv";
    static constexpr const char* BattleUnlock = "BattleUnlock";
    static constexpr const char* BattleGuide = "BattleGuide";
    static constexpr const char* UFOGuide = "UFOGuide";
    static constexpr const char* PlayerIntegral = "PlayerIntegral";
    static constexpr const char* PlayerName = "PlayerName";
    static constexpr const char* MinOfYear = "MinOfYear";
    static constexpr const char* pointAdd = "pointAdd";
    // Ad mediation and publisher bridge
    static constexpr const char* ads__last_day = "ads__last_day";
    static constexpr const char* firstEnterGameTime = "firstEnterGameTime";
    static constexpr const char* __ad_vip__ = "__ad_vip__";
    static constexpr const char* first_open_day_ = "first_open_day_";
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

/// The bases of keys built from an index or a name (not plain keys, so not in `RecorderKey`).
struct IndexedKey {
    IndexedKey() = delete;
    static constexpr const char* DATAS_ = "DATAS_";
    static constexpr const char* First = "First";  ///< suffix
    static constexpr const char* plantform = "plantform";
    static constexpr const char* plantform_shoot = "plantform_shoot";
    static constexpr const char* buyTimes = "buyTimes";
    static constexpr const char* PlayerBuffData = "PlayerBuffData";
    static constexpr const char* SaveLastTimeTo = "SaveLastTimeTo";
    static constexpr const char* GUIDE_1 = "_GUIDE_1";     ///< suffix
    static constexpr const char* stepPath = "stepPath";    ///< suffix
    static constexpr const char* LIMIT_1 = "_LIMIT_1";     ///< suffix
    static constexpr const char* BoxawardState = "BoxawardState";
    static constexpr const char* CurTaskNum = "CurTaskNum";
    static constexpr const char* AchieveSaveState = "AchieveSaveState";
    static constexpr const char* AchieveSaveBtnLevel = "AchieveSaveBtnLevel";
    static constexpr const char* BattleIO_Name = "BattleIO_Name";
    static constexpr const char* BattleIO_Integral = "BattleIO_Integral";
    static constexpr const char* ioPowers = "ioPowers";
    static constexpr const char* tag_ = "tag_";
};

}  // namespace bulwark
