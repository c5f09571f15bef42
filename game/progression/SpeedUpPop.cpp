/*
 * Turns purchases, free presses, watched videos and check-in rewards into seconds on
 * `Timer::moneyTimeInt`, and draws that number as a text and two bars. The button handlers ask for
 * the cap first and then go through `ApplyGrant`, which extends a running boost or starts the
 * boost and its countdown together; `Day3CheckIn` sets the `Timer` itself. `displaying_` makes
 * `Update` redraw, and `closing_` guards the shrink on the way back. The opener must raise the pop
 * count before `InitSpeedUp`, because `OnBackBtn` ends by lowering it by one.
 */
#include "game/progression/SpeedUpPop.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/ShootShop3D.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/PSManager.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TipPop.h"
#include "game/progression/BoostGrant.h"
#include "game/progression/SelectBuffPop.h"
#include "game/progression/Timer.h"
#include "game/rewards/AchievementSystem.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideIndex.h"

#include <nlohmann/json.hpp>

#include <string>

namespace bulwark {

namespace {

void ClickSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

// The shop's flag decides whether a boost runs, not the seconds left on the `Timer`; without a
// shop the answer is no.
bool SpeedUpRuns() {
    const ShootShop3D* shop = ShootShop3D::Instance();
    return shop && shop->speedUp;
}

void SpeedUpEffect() {
    if (PSManager* ps = PSManager::Instance()) boost::PlayEffect(ps->SpeedUpAnima);
}

void Shrink(const engine::Handle<engine::GameObject>& part) {
    if (engine::GameObject* go = part.Get()) go->GetTransform()->SetLocalScale(glm::vec3(0.0f));
}

}  // namespace

SpeedUpPop* SpeedUpPop::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<SpeedUpPop>() : nullptr;
}

void SpeedUpPop::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    if (engine::GameObject* panel = child.Get()) panel->GetTransform()->SetLocalScale(glm::vec3(0.0f));
}

void SpeedUpPop::Start() { Invoke("RestoreCD", 0.5f, [this] { RestoreCD(); }); }

void SpeedUpPop::Update() {
    if (displaying_) CountDown();
}

void SpeedUpPop::OnDestroy() {
    if (engine::GameObject* panel = child.Get()) engine::Tweens::Kill(panel->GetTransform());
}

void SpeedUpPop::Describe(nlohmann::json& out) const {
    out["starPrice"] = starPrice;
    out["remaining"] = remaining ? remaining->text : std::string();
    out["closing"] = closing_;
}

int SpeedUpPop::GrantSeconds() { return boost::GrantSeconds(SelectBuffPop::kSpeedUpSeconds); }

// Without a `Timer` this is 0, so the cap checks and the bars act as if no time were left.
int SpeedUpPop::Remaining() {
    const Timer* timer = Timer::Instance();
    return timer ? timer->moneyTimeInt : 0;
}

void SpeedUpPop::InitSpeedUp() {
    // The end callback of an earlier shrink does nothing once this is false, so it cannot hide the
    // pop that is being opened.
    closing_ = false;
    GetGameObject()->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    CheckButton();
    Show();
    if (SpeedUpRuns()) {
        displaying_ = true;
        CountDown();
    } else {
        if (engine::Text* text = remaining.Get()) text->text = "00:00";
        boost::FillNow(fillImage, 0.0f);
        boost::FillNow(fillImage2, 0.0f);
    }
}

void SpeedUpPop::Show() {
    engine::GameObject* panel = child.Get();
    if (!panel) return;
    engine::Transform* t = panel->GetTransform();
    engine::Tweens::Kill(t);
    // The opening starts from 0 whatever scale a killed tween left behind.
    t->SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::DoScale(t, 0.9f, kSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true).OnComplete([] {
        GuideController* guide = GuideController::Instance();
        if (guide && guide->guideIndex == static_cast<int>(GuideIndex::DoubleAttack)) guide->NextStep();
    });
}

void SpeedUpPop::OnBackBtn() {
    ClickSound();
    // Comes ahead of the checks below, so the free button goes away even when the rest of the way
    // back is refused.
    if (engine::GameObject* free = freeBtn.Get()) free->SetActive(false);
    engine::GameObject* panel = child.Get();
    engine::GameObject* shown = root.Get();
    // Without a panel nothing is tweened, so nothing closes: the opener's count and pause stay.
    if (!panel || closing_ || !shown || !shown->IsActiveSelf()) return;
    closing_ = true;
    engine::Handle<SpeedUpPop> self(this);
    // The pop may be destroyed or reopened before the shrink ends, so the callback looks it up
    // again and goes on only while `closing_` still holds.
    auto closed = [self] {
        SpeedUpPop* pop = self.Get();
        if (!pop || !pop->closing_) return;
        pop->closing_ = false;
        engine::Time::SetTimeScale(1.0f);
        if (engine::GameObject* r = pop->root.Get()) {
            r->GetTransform()->SetLocalScale(glm::vec3(1.0f));
            r->SetActive(false);
        }
        Gold::ChangePopCount(-1);
    };
    engine::Transform* t = panel->GetTransform();
    engine::Tweens::Kill(t);
    engine::Tweens::DoScale(t, 0.0f, kSeconds).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(closed);
}

void SpeedUpPop::CheckButton() {
    if (ShopManager* shop = ShopManager::Instance()) starPrice = shop->GetStarPrice();
    if (engine::Text* text = starText.Get()) text->text = std::to_string(starPrice);
}

// `tweenFills` matters only when the boost starts here; on a running boost `AddCountDown` eases
// the bars in either case.
void SpeedUpPop::ApplyGrant(bool tweenFills) {
    if (SpeedUpRuns()) {
        AddCountDown();
        return;
    }
    if (ShootShop3D* shop = ShootShop3D::Instance()) shop->StartSpeedUp();
    StartCountDown();
    if (tweenFills) {
        // Read after `StartCountDown`, so that the bars head for the new countdown: 180 s left
        // gives 180 / 3600 = 0.05 of a bar.
        const float amount = static_cast<float>(Remaining()) / 3600.0f;
        boost::FillTo(fillImage, amount);
        boost::FillTo(fillImage2, amount);
    }
}

void SpeedUpPop::StartCountDown() {
    if (Timer* timer = Timer::Instance()) timer->StartCountDown(static_cast<float>(GrantSeconds()));
    displaying_ = true;
    CountDown();
}

// Works on the total, not on the increment: with 1000 s left and a grant of 180 s, the `Timer` is
// restarted with 1180 s and the bars ease to about 0.33. Without a `Timer` the grant has no
// effect.
void SpeedUpPop::AddCountDown() {
    Timer* timer = Timer::Instance();
    if (!timer) return;
    timer->moneyTimeInt += GrantSeconds();
    // The clamp comes before the restart below, so the `Timer` never receives more than the
    // maximum from here.
    if (timer->moneyTimeInt > boost::kMaxSeconds) {
        timer->moneyTimeInt = boost::kMaxSeconds;
        boost::MaximumTimeTip();
    }
    timer->StartCountDown(static_cast<float>(timer->moneyTimeInt));
    if (engine::Text* text = remaining.Get()) text->text = Timer::FormatTime(timer->moneyTimeInt);
    const float amount = static_cast<float>(timer->moneyTimeInt) / 3600.0f;
    boost::FillTo(fillImage, amount);
    boost::FillTo(fillImage2, amount);
}

// The cap and the balance are both checked before `UseDiamond`, so a refused press costs nothing.
// A refusal at the cap also comes before the click sound.
void SpeedUpPop::OnStarBtn() {
    starPrice = kDiamondPrice;
    if (boost::RefusedAtCap(Remaining(), GrantSeconds())) return;
    ClickSound();
    if (Diamond::ReadBalance() < kDiamondPrice) {
        TipPop::GenerateStarTip(1);
        return;
    }
    GamePrefs::SetInt(RecorderKey::SpeedUpGuide, 1);
    if (Diamond* diamond = Diamond::Instance()) diamond->UseDiamond(kDiamondPrice);
    ApplyGrant(true);
    CheckButton();
    SpeedUpEffect();
}

// The grant is applied before `OnBackBtn`, so the bars and the text already show the new time
// while the panel shrinks.
void SpeedUpPop::OnFreeBtn() {
    if (boost::RefusedAtCap(Remaining(), GrantSeconds())) return;
    ClickSound();
    ApplyGrant(true);
    CheckButton();
    SpeedUpEffect();
    OnBackBtn();
}

// Passes false to `ApplyGrant`: when this starts the boost, the bars jump to their value through
// `CountDown` and do not ease to it.
void SpeedUpPop::GetTime() {
    if (boost::RefusedAtCap(Remaining(), GrantSeconds())) return;
    ClickSound();
    ApplyGrant(false);
    SpeedUpEffect();
}

void SpeedUpPop::OnAdBtn() {
    // Asked before the video, so that nobody watches one for a grant that would be refused. It is
    // not asked again afterwards; if the time has grown meanwhile, the clamp in `AddCountDown`
    // holds the limit.
    if (boost::RefusedAtCap(Remaining(), GrantSeconds())) return;
    ClickSound();
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    // The answer may come after the pop is destroyed, so the callback keeps a handle and not
    // `this`.
    engine::Handle<SpeedUpPop> self(this);
    sdk->ShowADS(kVideoPlacement, [self](bool watched) {
        SpeedUpPop* pop = self.Get();
        if (!pop || !watched) return;  // the facade shows its own failure toast
        AchievementSystem::AddCurTaskNum(0, 1);
        pop->ApplyGrant(true);
        pop->CheckButton();
        pop->OnBackBtn();
        SpeedUpEffect();
        GamePrefs::SetInt(RecorderKey::SpeedUpGuide, 1);
    });
}

void SpeedUpPop::Day3CheckIn(float duble) {
    Timer* timer = Timer::Instance();
    // Leaves before `StartSpeedUp`, so the boost cannot begin without a countdown that would end
    // it.
    if (!timer) return;
    // The factor is applied before the cast drops the fraction: 180 s times 2 gives 360 s.
    const int h = static_cast<int>(static_cast<float>(GrantSeconds()) * duble);
    if (SpeedUpRuns()) {
        // The test is strict. With a reward of 360 s, 3300 s left still adds up to 3660 s, while
        // 3301 s left is set to `kMaxSeconds`.
        if (timer->moneyTimeInt > kCheckInCeilingFrom) {
            timer->StartCountDown(static_cast<float>(boost::kMaxSeconds));
            return;
        }
        timer->StartCountDown(static_cast<float>(h + timer->moneyTimeInt));
    } else {
        if (ShootShop3D* shop = ShootShop3D::Instance()) shop->StartSpeedUp();
        timer->StartCountDown(static_cast<float>(h));
        // Lets `Update` draw the countdown from the next frame on; unlike `StartCountDown`, this
        // path does not draw the text itself.
        displaying_ = true;
    }
    const float amount = static_cast<float>(timer->moneyTimeInt) / 3600.0f;
    boost::FillTo(fillImage, amount);
    boost::FillTo(fillImage2, amount);
    CheckButton();
}

void SpeedUpPop::Teach() {
    engine::GameObject* free = freeBtn.Get();
    if (!free) return;
    free->SetActive(true);
    GuideController* guide = GuideController::Instance();
    if (!guide) return;
    // The guide keeps the callback, and the button may be gone when it runs, hence the handle.
    // Without a guide the button simply stays shown.
    engine::Handle<engine::GameObject> button(free);
    guide->InstantiateBtnGuide(free, {0.0f, 0.0f}, true, {}, [button] {
        if (engine::GameObject* go = button.Get()) go->SetActive(false);
    });
}

void SpeedUpPop::Reset() {
    for (const auto* part : {&_back, &_adbtn, &_content, &_image, &_starbtn}) Shrink(*part);
}

// Only ever turns the display on. It neither starts the `Timer` nor changes the time left; a pop
// that is inactive at this moment gets its display from `InitSpeedUp` or a grant.
void SpeedUpPop::RestoreCD() {
    if (GetGameObject()->IsActiveInHierarchy()) displaying_ = true;
}

// Draws without counting: nothing here lowers the `Timer`'s value, so extra calls are harmless to
// the time left. With 1800 s left the bars stand at 0.5.
void SpeedUpPop::CountDown() {
    const int v = Remaining();
    if (engine::Text* text = remaining.Get()) text->text = Timer::FormatTime(v);
    // While the boost is off the fills fall to the last value once the countdown has ended.
    const float amount = static_cast<float>(v) / 3600.0f;
    boost::FillNow(fillImage, amount);
    boost::FillNow(fillImage2, amount);
}

}  // namespace bulwark
