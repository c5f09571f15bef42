/*
 * Turns a reported reward moment into the effects that mark it. Play finds the scene's instance
 * and gives the matching table row to Show, which restarts the banner, lights the glow or starts
 * the rain, skipping an effect whose object is gone. Update puts the glow out when its time is up,
 * while the rain is ended by a timed Invoke.
 */
#include "game/foundation/RewardShows.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/foundation/GoldDown.h"
#include "game/foundation/UIText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace bulwark {

namespace {

// The coin rain falls this long over a triple claim, then stops (its coins fall on).
constexpr float kTripleRainSeconds = 1.5f;

// Play looks moments up here, so a new moment shows nothing until it has a row.
constexpr std::array<RewardShowRow, 3> kRows{{
    {RewardMoment::SunflowerFiveFold, "SunflowerFiveFold", true, 0.0f},
    {RewardMoment::GoldFiveFold, "GoldFiveFold", true, 0.0f},
    {RewardMoment::TripleClaim, nullptr, false, kTripleRainSeconds},
}};

}  // namespace

RewardShows* RewardShows::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<RewardShows>() : nullptr;
}

std::span<const RewardShowRow> RewardShows::Rows() { return kRows; }

void RewardShows::Play(RewardMoment moment, float seconds) {
    RewardShows* shows = Instance();
    if (!shows) return;
    for (const RewardShowRow& row : kRows)
        if (row.moment == moment) shows->Show(row, seconds);
}

void RewardShows::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void RewardShows::Show(const RewardShowRow& row, float seconds) {
    ++shown_;
    if (row.bannerKey)
        if (engine::GameObject* b = banner.Get()) {
            // The banner is normally inactive at this point, so the search has to include inactive
            // children.
            if (auto* text = b->GetComponentInChildren<UIText>(true)) text->SetKey(row.bannerKey);
            // A banner still flying starts again from its entry point.
            b->SetActive(false);
            b->SetActive(true);
        }
    if (row.glow)
        if (engine::GameObject* g = glow.Get()) {
            // A shorter moment cannot cut a longer one: with the glow due out at 130, a 10 s
            // moment at time 100 leaves 130, and a 40 s one moves it to 140.
            glowUntil_ = std::max(glowUntil_, engine::Time::GameTime() + static_cast<double>(seconds));
            g->SetActive(true);
        }
    if (row.rainSeconds > 0.0f)
        if (engine::GameObject* r = rain.Get()) {
            auto* goldDown = r->GetComponent<GoldDown>();
            // A "Close" still pending from an earlier rain could otherwise end the one started
            // here.
            if (goldDown) goldDown->CancelInvoke("Close");
            r->SetActive(false);
            r->SetActive(true);
            engine::Handle<GoldDown> down(goldDown);
            // Replaces the timer of an earlier rain: a second claim 1 s after the first gets its
            // full 1.5 s, not the 0.5 s left over.
            CancelInvoke("rain");
            Invoke("rain", row.rainSeconds, [down] {
                if (GoldDown* d = down.Get()) d->CloseGoldDown();
            });
        }
}

void RewardShows::Update() {
    engine::GameObject* g = glow.Get();
    if (g && g->IsActiveSelf() && engine::Time::GameTime() >= glowUntil_) g->SetActive(false);
}

void RewardShows::Describe(nlohmann::json& out) const {
    const engine::GameObject* g = glow.Get();
    out["rewardShows"] = {{"shown", shown_}, {"glow", g && g->IsActiveSelf()}, {"glowUntil", glowUntil_}};
}

}  // namespace bulwark
