#include "game/foundation/RecorderKey.h"

#include <algorithm>
#include <array>

namespace bulwark {
namespace {

using T = KeyType;
using D = KeyDefault;
using S = KeyShape;

constexpr KeyInfo I(std::string_view n, double v = 0, D k = D::Value) { return {n, T::Int, k, v, {}, S::Plain}; }
constexpr KeyInfo F(std::string_view n, double v = 0, D k = D::Value) { return {n, T::Float, k, v, {}, S::Plain}; }
constexpr KeyInfo X(std::string_view n, std::string_view v, D k = D::Value) { return {n, T::Text, k, 0, v, S::Plain}; }
constexpr KeyInfo Shaped(KeyInfo info, S shape) {
    info.shape = shape;
    return info;
}

constexpr auto catalogue = std::to_array<KeyInfo>({
    // Foundation
    X("Gold", "1000"),
    I("star"),
    X("GlodCost", "0"),
    I("deadZombieCount"), I("BuyFortCount"), I("CheckInCount"), I("DrawCount"), I("KillBossCount"),
    I("UseThunderCount"), I("AbleUpgradeCount"), I("PassLevel"), I("LoseCount"),
    I("ShanDianSkillCount", 2, D::Seeded),
    I(" LANGUAGE_KEY", 0, D::Computed),
    I("audioSwitch", 1), I("Taptic", 1), I("vibration", 1),
    X("ABTEST", "A"),
    I(" IsVIP"), I("ChallengeCheat"),
    Shaped(X("DATAS_", "", D::None), S::NameSuffix),
    Shaped(I("First"), S::NamePrefix),
    // Board and shop
    I("maxFortLv", 1),
    Shaped(I("plantform"), S::IndexSuffix),
    Shaped(I("plantform_shoot"), S::IndexSuffix),
    Shaped(I("buyTimes"), S::IndexSuffix),
    I("downLevel", 1), I("upLevel", 1), I("FortLevelUp"),
    I("FreeBuy"), I("FreeBuyRandom"), I("FreeBuyRandomIndex"),
    I("UnlockingBase", 2, D::Seeded),
    I("BuyGuide"), I("MergeGuide"), I("DragGuide"), I("GameReview"),
    // Combat
    F("BattlePepper", 1, D::Seeded), F("ExtraPepper"),
    I("AwardPepper", 0, D::Presence),
    I("PepperLevel"), I("BombGuide"), I("RecorderLevel"), I("GiftKillCount"),
    F("BossChallengeAward", 0, D::Presence), F("BossChallengeRankAward", 0, D::Presence),
    I("guoqing"),
    // League progression and boosts
    I("league"), I("maxLeague"),
    I("CurrentLevel", 1, D::Seeded),
    F("leagueProgress", 0, D::Seeded),
    I("SliderValuePreservation", 0, D::Seeded),
    F("rankAddition_ATK"), F("rankAddition_DISCOUNT"),
    Shaped(F("PlayerBuffData"), S::IndexSuffix),
    I("bossbtn_state"), I("IsMove"),
    F("challenge_fail_date"),
    I("gameFaildTimes", 0, D::Presence), I("Signin", 0, D::Presence), I("Turntable", 0, D::Presence),
    I("Achievement", 0, D::Presence),
    I("DowngradeGuide", 0, D::None),
    I("SpeedUpGuide"), I("AutoGuide"), I("AccelerateGuid"),
    I("AutoMergeTime"), I("AccelerateMergeTime"), I("moneyTimeInt"),
    Shaped(X("SaveLastTimeTo", "", D::Presence), S::NameSuffix),
    // Tutorial
    Shaped(I("_GUIDE_1"), S::NamePrefix),
    Shaped(I("stepPath"), S::NamePrefix),
    Shaped(I("_LIMIT_1"), S::NamePrefix),
    I("TrashGuide"),
    // Daily rewards and side features
    I("NewDay"), I("DayOfYear"), I("CheckInDay"),
    X("offlineTime", "", D::Computed),
    I("FromChallenge"),
    I("FreeTurnTable", 3), I("TurntablePrice", 5),
    F("UpgradeTurn", 1),
    I("TurntableGuide", 0, D::None),
    I("adViewNumber"), I("giftLevel", 1),
    X("PiggyGold", "0"),
    I("BankGuide"),
    I("NowTarget", 0, D::Presence),
    Shaped(I("BoxawardState"), S::IndexSuffix),
    I("AchieveSaveDay", 0, D::Presence),
    Shaped(I("CurTaskNum"), S::IndexSuffix),
    Shaped(I("AchieveSaveState"), S::IndexSuffix),
    Shaped(I("AchieveSaveBtnLevel"), S::IndexSuffix),
    // Extra modes and events
    I("RemainChallenge", 3), I("BattleStar"), I("maxUnLockLv", 1), I("BattleUnlock"),
    I("BattleGuide", 0, D::None), I("UFOGuide"), I("PlayerIntegral", 200),
    X("PlayerName", ""),
    Shaped(X("BattleIO_Name", ""), S::IndexSuffix),
    Shaped(I("BattleIO_Integral", 2500), S::IndexSuffix),
    Shaped(F("ioPowers", 0, D::Computed), S::IndexSuffix),
    I("MinOfYear"),
    F("pointAdd", 1),
    // Ad mediation and publisher SDK bridge
    X("ads__last_day", ""), X("firstEnterGameTime", ""), I("__ad_vip__"),
    X("first_open_day_", "", D::None),
    Shaped(I("tag_"), S::NameSuffix),
});

bool IsDecimal(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::span<const KeyInfo> RecorderKey::Catalogue() { return catalogue; }

const KeyInfo* RecorderKey::Find(std::string_view key) {
    for (const KeyInfo& info : catalogue)
        if (info.shape == KeyShape::Plain && info.name == key) return &info;
    // Built names: the longest base wins, so "plantform_shoot2" is not read as "plantform".
    const KeyInfo* best = nullptr;
    for (const KeyInfo& info : catalogue) {
        bool match = false;
        switch (info.shape) {
            case KeyShape::Plain: break;
            case KeyShape::IndexSuffix:
                match = key.starts_with(info.name) && IsDecimal(key.substr(info.name.size()));
                break;
            case KeyShape::NameSuffix: match = key.size() > info.name.size() && key.starts_with(info.name); break;
            case KeyShape::NamePrefix: match = key.size() > info.name.size() && key.ends_with(info.name); break;
        }
        if (match && (!best || info.name.size() > best->name.size())) best = &info;
    }
    return best;
}

std::string RecorderKey::Indexed(std::string_view base, int index) {
    return std::string(base) + std::to_string(index);
}

}  // namespace bulwark
