/*
 * Builds a compile-time table with a row for each listed key or key family, and finds the row that
 * a stored key name belongs to. The Line overloads turn the header's declarations into rows, so
 * name, type, default and shape come from there and only the kind of default is chosen here. Find
 * and Catalogue hand out pointers and views into the table, which lives as long as the program, so
 * callers free nothing.
 */
#include "game/foundation/RecorderKey.h"

#include <algorithm>
#include <array>

namespace bulwark {
namespace {

using D = KeyDefault;

// Each overload fixes the row's type from the C++ type of the declaration, so the two cannot
// disagree. Int and float defaults share one double field, and the text field stays empty.
constexpr KeyInfo Line(engine::IntKey k, D kind = D::Value) {
    return {k.name, KeyType::Int, kind, static_cast<double>(k.fallback), {}, KeyShape::Plain};
}
constexpr KeyInfo Line(engine::FloatKey k, D kind = D::Value) {
    return {k.name, KeyType::Float, kind, k.fallback, {}, KeyShape::Plain};
}
// The number is only a filler 0 in a text row; the default is in the text field.
constexpr KeyInfo Line(engine::TextKey k, D kind = D::Value) { return {k.name, KeyType::Text, kind, 0, k.fallback, KeyShape::Plain}; }
// A family's row holds just the fixed part of its keys as the name, such as plantform or _GUIDE_1,
// and keeps the family's shape, which tells Find at which end of a key to look for it.
constexpr KeyInfo Line(KeyFamily<int> f, D kind = D::Value) {
    return {f.part, KeyType::Int, kind, static_cast<double>(f.fallback), {}, f.shape};
}
constexpr KeyInfo Line(KeyFamily<double> f, D kind = D::Value) { return {f.part, KeyType::Float, kind, f.fallback, {}, f.shape}; }
constexpr KeyInfo Line(KeyFamily<std::string_view> f, D kind = D::Value) {
    return {f.part, KeyType::Text, kind, 0, f.fallback, f.shape};
}

// Every key the game keeps, declared once in the header with its type and default.
constexpr auto catalogue = std::to_array<KeyInfo>({
    // Foundation
    Line(RecorderKey::Gold),
    Line(RecorderKey::star),
    Line(RecorderKey::GlodCost),
    Line(RecorderKey::DeadZombieCount), Line(RecorderKey::BuyFortCount), Line(RecorderKey::CheckInCount), Line(RecorderKey::DrawCount), Line(RecorderKey::KillBossCount),
    Line(RecorderKey::UseThunderCount), Line(RecorderKey::AbleUpgradeCount), Line(RecorderKey::PassLevel), Line(RecorderKey::LoseCount),
    Line(RecorderKey::ShanDianSkillCount, D::Seeded),
    Line(RecorderKey::LANGUAGE_KEY, D::Computed),
    Line(RecorderKey::audioSwitch), Line(RecorderKey::Taptic), Line(RecorderKey::vibration),
    Line(RecorderKey::ABTEST),
    Line(RecorderKey::IsVIP), Line(RecorderKey::ChallengeCheat),
    Line(IndexedKey::DATAS_, D::None),
    Line(IndexedKey::First),
    // Board and shop
    Line(RecorderKey::maxFortLv),
    Line(IndexedKey::plantform),
    Line(IndexedKey::plantform_shoot),
    Line(IndexedKey::buyTimes),
    Line(RecorderKey::downLevel), Line(RecorderKey::upLevel), Line(RecorderKey::FortLevelUp),
    Line(RecorderKey::FreeBuy), Line(RecorderKey::FreeBuyRandom), Line(RecorderKey::FreeBuyRandomIndex),
    Line(RecorderKey::UnlockingBase),
    Line(RecorderKey::BuyGuide), Line(RecorderKey::MergeGuide), Line(RecorderKey::DragGuide), Line(RecorderKey::GameReview),
    // Combat
    Line(RecorderKey::BattlePepper, D::Seeded), Line(RecorderKey::ExtraPepper),
    Line(RecorderKey::AwardPepper, D::Presence),
    Line(RecorderKey::PepperLevel), Line(RecorderKey::BombGuide), Line(RecorderKey::RecorderLevel), Line(RecorderKey::GiftKillCount),
    Line(RecorderKey::BossChallengeAward, D::Presence), Line(RecorderKey::BossChallengeRankAward, D::Presence),
    Line(RecorderKey::guoqing),
    // League progression and boosts
    Line(RecorderKey::league), Line(RecorderKey::maxLeague),
    Line(RecorderKey::CurrentLevel, D::Seeded),
    Line(RecorderKey::leagueProgress, D::Seeded),
    Line(RecorderKey::SliderValuePreservation, D::Seeded),
    Line(RecorderKey::rankAddition_ATK), Line(RecorderKey::rankAddition_DISCOUNT),
    Line(IndexedKey::PlayerBuffData),
    Line(RecorderKey::BOSSBTN_STATE), Line(RecorderKey::IsMove),
    Line(RecorderKey::challenge_fail_date),
    Line(RecorderKey::gameFaildTimes, D::Presence), Line(RecorderKey::Signin, D::Presence), Line(RecorderKey::Turntable, D::Presence),
    Line(RecorderKey::Achievement, D::Presence),
    Line(RecorderKey::DowngradeGuide, D::None),
    Line(RecorderKey::SpeedUpGuide), Line(RecorderKey::AutoGuide), Line(RecorderKey::AccelerateGuid),
    Line(RecorderKey::AutoMergeTime), Line(RecorderKey::AccelerateMergeTime), Line(RecorderKey::moneyTimeInt),
    Line(IndexedKey::SaveLastTimeTo, D::Presence),
    // Tutorial
    Line(IndexedKey::GUIDE_1),
    Line(IndexedKey::stepPath),
    Line(IndexedKey::LIMIT_1),
    Line(RecorderKey::TrashGuide),
    // Daily rewards and side features
    Line(RecorderKey::NewDay), Line(RecorderKey::DayOfYear), Line(RecorderKey::CheckInDay),
    Line(RecorderKey::DailyResetDate, D::Presence),
    Line(RecorderKey::offlineTime, D::Computed),
    Line(RecorderKey::FromChallenge),
    Line(RecorderKey::FreeTurnTable), Line(RecorderKey::TurntablePrice),
    Line(RecorderKey::UpgradeTurn),
    Line(RecorderKey::TurntableGuide, D::None),
    Line(RecorderKey::adViewNumber), Line(RecorderKey::giftLevel),
    Line(RecorderKey::PiggyGold),
    Line(RecorderKey::BankGuide),
    Line(RecorderKey::NowTarget, D::Presence),
    Line(IndexedKey::BoxawardState),
    Line(RecorderKey::AchieveSaveDay, D::Presence),
    Line(IndexedKey::CurTaskNum),
    Line(IndexedKey::AchieveSaveState),
    Line(IndexedKey::AchieveSaveBtnLevel),
    // Extra modes and events
    Line(RecorderKey::RemainChallenge), Line(RecorderKey::BattleStar), Line(RecorderKey::maxUnLockLv), Line(RecorderKey::BattleUnlock),
    Line(RecorderKey::BattleGuide, D::None), Line(RecorderKey::UFOGuide), Line(RecorderKey::PlayerIntegral),
    Line(RecorderKey::PlayerName),
    Line(IndexedKey::BattleIO_Name),
    Line(IndexedKey::BattleIO_Integral),
    Line(IndexedKey::ioPowers, D::Computed),
    Line(RecorderKey::MinOfYear),
    Line(RecorderKey::pointAdd),
    // Ad mediation and publisher SDK bridge
    Line(RecorderKey::ads__last_day), Line(RecorderKey::firstEnterGameTime), Line(RecorderKey::__ad_vip__),
    Line(RecorderKey::first_open_day_, D::None),
    Line(IndexedKey::tag_),
});

// Empty text is refused, so a bare base such as plantform does not pass as an indexed key. A minus
// sign is refused too. The digits are never converted to a number, so a long run of them cannot
// overflow.
bool IsDecimal(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::span<const KeyInfo> RecorderKey::Catalogue() { return catalogue; }

// Scans the table twice: an exact plain name wins over any family, whatever the order of the rows,
// and only then are the families tried.
const KeyInfo* RecorderKey::Find(std::string_view key) {
    for (const KeyInfo& info : catalogue)
        if (info.shape == KeyShape::Plain && info.name == key) return &info;
    // Built names: the longest base wins, so "plantform_shoot2" is not read as "plantform".
    const KeyInfo* best = nullptr;
    // The whole table is scanned with no early exit, since a later row may have a longer base than
    // the first match.
    for (const KeyInfo& info : catalogue) {
        bool match = false;
        switch (info.shape) {
            case KeyShape::Plain: break;
            case KeyShape::IndexSuffix:
                // The prefix test comes first and guarantees that substr starts inside the key.
                // For plantform_shoot2 the base plantform leaves _shoot2, which is not decimal,
                // while plantform_shoot leaves 2 and matches.
                match = key.starts_with(info.name) && IsDecimal(key.substr(info.name.size()));
                break;
            // The size test demands at least one character besides the fixed part, so DATAS_ alone
            // matches nothing. What that remainder holds is not checked, here or in the prefix
            // case below.
            case KeyShape::NameSuffix: match = key.size() > info.name.size() && key.starts_with(info.name); break;
            case KeyShape::NamePrefix: match = key.size() > info.name.size() && key.ends_with(info.name); break;
        }
        // A key can fit two families from opposite ends: tag_1First starts with tag_ (4
        // characters) and ends with First (5), so the First row is returned. On equal lengths the
        // earlier row stays.
        if (match && (!best || info.name.size() > best->name.size())) best = &info;
    }
    // Still null when no family fitted.
    return best;
}

// Spells the key just as KeyFamily::At does, but returns bare text without a type or default. An
// index of 0 or more gives a name that the IndexSuffix case of Find accepts; -1 would give
// plantform-1, which it does not.
std::string RecorderKey::Indexed(std::string_view base, int index) {
    return std::string(base) + std::to_string(index);
}

}  // namespace bulwark
