/*
 * Moves the player through the 46 leagues and shows the matching rank badge in two places. The
 * league stored in GamePrefs is the lasting value; `curLeague` holds the result of the last change
 * and is what the badge animation shows. A change is held within the range, stored, and then shown
 * on the info page, while the badge in the progress room either flies in or waits for the reward
 * pop. Awake has to run first, because it registers the badge templates and fills the paths and
 * targets the other methods use. A badge slot that has not been built yet is skipped.
 */
#include "game/progression/League.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/board/ShopManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/Progress.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/MainLayout.h"
#include "game/foundation/UIText.h"
#include "game/progression/LeagueBadges.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

League* League::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<League>() : nullptr;
}

void League::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    RegisterLeagueBadges(engine::Engine::Current()->GetTemplates());
    // Both the registration and this table take their paths from BadgeTemplate, so `leagues[i]`
    // names the template registered for league i.
    for (int i = 0; i < kLeagueCount; ++i) leagues[static_cast<std::size_t>(i)] = BadgeTemplate(i);
    InitLeagueTarget(kLeagueCount - 1);  // read by the enemies' health before the start
}

// Progress is initialised last, once the targets, the names and both displays are in place.
// Without a Progress instance the displays still appear.
void League::Start() {
    InitLeagueTarget(kLeagueCount - 1);
    InitfortChineseName();
    UpdateUI();
    UpdateMainLeague();
    if (auto* progress = Progress::Instance()) progress->Init();
}

// Fills entries 0 to `leagueNumber`, capped at the last index; a negative number fills none. A
// base price of 100 gives a target of 300.
void League::InitLeagueTarget(int leagueNumber) {
    const int last = std::min(leagueNumber, kLeagueCount - 1);
    for (int i = 0; i <= last; ++i) leagueTarget[static_cast<std::size_t>(i)] = 3.0f * ShopManager::BasePrice(i);
}

// Maps each rank name to itself, as the names double as language keys. A different value here
// would change the shown name but not the template path.
void League::InitfortChineseName() {
    fortChineseName.clear();
    for (const std::string& name : RankNames()) fortChineseName[name] = name;
}

// Falls back to the rank name when the table has no entry, as before Start has filled it. RankName
// clamps, so a league out of range gives the first or last rank.
std::string League::DisplayedName(int league) const {
    const std::string& name = RankName(league);
    auto it = fortChineseName.find(name);
    return it != fortChineseName.end() ? it->second : name;
}

namespace {
using engine::GameObject;

void ClearChildren(engine::Transform* parent) {
    if (!parent) return;
    const auto children = parent->GetChildren();
    for (engine::Transform* child : children) engine::Engine::Current()->Destroy(child->GetGameObject());
}

// Returns null when the parent is missing or the template gives no object, so callers that go on
// to use the badge must check.
GameObject* PlaceBadge(const std::string& path, engine::Transform* parent, float scale, glm::vec3 at = glm::vec3(0.0f)) {
    if (!parent) return nullptr;
    GameObject* badge = engine::Engine::Current()->GetTemplates().Instantiate(path, parent);
    if (!badge) return nullptr;
    if (auto* rect = badge->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition3D(at);
    badge->GetTransform()->SetLocalScale(glm::vec3(scale));
    return badge;
}

void ShowName(const engine::Handle<UIText>& text, const std::string& key) {
    if (UIText* t = text.Get()) t->SetKey(key);
}

// Turns an empty slot handle into a null transform, which ClearChildren and PlaceBadge both
// accept.
engine::Transform* T(const engine::Handle<engine::RectTransform>& h) {
    engine::RectTransform* rect = h.Get();
    return rect ? rect->GetTransform() : nullptr;
}
}  // namespace

// Reads the stored league, not `curLeague`, which is still 0 at the start even when the stored
// league is higher.
void League::UpdateUI() {
    const int league = CurrentLeague();
    ClearChildren(T(leagueParent));
    PlaceBadge(leagues[static_cast<std::size_t>(league)], T(leagueParent), kSlotScale);
    ShowName(leagueName, DisplayedName(league));
}

// Reads the league back from GamePrefs, so callers must store a new league before they call this.
void League::UpdateMainLeague() {
    const int league = CurrentLeague();
    ClearChildren(T(mainParent));
    PlaceBadge(leagues[static_cast<std::size_t>(league)], T(mainParent), kSlotScale);
    ShowName(mainName, DisplayedName(league));
}

void League::LeagueAnima() { Animate(curLeague); }

// Runs in two stages: the badge grows at `newLeague`, then moves into the slot, where the old
// badge is removed and the name changes. The stored league is not touched here.
void League::Animate(int league) {
    league = std::clamp(league, 0, kLeagueCount - 1);
    GameObject* badge = PlaceBadge(leagues[static_cast<std::size_t>(league)], T(newLeague), 0.0f, {0.0f, 0.0f, -25.0f});
    if (!badge) {
        // With no badge to animate the signal is raised at once, so a listener is not left
        // waiting.
        AnimaFinish.Emit();
        return;
    }
    // The tweens end later, when the league object or the badge may be gone, so the callbacks hold
    // handles and look them up again.
    engine::Handle<League> self(this);
    engine::Handle<GameObject> held(badge);
    // Starts from the zero scale given by PlaceBadge and overshoots slightly before settling.
    // SetUpdate(true) keeps it running while the reward pop holds the time scale at 0.
    engine::Tweens::DoScale(badge->GetTransform(), 1.0f, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(0.2f)
        .SetUpdate(true)
        .OnComplete([self, held, league] {
            League* me = self.Get();
            GameObject* go = held.Get();
            if (!me || !go) return;
            engine::Transform* slot = T(me->leagueParent);
            if (!slot) return;
            engine::Handle<GameObject> old;
            for (engine::Transform* child : slot->GetChildren())
                if (child->GetGameObject() != go) {
                    old = child->GetGameObject();
                    break;
                }
            // Into the slot, keeping its place on the screen, then home in a second.
            glm::vec2 from{0.0f};
            // Both points hang from the same corner of the same room, so the difference of their
            // positions is the badge's offset from the slot. With `newLeague` at (300, -200) and
            // the slot at (100, -50), the flight starts at (200, -150).
            if (auto* a = me->newLeague.Get())
                if (auto* b = me->leagueParent.Get()) from = a->GetAnchoredPosition() - b->GetAnchoredPosition();
            go->GetTransform()->SetParent(slot, false);
            // The slot's first child counts as its badge, so the new one takes that place now
            // while the old one stays until the landing.
            go->GetTransform()->SetAsFirstSibling();
            auto* rect = go->GetComponent<engine::RectTransform>();
            if (rect) rect->SetAnchoredPosition(from);
            engine::Handle<engine::RectTransform> moved(rect);
            // The offset shrinks as t goes from 0 to 1: (200, -150) becomes (100, -75) at t = 0.5.
            // InBack dips below 0 first, so the badge backs away a little before it flies home.
            engine::Tweens::DoFloat([] { return 0.0f; },
                                    [moved, from](float t) {
                                        if (auto* r = moved.Get()) r->SetAnchoredPosition(from * (1.0f - t));
                                    },
                                    1.0f, 1.0f)
                .SetEase(engine::Ease::InBack)
                .SetDelay(0.5f)
                .SetUpdate(true)
                .SetTarget(go);
            // Shares the flight's delay, length and ease, so both end together, about 2.2 s after
            // Animate began (0.2 + 0.5 + 0.5 + 1.0).
            engine::Tweens::DoScale(go->GetTransform(), kSlotScale, 1.0f)
                .SetEase(engine::Ease::InBack)
                .SetDelay(0.5f)
                .SetUpdate(true)
                .OnComplete([self, old, league, moved] {
                    if (GameObject* gone = old.Get()) engine::Engine::Current()->Destroy(gone);
                    // Sets the exact home position here, so the result does not depend on which of
                    // the two tweens finishes first.
                    if (auto* r = moved.Get()) r->SetAnchoredPosition({0.0f, 0.0f});
                    League* me = self.Get();
                    if (!me) return;
                    ShowName(me->leagueName, me->DisplayedName(league));
                    me->AnimaFinish.Emit();
                });
        });
}

// The layout gives places in screen reference coordinates, while the new objects hang from the
// room's top left corner. `place` takes each rectangle's centre and subtracts that corner: centre
// (120, 60) with corner (20, 90) gives (100, -30).
void League::SetBadgeSlots(engine::RectTransform& room) {
    const glm::vec4 roomRect = MainLayout::kProgressRoom.ReferenceRect();
    const glm::vec2 corner{roomRect.x, roomRect.w};
    auto place = [&](const UiPlace& where) -> engine::RectTransform& {
        auto& rt = engine::RectTransform::Create(std::string(where.name), room);
        rt.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        const glm::vec4 r = where.ReferenceRect();
        rt.SetSizeDelta(where.size);
        rt.SetAnchoredPosition(glm::vec2(0.5f * (r.x + r.z), 0.5f * (r.y + r.w)) - corner);
        return rt;
    };
    constexpr UiPlace kSlot{"leagueParent", MainLayout::kLeagueBadge.anchor, MainLayout::kLeagueBadge.pivot,
                            MainLayout::kLeagueBadge.position, {kBadgeSize, kBadgeSize}};
    constexpr UiPlace kName{"leagueName", MainLayout::kLeagueName.anchor, MainLayout::kLeagueName.pivot,
                            MainLayout::kLeagueName.position, MainLayout::kLeagueName.size};
    // A new badge first shows in the middle of the screen.
    constexpr UiPlace kNew{"newLeague", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 80.0f}, {kBadgeSize, kBadgeSize}};
    leagueParent = &place(kSlot);
    engine::RectTransform& name = place(kName);
    engine::Text& text = kit::AddText(name, "", 18, {1.0f, 0.95f, 0.8f, 1.0f});
    text.outline = true;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 12;
    text.resizeTextMaxSize = text.fontSize;
    leagueName = name.GetGameObject()->AddComponent<UIText>();
    newLeague = &place(kNew);
}

void League::SetMainSlots(engine::RectTransform& page, glm::vec2 at) {
    auto& slot = engine::RectTransform::Create("mainParent", page);
    slot.SetSizeDelta({kBadgeSize, kBadgeSize});
    slot.SetAnchoredPosition(at);
    mainParent = &slot;
    auto& name = engine::RectTransform::Create("mainName", page);
    name.SetSizeDelta({140.0f, 30.0f});
    // A badge of 40 at scale 1.6 is 64 high and reaches 32 below its centre. The name, 30 high and
    // centred 52 below, starts at 37, which leaves a gap of 5.
    name.SetAnchoredPosition(at + glm::vec2(0.0f, -52.0f));
    engine::Text& text = kit::AddText(name, "", 22, {1.0f, 1.0f, 1.0f, 1.0f});
    text.outline = true;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 12;
    text.resizeTextMaxSize = text.fontSize;
    mainName = name.GetGameObject()->AddComponent<UIText>();
}

int League::CurrentLeague() { return std::clamp(GamePrefs::GetInt(RecorderKey::league), 0, kLeagueCount - 1); }

void League::LeagueUp() {
    const int stored = GamePrefs::GetInt(RecorderKey::league);
    if (stored >= kLeagueCount - 1) {
        // Nothing lies beyond the top league: no target, no badge, no enemy health row.
        engine::LogLine(engine::LogLevel::Warning) << "league " << stored << " is the top; no promotion";
        curLeague = kLeagueCount - 1;
        lastPromotionWasFirst = false;
        return;
    }
    const int league = stored + 1;
    curLeague = league;
    GamePrefs::SetInt(RecorderKey::league, league);
    // Compared before `maxLeague` is raised. Going from 6 to 7 with a best of 7 is not a first
    // promotion; going on to 8 is.
    lastPromotionWasFirst = GamePrefs::GetInt(RecorderKey::maxLeague) < league;
    if (lastPromotionWasFirst) {
        GamePrefs::SetInt(RecorderKey::maxLeague, league);
        auto* challenge = BossChallenge::Instance();
        // While a boss challenge has its slider above 0, a first promotion starts neither the
        // delayed pop nor the badge animation here.
        if (!challenge || challenge->slider <= 0.0f) StartRoutine(DODelay(DEADLENGTH), "DODelay");
    } else {
        LeagueAnima();  // a league won back after a downgrade: the badge alone
    }
    UpdateMainLeague();
}

void League::LeagueDown() {
    const int stored = GamePrefs::GetInt(RecorderKey::league);
    if (stored <= 0) {
        engine::LogLine(engine::LogLevel::Warning) << "league " << stored << " is the floor; no downgrade";
        return;
    }
    // `maxLeague` keeps its value, which is how LeagueUp later knows that the league is being won
    // back.
    curLeague = stored - 1;
    GamePrefs::SetInt(RecorderKey::league, curLeague);
    LeagueAnima();
    UpdateMainLeague();
}

void League::SetLeague(int curLeagueset) {
    curLeague = std::clamp(curLeagueset, 0, kLeagueCount - 1);
    GamePrefs::SetInt(RecorderKey::league, curLeague);
    Animate(curLeague);
    UpdateMainLeague();
}

// `curLeague` is read after the wait, so if the league changes meanwhile, the badge shown is the
// newer one.
engine::Routine League::DODelay(float delay) {
    co_await engine::WaitSeconds{delay};
    auto& templates = engine::Engine::Current()->GetTemplates();
    engine::GameObject* canvas = engine::Engine::Current()->Find("Canvas");
    // The reward pop pauses the game while it is open; without one the game goes on.
    if (canvas && templates.Has(BossChallengePop)) {
        templates.Instantiate(BossChallengePop, canvas->GetTransform());
        engine::Time::SetTimeScale(0.0f);
    } else {
        // No reward chain to end with the badge and the swap: both follow now.
        LeagueAnima();
        // Comes after the animation has started and does not wait for `AnimaFinish`.
        if (auto* progress = Progress::Instance()) progress->SliderRemove();
    }
}

// Writes the stored league beside `curLeague`, since the two can differ until the first change of
// a session.
void League::Describe(nlohmann::json& out) const {
    out["league"] = {{"league", CurrentLeague()}, {"curLeague", curLeague}, {"DEADLENGTH", DEADLENGTH},
                     {"lastPromotionWasFirst", lastPromotionWasFirst}, {"rank", RankName(CurrentLeague())}};
}

}  // namespace bulwark
