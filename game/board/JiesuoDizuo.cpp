/*
 * Runs the sale of the two lockable bases, with the saved UnlockingBase count as its state: 2
 * means both are locked, 1 only the second, 0 neither. Init creates the count if it is absent and
 * shows the bases to match. OpenPop remembers the pressed button and stops time; OnBackBtn closes
 * the pop, while OnAdBtn leads through a watched video to Unlock, which lowers the count, opens
 * the next base and retires buttons that are used up.
 */
#include "game/board/JiesuoDizuo.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/board/BoardLayout.h"
#include "game/board/FortTemplateData.h"
#include "game/board/Plantform3D.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TipPop.h"
#include "game/tutorial/GuideController.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

void ClickSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

// A button with nothing left to do loses its actions and its picture, so no "+" on the
// board is one that does nothing (the button itself stays where the panel put it).
void Retire(engine::Button* btn) {
    if (!btn) return;
    btn->onClick.RemoveAllListeners();
    if (auto* picture = btn->GetGameObject()->GetComponent<engine::Image>()) picture->SetEnabled(false);
}

bool SavedFortOn(int slot) {
    const int level = GamePrefs::GetInt(Plantform3D::SlotKey(slot));
    // A stored level outside the valid range counts as an empty slot.
    return level >= 1 && level <= kFortLevelCount;
}

}  // namespace

JiesuoDizuo* JiesuoDizuo::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<JiesuoDizuo>() : nullptr;
}

void JiesuoDizuo::Awake() { Init(); }

int JiesuoDizuo::SeedFromSavedForts() {
    // Bases open in order (slot 13, then 14): a fort on a base opens it and every base before it.
    int locked = kLockedAtStart;
    // The loop goes upwards, so the last base with a fort decides. With two bases, a fort on the
    // second gives 0 even if the first is empty, and a fort on the first alone gives 1.
    for (int base = 0; base < kLockedAtStart; ++base)
        if (SavedFortOn(BoardLayout::kFirstLockableBase + base)) locked = kLockedAtStart - base - 1;
    return locked;
}

void JiesuoDizuo::Init() {
    // Seeding happens only while no count is stored; later starts keep the saved progress.
    if (!GamePrefs::HasKey(RecorderKey::UnlockingBase)) {
        const int seeded = SeedFromSavedForts();
        if (seeded < kLockedAtStart)
            engine::LogLine() << "locked bases: " << (kLockedAtStart - seeded)
                              << " already hold forts from an earlier save and start open";
        GamePrefs::SetInt(RecorderKey::UnlockingBase, seeded);
    }
    engine::Engine::Current()->RegisterInstance(this);
    const int n = GamePrefs::GetInt(RecorderKey::UnlockingBase);
    ShowBase(1, n == 2);
    // The second base stays locked after the first opens. Any count other than 1 or 2 shows both
    // as open.
    ShowBase(2, n == 1 || n == 2);
    engine::LogLine() << "UnlockingBase " << n;
}

void JiesuoDizuo::ShowBase(int base, bool locked) {
    const bool first = base == 1;
    // Tag, pictures and effect change together, so what the base looks like agrees with how its
    // slot is tagged.
    if (engine::GameObject* slot = (first ? tag1 : tag2).Get()) slot->SetTag(locked ? "lockPlantform" : "plantform");
    SetShown((first ? dizuo1 : dizuo2).Get(), locked);
    SetShown((first ? DizuoTexiao1 : DizuoTexiao2).Get(), locked);
    SetShown((first ? BlueBG1 : BlueBG2).Get(), locked);
}

void JiesuoDizuo::OpenPop(engine::Button* btn) {
    auto* guide = GuideController::Instance();
    if (guide && guide->IsGuideRunning()) return;
    // With both bases open a button still live from before the last unlock has nothing to sell.
    if (GamePrefs::GetInt(RecorderKey::UnlockingBase) <= 0) {
        SetBtn(btn);
        return;
    }
    // Kept so that Unlock can retire the button that led to the sale.
    button = btn;
    SetShown(JiesuoPop.Get(), true);
    // Time stays stopped until OnBackBtn or Unlock sets the scale back to 1.
    engine::Time::SetTimeScale(0.0f);
}

void JiesuoDizuo::SetBtn(engine::Button* btn) {
    button = btn;
    Retire(btn);
}

void JiesuoDizuo::OnBackBtn() {
    ClickSound();
    SetShown(JiesuoPop.Get(), false);
    engine::Time::SetTimeScale(1.0f);
}

void JiesuoDizuo::OnAdBtn() {
    ClickSound();
    SDKManager* sdk = SDKManager::Instance();
    // While a video is pending further taps are dropped, so one video cannot be requested twice
    // and open both bases.
    if (!sdk || videoPending_) return;
    videoPending_ = true;
    engine::Handle<JiesuoDizuo> self(this);
    sdk->ShowADS(kUnlockPlacement, [self](bool watched) {
        JiesuoDizuo* keeper = self.Get();
        if (!keeper) return;
        // Cleared before the result is looked at, so another try is possible after an unwatched
        // video. In that case the pop stays open and time stays stopped.
        keeper->videoPending_ = false;
        if (!watched) {
            TipPop::GenerateStarTip(2);
            return;
        }
        keeper->Unlock();
    });
}

void JiesuoDizuo::Unlock() {
    ClickSound();
    // The pop closes and time resumes before the count is tested, so the early return cannot leave
    // the game stopped.
    SetShown(JiesuoPop.Get(), false);
    engine::Time::SetTimeScale(1.0f);
    int n = GamePrefs::GetInt(RecorderKey::UnlockingBase);
    if (n <= 0) return;  // nothing left to open (the pop does not open then)
    // The lowered count picks the base: 2 becomes 1 and opens the first, 1 becomes 0 and opens the
    // second.
    GamePrefs::SetInt(RecorderKey::UnlockingBase, --n);
    const int base = n == 1 ? 1 : 2;
    ShowBase(base, false);
    SetShown((base == 1 ? JiesuoGuangquan1 : JiesuoGuangquan2).Get(), true);
    Retire(button.Get());
    // The last unlock leaves no button with anything to do.
    if (n == 0)
        for (const auto& watched : buttons_)
            Retire(watched.Get());
}

void JiesuoDizuo::Watch(engine::Button* btn) {
    // Unlock goes through this list after the last base opens, to retire buttons other than the
    // pressed one.
    if (btn) buttons_.emplace_back(btn);
}

void JiesuoDizuo::Describe(nlohmann::json& out) const {
    out["UnlockingBase"] = GamePrefs::GetInt(RecorderKey::UnlockingBase);
    const engine::GameObject* pop = JiesuoPop.Get();
    out["popOpen"] = pop && pop->IsActiveSelf();
    const engine::GameObject* a = tag1.Get();
    const engine::GameObject* b = tag2.Get();
    // A base whose object is gone reports an empty tag.
    out["tags"] = {a ? a->GetTag() : "", b ? b->GetTag() : ""};
}

}  // namespace bulwark
