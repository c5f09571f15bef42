/*
 * Keeps a table of invented opponents with names, scores and powers, and runs battles against an
 * invented opponent. A repeating routine asks for the network time and lets the stored scores
 * drift by the time that has passed. `EnterBattle` (after a short wait) and `EnterGauntlet` both
 * lead to `EnterSteps`, which clears the main field and sets up the battle. `Settle` stops the
 * fight, `ResetAllCD` opens the result pop a second later and `ExitBattle` brings the main field
 * back. `battling` and `allScreenCD` guard that order, while the table itself lives in
 * `GamePrefs`.
 */
#include "game/modes/Battle.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/NetworkTime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/FortManager3D.h"
#include "game/combat/Alarm.h"
#include "game/combat/Brick.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/LineGold.h"
#include "game/combat/Pool.h"
#include "game/combat/ShootBall3D.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/MultiHaptic.h"
#include "game/foundation/RecorderKey.h"
#include "game/modes/BattleBrick.h"
#include "game/modes/BattleBrickGenerate.h"
#include "game/modes/BattleFort.h"
#include "game/modes/BattleSettle.h"
#include "game/modes/Gauntlet.h"
#include "game/modes/PKSlider.h"
#include "game/progression/Progress.h"
#include "game/board/Plantform3D.h"
#include "game/rewards/AchievementSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace bulwark {

namespace {

constexpr int kGot = 1;  // a daily task already claimed today
constexpr float kPopSeconds = 0.2f;
constexpr float kPowerMin = 1.4214e16f;
constexpr float kPowerMax = 2.5457e16f;
// 2020-01-01T00:00:00Z in minutes: an earlier network time is not believed.
constexpr std::int64_t kEarliestMinute = 1577836800LL / 60;
constexpr std::size_t kMaxBody = 4096;

const char* const kDigits = "0123456789";
const char* const kLower = "abcdefghijklmnopqrstuvwxyz";
const char* const kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The table's own generator (names, drift, powers), so the table leaves the game's draws as
// they are. A run with a fixed seed (`--seed`, tests) derives it from that seed; a normal run
// seeds it from the system's random source.
struct BattleRandom final : engine::Subsystem {
    static constexpr int frameRank = engine::subsystem_rank::game + 430;
    engine::Random random;
    bool seeded = false;
};

// Seeds the generator on first use and hands out the same one afterwards, since the state lives in
// an engine subsystem. Needs a running engine.
engine::Random& TableRandom() {
    BattleRandom& r = engine::Engine::Current()->Get<BattleRandom>();
    if (!r.seeded) {
        r.seeded = true;
        const engine::Random& game = engine::Engine::Current()->GetRandom();
        if (game.SeededFromEntropy()) {
            // One draw gives 32 bits, so the first fills the upper half of the seed and the second
            // the lower.
            std::random_device device;
            r.random.Seed((std::uint64_t(device()) << 32) ^ device());
        } else {
            // The XOR keeps this generator from starting on the very seed the game's own one uses.
            r.random.Seed(game.CurrentSeed() ^ 0x9e3779b97f4a7c15ULL);
        }
    }
    return r.random;
}

// Four bytes from the system's random source, or from the table's generator under a fixed seed.
std::uint32_t NameSeed() {
    engine::Engine* e = engine::Engine::Current();
    // Without an engine the system's source is used, so `GetRandomString` works outside a running
    // game too.
    if (e && !e->GetRandom().SeededFromEntropy()) return TableRandom().NextU32();
    std::random_device device;
    return static_cast<std::uint32_t>(device());
}

// Asks for the stored type first, so a value of another type gives 2500 and a warning instead of
// being read as an int. A key without a type passes the test and takes whatever `GetInt` gives;
// that result is clamped to the limit.
int StoredIntegral(int row) {
    const auto key = IndexedKey::BattleIO_Integral.At(row);
    const auto type = GamePrefs::TypeOf(engine::IntKey(key));
    if (type && *type != engine::Prefs::Type::Int) {
        engine::LogLine(engine::LogLevel::Warning) << "Battle: stored " << key.name << " is no integer, read as 2500";
        return 2500;
    }
    return std::clamp(GamePrefs::GetInt(key), -Battle::kIntegralLimit, Battle::kIntegralLimit);
}

}  // namespace

Battle* Battle::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Battle>() : nullptr;
}

// Also false when there is no engine or no battle object, so callers need no check of their own.
bool Battle::IsBattling() {
    const Battle* battle = Instance();
    return battle && battle->battling;
}

void Battle::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    // Must happen before `Start`, whose `SetRank` copies this name into the player's row of the
    // table.
    if (GamePrefs::GetString(RecorderKey::PlayerName).empty()) GamePrefs::SetString(RecorderKey::PlayerName, RandomName());
}

void Battle::Start() {
    // Zero steps load the table as it was stored; the drift waits for the first network answer.
    SetRank(0);
    InitPower();
    refresh_ = StartRoutine(RankRefresh(), "RankRefresh");
    if (engine::GameObject* over = screens.Get()) over->GetTransform()->SetAsLastSibling();
    // The kill counter stands over the opponent's row: it goes with the main field.
    if (engine::Scene* scene = GetGameObject()->GetScene())
        if (engine::GameObject* counter = scene->Find("Canvas/ZombieDeadCountTips", true)) normalGOs.emplace_back(counter);
    // Level 6 is the first that keeps the entries, the same bound at which `ShowBattleUI` brings
    // the battle entry back.
    if (GamePrefs::GetInt(RecorderKey::maxFortLv) <= 5)
        if (engine::Transform* entries = GetGameObject()->GetTransform()->Find("battle")) entries->GetGameObject()->SetActive(false);
    if (engine::GameObject* entry = battleUI.Get()) entry->SetActive(GamePrefs::GetInt(RecorderKey::BattleUnlock) == 1);
}

void Battle::OnDestroy() {
    // The refresh cycle and the matching wait end with the scene; an answer still on its way
    // finds no battle (its handle is empty) and is dropped.
    StopRoutine(refresh_);
    StopRoutine(matching_);
}

void Battle::Describe(nlohmann::json& out) const {
    const engine::Image* dot = sp.Get();
    const engine::GameObject* entry = battleUI.Get();
    out["battling"] = battling;
    out["allScreenCD"] = allScreenCD;
    out["popOpen"] = popOpen_;
    out["matching"] = matching_.IsRunning();
    out["ioName"] = ioName;
    out["entryShown"] = entry && entry->IsActiveInHierarchy();
    out["redDot"] = dot && dot->GetGameObject()->IsActiveSelf();
    // The opponents fill the rows from 0 to `kOpponents` - 1, and the player's row comes right
    // after them.
    out["playerRow"] = {{"name", ioNames[kOpponents]}, {"integral", ioIntegrals[kOpponents]}};
}

// ---- random texts and the table ------------------------------------------------------------

std::string Battle::GetRandomString(int length, bool useNum, bool useLow, bool useUpp, bool useSpe,
                                    const std::string& custom) {
    // A character that is in the pool twice, such as a digit also given in `custom`, is drawn
    // twice as often.
    std::string pool = custom;
    if (useNum) pool += kDigits;
    if (useLow) pool += kLower;
    if (useUpp) pool += kUpper;
    if (useSpe)
        for (char c = '!'; c <= '~'; ++c)
            if (!std::isalnum(static_cast<unsigned char>(c))) pool += c;
    std::string out;
    // Returns before a seed is drawn, so an empty request does not advance the table's generator.
    if (pool.empty() || length <= 0) return out;
    engine::Random random(NameSeed());
    out.reserve(static_cast<std::size_t>(length));
    // Relies on `Range` leaving out its upper bound: an index equal to the pool's size would add a
    // null character to the text.
    for (int i = 0; i < length; ++i) out += pool[static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())))];
    return out;
}

std::string Battle::RandomName() {
    const int length = TableRandom().Range(5, 10);
    return "Captain_" + GetRandomString(length, true, true, true, false, "");
}

float Battle::RandomPower() { return TableRandom().Range(kPowerMin, kPowerMax); }

// Cuts a name to `kNameLimit` characters, not bytes, and prepares it for a text field: an opening
// angle bracket is escaped so that it starts no tag, and a control character becomes a question
// mark. An escaped bracket and a multi-byte character count as one character each.
std::string Battle::ShownName(std::string_view name) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size() && characters < kNameLimit;) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The lead byte tells the width: 0xE6 opens a character of three bytes. A stray
        // continuation byte counts as one, so the loop moves on whatever the bytes are, and
        // `substr` stops at the end of a name cut short.
        const std::size_t width = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (name[i] == '<')
            out += "&lt;";
        else if (lead < 0x20)
            out += '?';
        else
            out.append(name.substr(i, width));
        i += width;
        ++characters;
    }
    return out;
}

// Loads the opponents' rows, invents and stores a name where none is saved, moves each score by
// `updateTimes` random steps and saves it again.
void Battle::SetRank(int updateTimes) {
    engine::Random& random = TableRandom();
    for (int i = 0; i < kOpponents; ++i) {
        const auto nameKey = IndexedKey::BattleIO_Name.At(i);
        std::string name = GamePrefs::GetString(nameKey);
        if (name.empty()) {
            name = RandomName();
            GamePrefs::SetString(nameKey, name);
        }
        ioNames[static_cast<std::size_t>(i)] = std::move(name);
        std::int64_t integral = StoredIntegral(i);
        // The draw leans upwards, by about 7 a step on average, so 10 steps raise a score by
        // roughly 70.
        for (int step = 0; step < updateTimes; ++step) integral += random.Range(-5, 20);
        // Summed and clamped in 64 bits, so the cast to int below cannot overflow.
        integral = std::clamp<std::int64_t>(integral, -kIntegralLimit, kIntegralLimit);
        ioIntegrals[static_cast<std::size_t>(i)] = static_cast<int>(integral);
        GamePrefs::SetInt(IndexedKey::BattleIO_Integral.At(i), static_cast<int>(integral));
    }
    // The player's row is refreshed from the preferences but neither drifts nor is written back.
    ioNames[kOpponents] = GamePrefs::GetString(RecorderKey::PlayerName);
    ioIntegrals[kOpponents] = std::clamp(GamePrefs::GetInt(RecorderKey::PlayerIntegral), -kIntegralLimit, kIntegralLimit);
}

// Uses the stored powers where they exist and are finite. A replacement drawn here is not saved,
// so another call may show a different value until `UpdatePower` stores one.
void Battle::InitPower() {
    for (int i = 0; i < kShownRows; ++i) {
        const auto key = IndexedKey::ioPowers.At(i);
        float power = GamePrefs::HasKey(engine::FloatKey(key)) ? GamePrefs::GetFloat(key) : RandomPower();
        if (!std::isfinite(power)) power = RandomPower();
        ioPowers[static_cast<std::size_t>(i)] = power;
    }
}

// Unlike `InitPower`, ignores what is stored, draws every shown power anew and saves it.
void Battle::UpdatePower() {
    for (int i = 0; i < kShownRows; ++i) {
        ioPowers[static_cast<std::size_t>(i)] = RandomPower();
        GamePrefs::SetFloat(IndexedKey::ioPowers.At(i), ioPowers[static_cast<std::size_t>(i)]);
    }
}

// ---- the network-time drift ----------------------------------------------------------------

std::optional<std::int64_t> Battle::ParseMinutes(std::string_view body) {
    if (body.size() > kMaxBody) return std::nullopt;
    // The ten digits after the first equals sign are read as Unix seconds and cut to whole
    // minutes: 1700000000 gives 28333333. What stands before the sign or after the ten digits does
    // not matter.
    const std::size_t eq = body.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view rest = body.substr(eq + 1);
    if (rest.size() < 10) return std::nullopt;
    std::int64_t seconds = 0;
    for (std::size_t i = 0; i < 10; ++i) {
        const char c = rest[i];
        if (c < '0' || c > '9') return std::nullopt;
        seconds = seconds * 10 + (c - '0');
    }
    const std::int64_t minutes = seconds / 60;
    if (minutes < kEarliestMinute) return std::nullopt;
    return minutes;
}

Battle::Drift Battle::DriftFor(std::int64_t stored, std::int64_t current) {
    Drift drift;
    // A clock that has gone back gives a negative gap and ends here as well.
    if (current - stored <= 10) return drift;  // a plain reload
    drift.store = true;
    // Nothing stored yet: the gap would be the whole time since 1970, so the first answer gets a
    // fixed number of steps.
    if (stored == 0) {
        drift.steps = 10;
        return drift;
    }
    drift.reload = false;
    drift.newPowers = true;
    // One step for each full 20 minutes: 90 minutes give 4, while 15 minutes give none but still
    // bring new powers. The cap bounds the loop in `SetRank` after a long absence.
    drift.steps = static_cast<int>(std::min<std::int64_t>((current - stored) / 20, kMaxDriftSteps));
    return drift;
}

// Returns false for a failed or unreadable answer and leaves the table untouched; `RankRefresh`
// chooses its next wait by the result.
bool Battle::OnNetworkAnswer(bool ok, const std::string& body) {
    if (!ok) return false;
    const std::optional<std::int64_t> current = ParseMinutes(body);
    if (!current) {
        // At most 40 bytes are logged, with everything outside printable ASCII replaced, so a
        // binary or very long answer cannot garble the log.
        std::string head = body.substr(0, 40);
        for (char& c : head)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
        engine::LogLine(engine::LogLevel::Warning) << "Battle: network time body not understood (" << body.size() << " bytes: \"" << head << "\")";
        return false;
    }
    const int stored = GamePrefs::GetInt(RecorderKey::MinOfYear);
    const Drift drift = DriftFor(stored, *current);
    // The minute count is stored as a 32-bit int: minutes since 1970 fit until the year 6000.
    if (drift.store) GamePrefs::SetInt(RecorderKey::MinOfYear, static_cast<int>(std::min<std::int64_t>(*current, std::numeric_limits<int>::max())));
    SetRank(drift.steps);
    if (drift.newPowers)
        UpdatePower();
    else
        InitPower();
    return true;
}

engine::Routine Battle::RankRefresh() {
    for (;;) {
        // Cleared before the request goes out: should the answer come during the call itself,
        // clearing the flag later would lose it and the wait below would not end.
        answerArrived_ = false;
        engine::Handle<Battle> self(this);
        engine::Engine::Current()->Get<engine::NetworkTime>().Request([self](bool ok, const std::string& body) {
            Battle* b = self.Get();
            if (!b) return;  // the scene is gone: the answer is dropped
            b->answerArrived_ = true;
            b->answerOk_ = ok;
            b->answerBody_ = body;
        });
        // The callback just stores the answer; the table changes here, inside the routine, and the
        // next request waits until this one is answered.
        co_await engine::WaitUntil{[this] { return answerArrived_; }};
        const bool good = OnNetworkAnswer(answerOk_, answerBody_);
        // Real time, so the refresh goes on while the pop holds the game's time scale at 0.
        co_await engine::WaitRealtime{good ? kRefreshSeconds : kRetrySeconds};
    }
}

// ---- the battle pop ------------------------------------------------------------------------

bool Battle::IsPopOpen() const { return popOpen_; }

void Battle::OpenBattle() {
    engine::GameObject* pop = battlePop.Get();
    if (!pop || popOpen_) return;
    popOpen_ = true;
    // The field stands still behind the pop. The tweens below use `SetUpdate(true)` so that they
    // run in spite of the stopped game time.
    engine::Time::SetTimeScale(0.0f);
    // Paired with the -1 in `CloseBattle`; the `popOpen_` test above keeps a second opening from
    // counting twice.
    Gold::ChangePopCount(1);
    pop->SetActive(true);
    if (engine::Image* backdrop = mask.Get()) {
        glm::vec4 c = backdrop->color;
        // The backdrop's own opacity is read as the goal before it is set to 0, so the fade ends
        // at the value it had.
        const float alpha = c.a;
        c.a = 0.0f;
        backdrop->color = c;
        engine::Tweens::DoValue(backdrop, [](engine::Image& i) { return i.color.a; },
                                [](engine::Image& i, const float& a) { i.color.a = std::clamp(a, 0.0f, 1.0f); }, alpha, kPopSeconds)
            .SetUpdate(true);
    }
    if (engine::GameObject* panel = battle.Get()) {
        panel->GetTransform()->SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::DoScale(panel->GetTransform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

// Opens the same pop without its enter button; `CloseBattle` shows the button again for the next
// opening.
void Battle::OpenBattle2() {
    OpenBattle();
    if (engine::GameObject* enter = enterBattleBtn.Get()) enter->SetActive(false);
}

void Battle::CloseBattle() {
    if (!popOpen_) return;
    // Cleared before the closing animation, so a second call during it does nothing and the pop
    // count goes down once.
    popOpen_ = false;
    engine::Handle<Battle> self(this);
    auto finish = [self] {
        Battle* b = self.Get();
        if (!b) return;
        Gold::ChangePopCount(-1);
        engine::Time::SetTimeScale(1.0f);
        if (engine::GameObject* pop = b->battlePop.Get()) pop->SetActive(false);
        if (engine::GameObject* panel = b->battle.Get()) panel->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        if (engine::GameObject* enter = b->enterBattleBtn.Get()) enter->SetActive(true);
    };
    engine::GameObject* panel = battle.Get();
    // Without a panel there is no tween to call `finish`, yet the time scale and the pop count
    // must still be restored.
    if (!panel) {
        finish();
        return;
    }
    engine::Tweens::DoScale(panel->GetTransform(), 0.0f, kPopSeconds).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(finish);
}

void Battle::EnterBattle() {
    // A second press during the wait or the battle is ignored, so there is one matching routine at
    // a time.
    if (battling || matching_.IsRunning()) return;
    matching_ = StartRoutine(Matching(), "Matching");
}

void Battle::CancelBattle() {
    // Stopping the routine during its wait keeps `EnterSteps` from running; the overlay is hidden
    // here because the routine no longer gets to do it.
    StopRoutine(matching_);
    if (engine::GameObject* overlay = match.Get()) overlay->SetActive(false);
}

engine::Routine Battle::Matching() {
    if (engine::GameObject* overlay = match.Get()) overlay->SetActive(true);
    // The open pop holds the time scale at 0, so a wait in game time would not end.
    co_await engine::WaitRealtime{engine::Engine::Current()->GetRandom().Range(1.5f, 3.0f)};
    if (engine::GameObject* overlay = match.Get()) overlay->SetActive(false);
    InitIOState();
    EnterSteps(ioName);
}

void Battle::EnterGauntlet() {
    const Gauntlet* invitation = Gauntlet::Instance();
    // The opponent keeps the name shown on the invitation, and gets a random one when there is
    // none.
    EnterSteps(invitation && !invitation->ioNameValue.empty() ? invitation->ioNameValue : RandomName());
}

void Battle::InitIOState() { ioName = RandomName(); }

// Turns a score into a fort level: 200 or less gives 10, and each further 50 points add one, so
// 700 gives 20. The top is the number of forts, at most 50. The subtraction runs in 64 bits, so a
// very low score cannot overflow.
int Battle::MainLevel(int integral) {
    const FortManager3D* manager = FortManager3D::Instance();
    const int top = manager && manager->FortCount() > 0 ? std::min(manager->FortCount(), 50) : 50;
    const std::int64_t level = std::max<std::int64_t>(0, std::int64_t(integral) - 200) / 50 + 10;
    // With fewer than 10 forts the lower bound drops to the top, because `std::clamp` needs its
    // bounds in order.
    return static_cast<int>(std::clamp<std::int64_t>(level, std::min(10, top), top));
}

void Battle::EnterSteps(const std::string& opponent) {
    if (battling) return;
    ioName = opponent;
    // 1. The main field stops: no zombie walks during a battle.
    if (BrickGenerate* waves = BrickGenerate::Instance()) {
        // Stopped before `ClearScene`, so that no new zombie appears on the field just emptied.
        waves->StopParent();
        waves->StopGenerateZombie();
    }
    if (LineGold* lines = LineGold::Instance()) lines->StopLine();
    // 2-3.
    ClearScene();
    ClearLine();
    // 4. The matching road always has the pop open; the invitation road leaves it as it is.
    if (popOpen_) CloseBattle();
    // 5.
    ShowBattleUI(true);
    // 6. The names, the opponent's shown integral and power.
    const int integral = GamePrefs::GetInt(RecorderKey::PlayerIntegral);
    if (engine::Text* t = myNameText.Get()) t->text = ShownName(GamePrefs::GetString(RecorderKey::PlayerName));
    if (engine::Text* t = ioNameText.Get()) t->text = ShownName(ioName);
    if (engine::Text* t = ioNameText2.Get()) t->text = ShownName(ioName);
    engine::Random& random = engine::Engine::Current()->GetRandom();
    // The opponent's score is made up for display, within about 100 of the player's own, and is
    // not stored.
    if (engine::Text* t = ioIntegral.Get()) t->text = std::to_string(std::int64_t(integral) + random.Range(-100, 100));
    if (engine::Text* t = ioPower.Get()) t->text = Conversion::StringUnit(BattleBrickGenerate::PowerOfLevel(MainLevel(integral)));
    // 7. The intro starts the bricks.
    if (engine::GameObject* intro = startAnima.Get()) intro->SetActive(true);
    // 8-9. The forts.
    if (BattleFort* forts = BattleFort::Instance()) {
        forts->ClearFort();
        const Plantform3D* board = Plantform3D::Instance();
        for (int i = 0; i < BattleFort::kPlatforms; ++i) {
            // The player's battle forts mirror the board places from 10 on: place 12 fills
            // platform 2. Level 0 leaves a platform empty.
            const int level = board ? Plantform3D::LevelOf(board->OccupantOf(10 + i)) : 0;
            if (level > 0) forts->GenerateFort(i, level);
        }
        forts->GenerateIoFort(integral);
    }
    battling = true;
    // Arms `Settle`, which does nothing while this is false.
    allScreenCD = true;
}

void Battle::ClearScene() {
    engine::Engine* e = engine::Engine::Current();
    // Goes by tag first and component second, so a tagged object without a `Brick` component is
    // left alone.
    for (engine::GameObject* go : e->FindGameObjectsWithTag("Brick"))
        if (auto* brick = go->GetComponent<Brick>()) brick->BattleDestroied();
    if (Progress* progress = Progress::Instance()) progress->ClearBall();
    if (Alarm* alarm = Alarm::Instance()) alarm->StopAlarm();
}

void Battle::ClearLine() {
    engine::GameObject* parent = lineParent.Get();
    if (!parent) return;
    // Collected first, because giving a line back to the pool may change the list of children
    // being walked.
    std::vector<engine::GameObject*> lines;
    for (engine::Transform* child : parent->GetTransform()->GetChildren())
        if (child->GetGameObject()->IsActiveSelf()) lines.push_back(child->GetGameObject());
    for (engine::GameObject* line : lines) {
        // Cleared before the line goes back, so its next use does not begin with the old trail.
        ShootBall3D::ClearTrail(line);
        Pool::Give(line);
    }
}

void Battle::ShowBattleUI(bool show) {
    for (const auto& h : normalGOs)
        if (engine::GameObject* go = h.Get()) go->SetActive(!show);
    for (const auto& h : battleGOs)
        if (engine::GameObject* go = h.Get()) go->SetActive(show);
    engine::GameObject* entry = battleUI.Get();
    engine::GameObject* challenge = challengeUI.Get();
    if (show) {
        if (entry) entry->SetActive(false);
        if (challenge) challenge->SetActive(false);
        return;
    }
    // Back on the main field, a level of 10 brings the challenge entry back and a level of 6 the
    // battle entry, though not while the unlock object is showing.
    const int maxFortLv = GamePrefs::GetInt(RecorderKey::maxFortLv);
    if (maxFortLv >= 10 && challenge) challenge->SetActive(true);
    if (maxFortLv >= 6) {
        const engine::GameObject* unlock = battleUnlock.Get();
        if (entry && !(unlock && unlock->IsActiveSelf())) entry->SetActive(true);
    }
}

void Battle::Settle(bool win) {
    // The first result counts: dropping `allScreenCD` turns further calls away until `ResetAllCD`
    // sets it again a second later.
    if (!allScreenCD || !battling) return;
    allScreenCD = false;
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("boomb");
    if (Progress* progress = Progress::Instance()) progress->ClearBall();
    ResetAllCD(win);
    // The generator stops before the live bricks are removed, so none are added behind the sweep.
    if (BattleBrickGenerate* generator = BattleBrickGenerate::Instance()) generator->StopGenerate();
    if (BattleBrickGenerate* generator = BattleBrickGenerate::Instance())
        if (engine::GameObject* parent = generator->parent.Get()) {
            // A copy of the children, since destroying a brick may change the hierarchy during the
            // walk.
            std::vector<engine::GameObject*> live;
            for (engine::Transform* child : parent->GetTransform()->GetChildren()) live.push_back(child->GetGameObject());
            for (engine::GameObject* go : live)
                if (auto* brick = go->GetComponent<BattleBrick>()) brick->DestroyThis();
        }
    MultiHaptic::HapticHeavy();
    if (PKSlider* bars = PKSlider::Instance()) bars->StopUpdate();
    if (BattleFort* forts = BattleFort::Instance()) forts->StopShoot();
}

void Battle::ResetAllCD(bool win) {
    engine::Handle<Battle> self(this);
    // The delay leaves a second between the end of the fight and the result pop. The callback
    // holds a handle because the scene may be gone by then.
    Invoke("ResetAllCD", 1.0f, [self, win] {
        Battle* b = self.Get();
        if (!b) return;
        b->allScreenCD = true;
        engine::Random& random = engine::Engine::Current()->GetRandom();
        const int stars = win ? random.Range(1, 4) : 0;
        // A win draws a gain and at least one star, a defeat draws a loss and no stars.
        const int change = win ? random.Range(10, 25) : random.Range(-20, -10);
        engine::GameObject* pop = b->settlePop.Get();
        if (!pop) return;
        // Filled in before the pop is activated, so the result is in place when its component
        // wakes.
        if (auto* settle = pop->GetComponent<BattleSettle>()) {
            settle->starInt = stars;
            settle->integralInt = change;
        }
        pop->SetActive(true);
    });
}

void Battle::ExitBattle() {
    ShowBattleUI(false);
    if (BrickGenerate* waves = BrickGenerate::Instance()) waves->GenerateInitBrick();
    battling = false;
    // `ShowBattleUI` goes by fort level alone and may have shown the entry, so it is hidden again
    // while the mode is still locked.
    if (GamePrefs::GetInt(RecorderKey::BattleUnlock) == 0)
        if (engine::GameObject* entry = battleUI.Get()) entry->SetActive(false);
}

// ---- queries -------------------------------------------------------------------------------

engine::Transform* Battle::GetNearestBrick() const {
    const BattleFort* forts = BattleFort::Instance();
    // Distances are measured from the opponent's platform 2; without it, or without bricks, the
    // answer is null.
    const engine::Transform* middle = forts ? forts->IoPlatform(2) : nullptr;
    if (!middle) return nullptr;
    const glm::vec3 from = middle->GetPosition();
    engine::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (engine::GameObject* go : engine::Engine::Current()->FindGameObjectsWithTag("Brick")) {
        const float d = glm::distance(go->GetTransform()->GetPosition(), from);
        // Starting from infinity, the first brick is taken; at equal distances the one found
        // earlier stays.
        if (d < bestDistance) {
            bestDistance = d;
            best = go->GetTransform();
        }
    }
    return best;
}

// Gives the smallest gap along z between the line and a brick. With the line at 5 and bricks at 2
// and 6 the gaps are 3 and -1, so the result is -1: a negative value means a brick is beyond the
// line. 0 also stands for no bricks or no line.
float Battle::AlarmDistance(const engine::GameObject* line) const {
    const auto bricks = engine::Engine::Current()->FindGameObjectsWithTag("Brick");
    if (bricks.empty() || !line) return 0.0f;
    const float z = line->GetTransform()->GetPosition().z;
    float best = std::numeric_limits<float>::infinity();
    for (engine::GameObject* go : bricks) best = std::min(best, z - go->GetTransform()->GetPosition().z);
    return best;
}

float Battle::CheckAlarmDistance() const { return AlarmDistance(alarmPos.Get()); }

float Battle::CheckIOAlarmDistance() const { return AlarmDistance(ioAlarmPos.Get()); }

// ---- the achievement red dot ---------------------------------------------------------------

void Battle::SetVisible(bool visible) {
    if (engine::Image* dot = sp.Get()) dot->GetGameObject()->SetActive(visible);
}

bool Battle::AnyAchievementClaimable() {
    for (const AchieveData& row : AchievementSystem::achieveDatas()) {
        const int state = GamePrefs::GetInt(IndexedKey::AchieveSaveState.At(row.itemID));
        const int step = GamePrefs::GetInt(IndexedKey::AchieveSaveBtnLevel.At(row.itemID));
        const int progress = GamePrefs::GetInt(IndexedKey::CurTaskNum.At(row.itemID));
        // The stored step is an index into `taskSum`; one outside it, as after the last step, has
        // nothing to claim and must not reach the lookup below.
        if (state == kGot || step < 0 || step >= static_cast<int>(row.taskSum.size())) continue;
        // With goals of 10 and 50 and a step of 1, a progress of 50 is enough. One such row
        // settles the answer.
        if (progress >= row.taskSum[static_cast<std::size_t>(step)]) return true;
    }
    return false;
}

void Battle::CheckAchievement() { SetVisible(AnyAchievementClaimable()); }

}  // namespace bulwark
