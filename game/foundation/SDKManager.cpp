/*
 * Passes the game's ad, banner, account and log calls to the SDK bridge and follows each ad
 * request until it is answered. A request not settled at once for a VIP joins pending_, holds the
 * sound and goes to the bridge. The bridge's reply or the time-out in Update then leads to Answer,
 * which drops repeats, releases the sound and runs the callback. OnDestroy marks the open requests
 * as answered, so their callbacks do not run once the scene has gone.
 */
#include "game/foundation/SDKManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManagerImp.h"
#include "game/foundation/TipPop.h"
#include "sdkbridge/OrvControl.h"
#include "sdkbridge/OrvSDK.h"
#include "sdkbridge/User.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

SDKManager* SDKManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<SDKManager>() : nullptr;
}

void SDKManager::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    InitSDK();
}

void SDKManager::InitSDK() {
    if (isInit) return;
    // Set before the bridge starts, so a call that comes back into InitSDK during Init returns at
    // once.
    isInit = true;
    sdk::OrvSDK::Init(std::make_shared<SDKManagerImp>());
}

bool SDKManager::IsVip() { return GamePrefs::GetInt(RecorderKey::IsVIP) == 1; }

void SDKManager::ShowADS(int pos, AdCallback callback) {
    ++stats_.requests;
    // The VIP path answers inside the call: the request never joins pending_ and never holds the
    // sound, but it still counts as both a request and an answer.
    if (pos >= 1 && IsVip()) {
        ++stats_.vipSkips;
        ++stats_.answers;
        if (callback) callback(true);
        return;
    }
    // Shared by pending_ and the bridge's closure, so a late reply can still read `answered` after
    // the request has left the list.
    auto request = std::make_shared<Request>();
    request->id = nextRequestId_++;
    request->pos = pos;
    request->callback = std::move(callback);
    // Listing and holding must come before the bridge call. An answer given inside that call
    // removes the request and releases its hold; done afterwards, both would be left over with
    // nothing to clear them.
    pending_.push_back(request);
    HoldSound();
    // The bridge may answer inside this call (the editor, a refusal) or frames later. The
    // handle reads null once this facade is gone with its scene; the request then ends with
    // the features that asked.
    engine::Handle<SDKManager> self(this);
    sdk::OrvSDK::ShowAdAndVideo(pos, [self, request](bool ok, sdk::PushType, sdk::AdPlayResultCode, int) {
        if (SDKManager* manager = self.Get()) manager->Answer(request, ok, false);
        else request->answered = true;
    });
}

// Only the VIP branch counts here, because the other overload does its own counting. With
// `checkVip` false, placements from 1 up are still skipped for a VIP there.
void SDKManager::ShowADS(int pos, bool checkVip, AdCallback callback) {
    if (checkVip && IsVip()) {
        ++stats_.requests;
        ++stats_.vipSkips;
        ++stats_.answers;
        if (callback) callback(true);
        return;
    }
    ShowADS(pos, std::move(callback));
}

// The first answer wins. If the time-out answers false at 10 s and the bridge reports true at 12
// s, the second call only raises lateAnswers.
void SDKManager::Answer(const std::shared_ptr<Request>& request, bool ok, bool timedOut) {
    if (request->answered) {
        ++stats_.lateAnswers;
        engine::LogLine(engine::LogLevel::Debug) << "ads: dropped a late answer to placement " << request->pos;
        return;
    }
    // The request is closed, unlisted and its sound hold released before the callback runs, so a
    // callback that asks for another ad starts from a settled state.
    request->answered = true;
    pending_.erase(std::remove(pending_.begin(), pending_.end(), request), pending_.end());
    ++stats_.answers;
    if (timedOut) {
        ++stats_.timeouts;
        engine::LogLine(engine::LogLevel::Warning) << "ads: no answer for placement " << request->pos << " after "
                                                   << adAnswerTimeoutSeconds << " s; answering false";
    }
    ReleaseSound();
    if (!request->callback) return;  // interstitials: a failure shows nothing
    if (!ok) {
        ++stats_.failToasts;
        TipPop::GenerateTip(LanguageManager::Translate("PlayFaild"));
    }
    request->callback(ok);
}

// Holds are counted, and only the first pauses the sound. With two requests open the count is 2;
// the first answer makes it 1 and the sound stays paused, the second makes it 0 and resumes it.
void SDKManager::HoldSound() {
    if (soundHolds_++ == 0)
        if (auto* audio = AudioManager::Instance()) audio->PauseSound(true);
}

void SDKManager::ReleaseSound() {
    // Keeps the count from going below zero, where the next HoldSound would miss its test for 0
    // and not pause.
    if (soundHolds_ == 0) return;
    if (--soundHolds_ == 0)
        if (auto* audio = AudioManager::Instance()) audio->PauseSound(false);
}

void SDKManager::Update() {
    if (pending_.empty()) return;
    // An ad on screen is the player watching: no time-out runs meanwhile.
    if (sdk::OrvSDK::IsAdOnScreen()) return;
    // Unscaled time keeps the wait running while the game is paused or slowed.
    const double dt = engine::Time::UnscaledDeltaTime();
    auto waiting = pending_;  // answering edits the list
    for (auto& request : waiting) {
        request->waitedSeconds += dt;
        if (request->waitedSeconds >= adAnswerTimeoutSeconds) Answer(request, false, true);
    }
}

void SDKManager::OnDestroy() {
    // The features that asked go with the scene: their callbacks must not run any more.
    for (auto& request : pending_) request->answered = true;
    pending_.clear();
    // Answer releases nothing for the requests dropped above, so all their holds are cleared here
    // in one step; otherwise the sound would be left paused.
    if (soundHolds_ > 0) {
        soundHolds_ = 0;
        if (auto* audio = AudioManager::Instance()) audio->PauseSound(false);
    }
}

void SDKManager::ShowBanner() {
    engine::Log::Info("ShowBanner");
    engine::Handle<SDKManager> self(this);
    sdk::OrvSDK::ShowBanner(100, false, [self](bool shown) {
        // Inside the editor no banner ever comes, so the layout would never make room for
        // one; count it as shown there.
        if (sdk::OrvControl::IsEditor()) shown = true;
        // Only the signal needs the facade; the log line is written even when it has gone.
        SDKManager* manager = self.Get();
        if (shown && manager) manager->showBannerCall_.Emit();
        engine::Log::Info(std::string("showBanner   ") + (shown ? "True" : "False"));
    });
}

void SDKManager::GetCDKey(const std::string& code, sdk::CDKeyCallback callback) {
    // If the bridge has no user object nothing happens, and the callback is not run either.
    if (sdk::User* user = sdk::OrvSDK::user()) user->getCDKey(code, std::move(callback));
}

std::string SDKManager::GetUserName() {
    sdk::User* user = sdk::OrvSDK::user();
    return user ? user->getUid() : "";
}

void SDKManager::ShowMail() {
    if (sdk::User* user = sdk::OrvSDK::user()) user->showMailDialog();
}

int SDKManager::GetMailNum() {
    sdk::User* user = sdk::OrvSDK::user();
    return user ? user->getNeverReadMailNum() : 0;
}

void SDKManager::SendGameOverLog(bool isSuccess, int reliveCount) { sdk::OrvSDK::SendGameOverLog(isSuccess, reliveCount, 0, 0, 0, 0); }

void SDKManager::SendGamePageLog(const std::string& from, const std::string& next) { sdk::OrvSDK::SendPageLog(true, from, next, ""); }

void SDKManager::ConsumLog(bool isBuyItem, int costCount, int coinOrDiamondId, int itemIdFor, int consumePath) {
    sdk::OrvSDK::SendConsumeLog(isBuyItem, costCount, coinOrDiamondId, itemIdFor, consumePath);
}

std::string SDKManager::GetSeverString(const std::string& key, const std::string& def) { return sdk::OrvSDK::GetServerParamS(key, def); }

void SDKManager::ExitGame() {
    sdk::OrvSDK::ExitGame();
    // The editor's user services do nothing on quit; the desktop still has to close.
    if (sdk::OrvControl::IsEditor()) engine::Engine::Current()->Get<engine::Application>().quitRequested = true;
}

void SDKManager::Describe(nlohmann::json& out) const {
    // While the facade lives, requests equals answers plus pending: 5 requests with 1 VIP skip, 3
    // bridge answers and 1 still open give 4 answers and 1 pending.
    out["ads"] = {{"requests", stats_.requests},       {"answers", stats_.answers},         {"pending", pending_.size()},
                  {"vipSkips", stats_.vipSkips},       {"timeouts", stats_.timeouts},       {"lateAnswers", stats_.lateAnswers},
                  {"failToasts", stats_.failToasts}};
}

}  // namespace bulwark
