/*
 * Offers a second fight against a boss in exchange for a video, with two buttons that both end the
 * offer. Build puts the component on the panel itself, so destroying its object removes the whole
 * panel. Time stops in Start and runs again on a decline or after a watched video. Whichever
 * ending comes first sets a flag that shuts out the other.
 */
#include "game/progression/BossRankPop.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/AssemblyKit.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/SDKManager.h"
#include "game/progression/BossChallenge.h"
#include "game/rewards/AchievementSystem.h"

namespace bulwark {

namespace {
// A function-local static holds the pointer, and returning it by reference lets Awake and
// OnDestroy assign through the same accessor.
BossRankPop*& Current() {
    static BossRankPop* current = nullptr;
    return current;
}

void ScaleIn(engine::GameObject* go, float delay) {
    if (!go) return;
    engine::Transform* t = go->GetTransform();
    t->SetLocalScale(glm::vec3(0.0f));
    // The tween ignores the stopped game time. With a length of 0.2 s, the delays of 0.5 and 0.6
    // bring the buttons to full size after about 0.7 and 0.8 s.
    engine::Tweens::DoScale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutBack).SetUpdate(true).SetDelay(delay);
}
}  // namespace

BossRankPop* BossRankPop::Instance() { return Current(); }

void BossRankPop::Awake() { Current() = this; }

void BossRankPop::OnDestroy() {
    // The check keeps an older offer's teardown from clearing a newer one that has already
    // registered.
    if (Current() == this) Current() = nullptr;
}

void BossRankPop::Start() {
    ScaleIn(claimTrans.Get(), 0.5f);
    ScaleIn(adTrans.Get(), 0.6f);
    engine::Time::SetTimeScale(0.0f);
}

void BossRankPop::OnClaimBtn() {
    if (gone_) return;
    gone_ = true;
    engine::Engine::Current()->Destroy(GetGameObject());
    engine::Time::SetTimeScale(1.0f);
}

// Asks for the video and leaves the outcome to the callback. A decline stays possible while the
// answer is pending; it sets gone_, and a late answer then changes nothing.
void BossRankPop::OnAdPressed() {
    if (gone_ || videoPending_) return;
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    // Set before the request, since a callback that ran inside ShowADS would otherwise have its
    // reset overwritten and the button would stay blocked.
    videoPending_ = true;
    engine::Handle<BossRankPop> self(this);
    sdk->ShowADS(kVideoPlacement, [self](bool watched) {
        BossRankPop* pop = self.Get();
        if (!pop || pop->gone_) return;
        // Reset before the result is looked at, so an unwatched video can be asked for again.
        pop->videoPending_ = false;
        if (!watched) return;  // the offer stays; the facade has told the player
        pop->gone_ = true;
        AchievementSystem::AddCurTaskNum(0, 1);
        if (BossChallenge* challenge = BossChallenge::Instance()) challenge->OnReChallengeBtnPressed();
        engine::Engine::Current()->Destroy(pop->GetGameObject());
        engine::Time::SetTimeScale(1.0f);
    });
}

BossRankPop& BossRankPop::Build(engine::RectTransform& panel) {
    auto* pop = panel.GetGameObject()->AddComponent<BossRankPop>();
    engine::Handle<BossRankPop> self(pop);
    engine::RectTransform& decline = kit::FaceButton(panel, "claimBtn", "btnGray", nullptr, "ReChallengeNo", {240.0f, 96.0f},
                                                     {-140.0f, -200.0f}, *pop, [self] {
                                                         if (BossRankPop* p = self.Get()) p->OnClaimBtn();
                                                     });
    engine::RectTransform& video = kit::FaceButton(panel, "adBtn", "btnYellow", "video", "ReChallengeYes", {240.0f, 96.0f},
                                                   {140.0f, -200.0f}, *pop, [self] {
                                                       if (BossRankPop* p = self.Get()) p->OnAdPressed();
                                                   });
    // Start scales in whatever these handles point to, so they have to be filled before it runs;
    // an empty handle is skipped.
    pop->claimTrans = decline.GetGameObject();
    pop->adTrans = video.GetGameObject();
    return *pop;
}

}  // namespace bulwark
