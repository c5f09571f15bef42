/*
 * Keeps the league progress in memory, in the store and on four sliders, and turns a full bar into
 * a boss challenge. Init loads the colour table and then restores the bars; UpdateValue adds each
 * feed, saves it and tests for a full bar. OnUpgradeLeague resets everything to the next target
 * and fills the level bars, SliderRemove slides them past each other, and Update drains them once
 * the new one has arrived. The flags LevelBool, Level1, DianhuoClose and TextClose carry state
 * between these calls, and Update acts on them every frame. Clearing the field is shared by
 * promotion and reward, behind one cooldown.
 */
#include "game/progression/Progress.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Alarm.h"
#include "game/combat/Ball3D.h"
#include "game/combat/Brick.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/Pool.h"
#include "game/modes/Battle.h"
#include "game/modes/BrickGuoQing.h"
#include "game/board/Plantform3D.h"
#include "game/combat/TankController.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/Menu3D.h"
#include "game/foundation/MultiHaptic.h"
#include "game/foundation/RecorderKey.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/League.h"
#include "game/tutorial/GuideController.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/FlyDiamond.h"
#include "game/foundation/Menu3D.h"
#include "game/foundation/UIText.h"
#include "game/foundation/XmlParser.h"

#include <glm/gtc/quaternion.hpp>

#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const XmlSchema<SliderColorData>& SliderColorData::Schema() {
    static const XmlSchema<SliderColorData> schema =
        XmlSchema<SliderColorData>("SliderColorData").Field("ID", &SliderColorData::ID).Field("Color", &SliderColorData::Color);
    return schema;
}

// Each pair of hex digits becomes one channel, and `out` is written after the last digit has
// passed. "#FF8000" gives 255, 8 * 16 + 0 = 128 and 0, so about (1, 0.5, 0); alpha keeps its
// initial 1 because no fourth pair is read.
bool ParseHtmlColor(const std::string& text, glm::vec4& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int v = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            // The cast to unsigned char is needed because std::tolower is undefined for negative
            // values other than EOF, which a plain char can hold.
            const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(text[k])));
            int digit = 0;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            else return false;
            v = v * 16 + digit;
        }
        channels[c] = static_cast<float>(v) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

void SliderPulse::Update() {
    if (speed <= 0.0f) return;
    phase_ += engine::Time::UnscaledDeltaTime() * speed * 2.0f * 3.14159265f;
    const float s = 1.0f + 0.06f * std::sin(phase_);
    GetTransform()->SetLocalScale(glm::vec3(s, s, 1.0f));
}

namespace {
void SetShown(const engine::Handle<engine::GameObject>& h, bool shown) {
    if (engine::GameObject* go = h.Get()) go->SetActive(shown);
}
void Tint(const engine::Handle<engine::Image>& h, glm::vec4 c, float alpha) {
    c.a = alpha;
    if (engine::Image* image = h.Get()) image->color = c;
}
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? c->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
}
// A missing home comes back as null, which Rehome takes as "stay where you are".
engine::Transform* Home(const engine::Handle<engine::RectTransform>& h) {
    engine::RectTransform* rect = h.Get();
    return rect ? rect->GetTransform() : nullptr;
}
}  // namespace

Progress* Progress::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Progress>() : nullptr;
}

void Progress::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    LevelBool = true;
    DianhuoClose = true;
    allScreenCD = true;
}

float Progress::FeedFactor(int league) noexcept { return FlyDiamond::LeagueFeedFactor(league); }

// A null bar or a maximum of 0 or less gives 0, which avoids the division. 59 of 1000 is 5.9 and
// gives 5, still under the label threshold of 6.
int Progress::Percent(const engine::Slider* bar) noexcept {
    if (!bar || bar->GetMaxValue() <= 0.0f) return 0;
    return static_cast<int>(bar->GetValue() / bar->GetMaxValue() * 100.0f);
}

// With 10 rows, level 23 takes row (22 mod 10) + 1 = 3, and levels below 1 count as 1. The wrap
// expects IDs running from 1 without gaps; when the wrapped row is missing too, the result is
// white, as it is for unreadable colour text.
glm::vec4 Progress::LevelColor(int level) const {
    glm::vec4 c{1.0f};
    auto it = sliderDic.find(level);
    if (it == sliderDic.end() && !sliderDic.empty()) {
        const int rows = static_cast<int>(sliderDic.size());
        const int row = ((std::max(level, 1) - 1) % rows) + 1;
        // Remembers the last level reported, so repeated calls for the same level do not fill the
        // log.
        if (loggedMissingLevel_ != level) {
            loggedMissingLevel_ = level;
            engine::LogLine(engine::LogLevel::Warning)
                << "SliderColorData has no row " << level << "; the bar takes the colour of row " << row;
        }
        it = sliderDic.find(row);
    }
    if (it == sliderDic.end()) {
        if (loggedMissingLevel_ != level) {
            loggedMissingLevel_ = level;
            engine::LogLine(engine::LogLevel::Warning) << "SliderColorData has no rows; the bars stay white";
        }
        return c;
    }
    if (!ParseHtmlColor(it->second, c)) {
        engine::LogLine(engine::LogLevel::Warning) << "SliderColorData row " << it->first << " holds no colour: " << it->second;
        c = glm::vec4(1.0f);
    }
    return c;
}

// The order matters: InitSlider looks up the level colour and reads the stored progress, so the
// table must be filled and the keys seeded before it runs.
void Progress::Init() {
    InitLeaguePower();
    // 1. The colour table.
    sliderDic.clear();
    for (const SliderColorData& row : XmlParser::ParseXmlData<SliderColorData>()) sliderDic[row.ID] = row.Color;
    // 2. Seeded with their defaults by the first start.
    for (const engine::IntKey& key : {RecorderKey::CurrentLevel, RecorderKey::SliderValuePreservation})
        if (!GamePrefs::HasKey(key)) GamePrefs::SetInt(key, key.fallback);
    if (!GamePrefs::HasKey(RecorderKey::leagueProgress))
        GamePrefs::SetFloat(RecorderKey::leagueProgress, static_cast<float>(RecorderKey::leagueProgress.fallback));
    // 3. The level caption.
    if (UIText* caption = LevelDisplay.Get())
        caption->SetFormat("Level", {std::to_string(GamePrefs::GetInt(RecorderKey::CurrentLevel))});
    // 4. The level bars at their marks; the middle one's boss challenge is the active one.
    if (auto* rect = RectOf(menuSlider1.Get()); rect && Right) rect->SetAnchoredPosition(Right->GetAnchoredPosition());
    if (auto* rect = RectOf(menuSlider.Get()); rect && Middle) rect->SetAnchoredPosition(Middle->GetAnchoredPosition());
    LevelBool = true;
    ActivateChallengeOf(menuSlider.Get());
    // 5. The bars from the store.
    const auto* league = League::Instance();
    // Without a league the target is 1, which keeps the bars' maximum above zero.
    InitSlider(league ? league->leagueTarget[static_cast<std::size_t>(League::CurrentLeague())] : 1.0f);
    // 6. The power table of the next-league pop is the downgrade's; 7. the tutorial; 8. the first wave.
    if (auto* guide = GuideController::Instance()) guide->CheckCondition();
    if (auto* generator = BrickGenerate::Instance()) generator->GenerateNewBrick();
}

// Restores the bars from two stored numbers: the percentage feeds the labels directly, while the
// progress feeds the sliders and `value`. Only `value` is clamped here; the sliders are handed the
// stored number after their new maximum.
void Progress::InitSlider(float leagueTarget) {
    color = LevelColor(GamePrefs::GetInt(RecorderKey::CurrentLevel));
    const int p = GamePrefs::GetInt(RecorderKey::SliderValuePreservation);
    const float stored = static_cast<float>(GamePrefs::GetFloat(RecorderKey::leagueProgress));
    maxValue = leagueTarget;
    value = std::clamp(stored, 0.0f, maxValue);
    for (auto* bar : {slider.Get(), menuSlider.Get(), menuSlider1.Get(), slidercopy.Get()}) {
        if (!bar) continue;
        bar->SetMaxValue(leagueTarget);
        bar->SetValue(stored);
    }
    Tint(menuSliderImg, color, 0.5f);
    Tint(menuSliserImg1, color, 0.5f);
    Tint(SliderTexiaoColor, color, 1.0f);
    Tint(SliderTexiaoColor1, color, 1.0f);
    for (auto* pulse : {SliderDOScaleAnim.Get(), SliderDOScaleAnim1.Get()})
        if (pulse) pulse->speed = 0.5f;
    TextClose = p < 6;
    PlaceLabels();
    SetLabels(p, p);
    // UpdateValue saves progress clamped to the maximum, so a bar that filled up was stored as the
    // target itself, which this equality matches.
    const bool full = stored == leagueTarget;
    SetShown(SliderTexiao, full);
    SetShown(SliderTexiao1, full);
    DianhuoClose = !full;
}

// Below 6 percent the labels go to ParentText1 and ParentText3, otherwise to ParentText and
// ParentText2. One flag decides for both, so they change home together.
void Progress::PlaceLabels() {
    if (SpeedProgress) SetParent3(TextClose ? Home(ParentText1) : Home(ParentText));
    if (SpeedProgress1) SetParent4(TextClose ? Home(ParentText3) : Home(ParentText2));
}

void Progress::SetLabels(int p, int p1) {
    if (engine::GameObject* label = SpeedProgress.Get())
        if (auto* text = label->GetComponent<engine::Text>()) text->text = std::to_string(p) + "%";
    if (engine::Text* text = SpeedProgress1.Get()) text->text = std::to_string(p1) + "%";
}

namespace {
// Re-parents `go` under `parent` when it is not the one given last time; the labels also
// take the home's place exactly.
void Rehome(engine::GameObject* go, engine::Transform* parent, engine::Transform*& last, bool reset) {
    // Update asks for a home every frame, so an unchanged parent must cost nothing. `last` is the
    // parent last given here, not the one the object really has: moving the object elsewhere by
    // other means would go unnoticed.
    if (!go || !parent || parent == last) return;
    last = parent;
    go->GetTransform()->SetParent(parent, false);
    if (!reset) return;
    if (auto* rect = go->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
    else go->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
    go->GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    go->GetTransform()->SetLocalScale(glm::vec3(1.0f));
}
}  // namespace

void Progress::SetParent1(engine::Transform* parent) { Rehome(DianhuoTexiao.Get(), parent, oldParent1_, false); }
void Progress::SetParent2(engine::Transform* parent) { Rehome(DianhuoTexiao1.Get(), parent, oldParent2_, false); }
void Progress::SetParent3(engine::Transform* parent) { Rehome(SpeedProgress.Get(), parent, oldParent3_, true); }
void Progress::SetParent4(engine::Transform* parent) {
    Rehome(SpeedProgress1 ? SpeedProgress1->GetGameObject() : nullptr, parent, oldParent4_, true);
}

// With value 990 of 1000, a feed of 25 stops at 1000; the excess of 15 is dropped. The sliders add
// the feed to their own values and clamp to their own maximum, so they are not copied from
// `value`.
void Progress::UpdateValue(float v) {
    if (v < 0.0f) {
        engine::Log::Error("error");
        return;
    }
    value = std::clamp(value + v, 0.0f, maxValue);
    for (auto* bar : {slider.Get(), menuSlider.Get(), menuSlider1.Get(), slidercopy.Get()})
        if (bar) bar->SetValue(std::clamp(bar->GetValue() + v, 0.0f, bar->GetMaxValue()));
    Tint(menuSliderImg, color, 0.5f);
    Tint(menuSliserImg1, color, 0.5f);
    // The saved percentage comes from the level bar the player sees, and from `value` when that
    // bar does not exist.
    const int percent = menuSlider ? Percent(menuSlider.Get())
                                   : (maxValue > 0.0f ? static_cast<int>(value / maxValue * 100.0f) : 0);
    const int percent1 = menuSlider1 ? Percent(menuSlider1.Get()) : percent;
    TextClose = percent < 6;
    PlaceLabels();
    SetLabels(percent, percent1);
    GamePrefs::SetInt(RecorderKey::SliderValuePreservation, percent);
    GamePrefs::SetFloat(RecorderKey::leagueProgress, value);
    // The value stays at the maximum once reached, so each further feed passes here again and asks
    // for the challenge again unless a failed one awaits its retry.
    if (ProgressFull()) {
        if (auto* challenge = BossChallenge::Instance(); challenge && !challenge->CheckBossChallengeFailed())
            challenge->DoBossChallenge();
        DianhuoClose = false;
        Tint(SliderTexiaoColor, color, 1.0f);
        Tint(SliderTexiaoColor1, color, 1.0f);
        SetShown(SliderTexiao, true);
        SetShown(SliderTexiao1, true);
    }
}

void Progress::Update() {
    // The next-league button stands while a failed boss's retry is pending: the way to fight
    // again at once, or to drop a league.
    if (engine::GameObject* button = nextLeague.Get()) {
        const BossChallenge* challenge = BossChallenge::Instance();
        const bool due = challenge && challenge->CheckBossChallengeFailed();
        if (due && !button->IsActiveSelf()) ShowNextLeague();
        else if (!due && button->IsActiveSelf()) button->SetActive(false);
    }
    engine::Slider* bar = menuSlider.Get();
    engine::Slider* bar1 = menuSlider1.Get();
    // Each frame removes two hundredths of the maximum: for a target of 500 the step is 5 and a
    // frame takes 10. The step is not scaled by time, so the drain's duration follows the frame
    // rate.
    if (Level1 && bar && bar1) {
        bar->SetValue(bar->GetValue() - 2.0f * SliderSubtraction);
        bar1->SetValue(bar1->GetValue() - 2.0f * SliderSubtraction);
        SetLabels(Percent(bar), Percent(bar1));
    }
    // An empty bar ends the drain. The test looks at `menuSlider` alone, which works for both bars
    // because they start full and lose the same amount.
    if (bar && bar->GetValue() <= 0.0f) {
        DianhuoClose = true;
        Level1 = false;
        SetParent1(Home(Parent));
    } else {
        SetParent1(DianhuoClose ? Home(Parent) : Home(Parent_Disable));
    }
    SetParent2(DianhuoClose ? Home(Parent1) : Home(Parent_Disable1));
    if (bar) TextClose = Percent(bar) < 6;
    PlaceLabels();
}

void Progress::ActivateChallengeOf(engine::Slider* bar) {
    if (!bar) return;
    if (engine::Transform* child = bar->GetTransform()->Find("BossChallenge"))
        if (auto* challenge = child->GetGameObject()->GetComponent<BossChallenge>()) challenge->Activate();
}

// Moves x and keeps y. When the bar or its mark is missing, `done` still runs at once, so the
// steps that SliderRemove hangs on the arrival are not lost.
void Progress::MoveBar(engine::Slider* bar, engine::RectTransform* to, float seconds, std::function<void()> done) {
    engine::RectTransform* rect = RectOf(bar);
    if (!rect || !to) {
        if (done) done();
        return;
    }
    engine::Handle<engine::RectTransform> moved(rect);
    const float target = to->GetAnchoredPosition().x;
    engine::Tweens::DoFloat(
        [moved] { return moved ? moved->GetAnchoredPosition().x : 0.0f; },
        [moved](float x) {
            if (auto* r = moved.Get()) r->SetAnchoredPosition({x, r->GetAnchoredPosition().y});
        },
        target, seconds)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .SetTarget(rect->GetGameObject())
        .OnComplete(std::move(done));
}

void Progress::SliderRemove() {
    color = LevelColor(GamePrefs::GetInt(RecorderKey::CurrentLevel));
    engine::Handle<Progress> self(this);
    // The bar at the middle leaves; the waiting one comes in.
    engine::Handle<engine::Slider> leaving = LevelBool ? menuSlider : menuSlider1;
    engine::Handle<engine::Slider> coming = LevelBool ? menuSlider1 : menuSlider;
    // The fill tinted is that of the bar coming in, so this must run before LevelBool flips below.
    Tint(LevelBool ? menuSliserImg1 : menuSliderImg, color, 0.5f);
    // This move ends at 1.5 s and the other at 1.75 s, so the incoming bar's challenge is active
    // before the drain starts.
    MoveBar(leaving.Get(), Left.Get(), 1.5f, [self, leaving, coming] {
        Progress* p = self.Get();
        if (!p) return;
        if (auto* rect = RectOf(leaving.Get()); rect && p->Right) rect->SetAnchoredPosition(p->Right->GetAnchoredPosition());
        p->ActivateChallengeOf(coming.Get());
    });
    MoveBar(coming.Get(), Middle.Get(), 1.75f, [self] {
        Progress* p = self.Get();
        if (!p) return;
        // Hands over to Update, which drains both bars from the next frame it sees this flag.
        p->Level1 = true;
        if (UIText* caption = p->LevelDisplay.Get())
            caption->SetFormat("Level", {std::to_string(GamePrefs::GetInt(RecorderKey::CurrentLevel))});
    });
    // Flipped while the bars are still moving; the callbacks are unaffected because they captured
    // their bars as handles.
    LevelBool = !LevelBool;
    SetShown(SliderTexiao, false);
    SetShown(SliderTexiao1, false);
}

void Progress::OnUpgradeLeague() {
    for (auto* shown : {&nextLeague, &suggestPop})
        if (engine::GameObject* go = shown->Get()) go->SetActive(false);
    if (auto* menu = Menu3D::Instance())
        if (engine::GameObject* tip = menu->tip.Get()) tip->SetActive(false);
    GamePrefs::SetInt(RecorderKey::BOSSBTN_STATE, 1);
    GamePrefs::SetInt(RecorderKey::IsMove, 1);
    if (auto* league = League::Instance()) {
        league->LeagueUp();
        // Read after LeagueUp, so it is the new league's target that the bars and the drain step
        // take.
        maxValue = league->leagueTarget[static_cast<std::size_t>(League::CurrentLeague())];
    }
    value = 0.0f;
    if (auto* bar = slider.Get()) bar->SetValue(0.0f);
    if (auto* bar = slidercopy.Get()) bar->SetValue(0.0f);
    Tint(menuSliserImg1, color, 0.5f);
    for (auto* bar : {slider.Get(), slidercopy.Get(), menuSlider.Get(), menuSlider1.Get()})
        if (bar) bar->SetMaxValue(maxValue);
    SliderSubtraction = maxValue / 100.0f;
    // The level bars are filled to the new maximum while the main bars are empty: they keep
    // showing a passed level until the swap drains them.
    for (auto* bar : {menuSlider.Get(), menuSlider1.Get()})
        if (bar) bar->SetValue(maxValue);
    if (auto* data = DataManager::Instance()) {
        ++data->PassLevel;
        GamePrefs::SetInt(RecorderKey::PassLevel, data->PassLevel);
        data->RaiseCountersChanged();  // the milestone chests re-test their targets
    } else {
        GamePrefs::SetInt(RecorderKey::PassLevel, GamePrefs::GetInt(RecorderKey::PassLevel) + 1);
    }
    // Raised before any swap, since SliderRemove reads it for the new colour and caption.
    GamePrefs::SetInt(RecorderKey::CurrentLevel, GamePrefs::GetInt(RecorderKey::CurrentLevel) + 1);
    AllScreenKill();
    destroyNumber = 0;
    // A league won back opens no reward pops, whose last window would swap the level bars:
    // the swap follows at once, so the full level bars do not stay on the screen.
    if (auto* league = League::Instance(); league && !league->lastPromotionWasFirst) SliderRemove();
}

void Progress::AllScreenKill() {
    if (!allScreenCD) return;
    // Lowered before anything is cleared, so a call made from within the clearing is turned away.
    allScreenCD = false;
    for (engine::GameObject* go : engine::Engine::Current()->FindGameObjectsWithTag("Brick")) {
        if (auto* brick = go->GetComponent<Brick>()) brick->AllDestroied();
        else if (auto* holiday = go->GetComponent<BrickGuoQing>()) holiday->AllDestroied();
        else engine::Engine::Current()->Destroy(go);
    }
    ClearBall();
    RotateFort();
    if (Alarm* alarm = Alarm::Instance()) alarm->StopAlarm();
    MultiHaptic::HapticHeavy();
    Invoke("ResetAllCD", 1.0f, [this] { allScreenCD = true; });
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("boomb");
}

void Progress::AllScreenKill(bool destroyTrigger) {
    // Tested here as well because the plain clear lowers the flag: a call during the cooldown must
    // not raise the count.
    if (!allScreenCD) return;
    AllScreenKill();
    ++destroyNumber;
}

void Progress::ClearBall() {
    engine::GameObject* holder = ballParent.Get();
    if (!holder) return;
    const auto balls = holder->GetTransform()->GetChildren();  // each give-back moves one away
    for (engine::Transform* t : balls) {
        engine::GameObject* go = t->GetGameObject();
        // Inactive children are skipped, as they are not in flight.
        if (!go->IsActiveSelf()) continue;
        if (auto* body = go->GetComponent<engine::Rigidbody>()) body->velocity = glm::vec3(0.0f);
        if (auto* ball = go->GetComponent<Ball3D>()) {
            if (engine::GameObject* trail = ball->speed.Get()) trail->SetActive(false);
            ball->SetTrailColor(Ball3D::kTrailColor);
        }
        Pool::Give(go);
    }
}

void Progress::RotateFort() {
    if (Battle::IsBattling()) return;
    TankController::ReaimFrontRow();
}

void Progress::Describe(nlohmann::json& out) const {
    out["value"] = value;
    out["maxValue"] = maxValue;
}

// Double 2 with a BossGold of 100 pays 2 * 1.2 * 100 = 240; without a challenge the amount is 0,
// but the pop still closes and the field is still cleared.
void Progress::GetGold(float Double) {
    const BossChallenge* challenge = BossChallenge::Instance();
    if (Gold* gold = Gold::Instance()) gold->GetGold(Double * kReChallengeFactor * (challenge ? challenge->BossGold : 0.0f));
    if (Menu3D* menu = Menu3D::Instance())
        if (engine::GameObject* marker = menu->tip.Get()) marker->SetActive(false);
    if (engine::GameObject* pop = suggestPop.Get()) pop->SetActive(false);
    AllScreenKill();
    destroyNumber = 0;
}

}  // namespace bulwark
