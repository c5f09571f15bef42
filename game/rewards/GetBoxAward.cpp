/*
 * Runs the chest draw as a small state machine advanced by Update. GetAward takes a milestone and
 * sets both CanStart and canShow; Step moves the highlight until the drawn number of steps is used
 * up and clears CanStart. With canShow still set, Update waits a little longer and calls Reveal,
 * which plays the chest model's opening and then has the chest give its reward. While either flag
 * is set, a new claim and the back button are ignored.
 */
#include "game/rewards/GetBoxAward.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BuyBtnAudio.h"
#include "game/foundation/Menu3D.h"
#include "game/foundation/MenuForPs.h"
#include "game/foundation/ModalPop.h"
#include "game/rewards/Boxaward.h"
#include "game/rewards/BoxawardItem.h"
#include "game/rewards/BoxawardSystem.h"
#include "game/rewards/ChooseBox.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace bulwark {

namespace {

void Sound(BuyBtnSound s) {
    if (BuyBtnAudio* audio = BuyBtnAudio::Instance()) audio->PlaySound(s);
}

void SetShown(const engine::Handle<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

}  // namespace

GetBoxAward* GetBoxAward::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<GetBoxAward>() : nullptr;
}

void GetBoxAward::Awake() { engine::Engine::Current()->RegisterInstance(this); }

int GetBoxAward::SlotCount() const { return static_cast<int>(std::min(bg.size(), boxawardItems.size())); }

// Leaves index alone, so reopening the page keeps the slot from which the next draw starts.
void GetBoxAward::ResetRun() {
    startTime = 0.0f;
    CanStart = false;
    totalCount = 0;
    time = 0.0f;
    count = 0;
    nowCount = 0;
    delayTime = 0.0f;
    last = 0;
    showTime = 0.0f;
    canShow = false;
    transOpen = 0.4f;
}

void GetBoxAward::OnEnable() {
    ResetRun();
    for (const auto& frame : bg) SetShown(frame, false);
    ClickRefresh();
}

int GetBoxAward::GetLess() const { return BoxawardSystem::CanGetCount(); }

void GetBoxAward::ClickRefresh() {
    const int n = GetLess();
    if (engine::Button* b = getBtn.Get()) b->SetInteractable(n > 0);
    if (engine::Text* t = Count.Get()) t->text = std::to_string(n);
}

void GetBoxAward::GetAward() {
    if (CanStart || canShow || SlotCount() == 0) return;
    // Only a claimable milestone opens a chest.
    if (BoxawardSystem::TakeFirstCanGet() < 0) {
        ClickRefresh();
        return;
    }
    for (engine::Button* b : {back.Get(), Setting.Get()})
        if (b) b->SetInteractable(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    canShow = true;
    // The upper bound is excluded, so a draw has 48 to 55 steps. With eight slots those counts
    // cover each remainder once, so each slot can be the stop: from slot 0, 48 steps end on slot
    // 7.
    totalCount = engine::Engine::Current()->GetRandom().Range(48, 56);
    CanStart = true;
    ClickRefresh();
    // Must follow ClickRefresh, which turns the button on again when more milestones are waiting.
    if (engine::Button* b = getBtn.Get()) b->SetInteractable(false);
}

void GetBoxAward::Update() {
    if (CanStart) {
        // A lead-in of about 25 frames before the first step. The time counter also runs while the
        // page idles, so it has usually passed transOpen already and the first step follows the
        // lead-in directly.
        startTime += kFrameStep;
        if (startTime <= 0.5f) return;
    }
    time += kFrameStep;
    delayTime += kFrameStep;
    if (time > transOpen && nowCount < totalCount && CanStart) Step();
    if (!CanStart && canShow) {
        showTime += kFrameStep;
        // Fifty additions of 0.02 may land just under 1 in float; the small tolerance keeps the
        // reveal from slipping by a frame.
        if (showTime >= 1.0f - 1e-4f) Reveal();
    }
}

void GetBoxAward::Step() {
    const int slots = SlotCount();
    if (slots == 0) return;
    index = std::clamp(index, 0, slots - 1);
    time = 0.0f;
    for (const auto& frame : bg) SetShown(frame, false);
    SetShown(bg[static_cast<std::size_t>(index)], true);
    ++count;
    ++nowCount;
    // In the first half each second step shortens the interval, 0.4 to 0.25 to 0.1, where it
    // stays. With 48 steps, the slowing begins at step 42 and repeats each second step: 0.3, 0.5,
    // 0.7. In between count just keeps growing, so the first slowing comes at once.
    if (count == 2 && nowCount < totalCount / 2) {
        if (transOpen > 0.16f) transOpen -= 0.15f;
        count = 0;
    } else if (count >= 2 && nowCount >= totalCount - 6) {
        transOpen += 0.2f;
        count = 0;
    }
    if (nowCount == totalCount) {
        Sound(BuyBtnSound::GetConfirm);
        // Only CanStart is cleared; canShow stays set and lets Update count towards Reveal.
        CanStart = false;
        time = 0.0f;
        count = 0;
        nowCount = 0;
        delayTime = 0.0f;
        totalCount = 0;
        showTime = 0.0f;
        startTime = 0.0f;
        transOpen = 0.4f;
        // Stored before index moves on, since Reveal opens the chest at last.
        last = index;
    } else {
        Sound(BuyBtnSound::GetAudio);
    }
    index = (index + 1) % slots;
}

void GetBoxAward::Reveal() {
    canShow = false;
    showTime = 0.0f;
    if (GetLess() > 0)
        if (engine::Button* b = getBtn.Get()) b->SetInteractable(true);
    Sound(BuyBtnSound::GoodShow);
    if (Menu3D* menu = Menu3D::Instance()) SetShown(menu->mid, false);
    SetShown(star, false);
    SetShown(starBG, false);
    SetShown(image, true);
    SetShown(box, true);
    BoxawardItem* chest = last < SlotCount() ? boxawardItems[static_cast<std::size_t>(last)].Get() : nullptr;
    if (!chest) return;
    engine::Handle<BoxawardItem> held(chest);
    engine::Handle<engine::GameObject> parent = canvas;
    engine::Handle<GetBoxAward> self(this);
    // May run after the model's animation, so it holds handles and skips whatever has been
    // destroyed meanwhile.
    auto open = [held, parent, self] {
        if (GetBoxAward* page = self.Get()) SetShown(page->bgShow, false);
        if (BoxawardItem* c = held.Get()) c->GetReward(parent ? parent->GetTransform() : nullptr);
    };
    ChooseBox* models = box ? box->GetComponent<ChooseBox>() : nullptr;
    const BoxType type = chest->boxType;
    const auto i = static_cast<std::size_t>(type);
    MenuForPs* effect = nullptr;
    if (models && i < models->boxs.size())
        if (engine::GameObject* model = models->boxs[i].Get()) effect = model->GetComponent<MenuForPs>();
    // Without a model or its effect there is no animation to wait for, so the reward opens
    // immediately.
    if (!models || !effect) {
        open();
        return;
    }
    // Set before PlayAni, so that the animation finds its callback in place when it finishes.
    effect->onFinish = open;
    SetShown(bgShow, true);
    models->Choose(type);
    models->PlayAni(type);
}

void GetBoxAward::Back() {
    if (CanStart || canShow) return;
    if (auto* pop = GetGameObject()->GetComponent<ModalPop>()) pop->Close();
    else GetGameObject()->SetActive(false);
    if (Boxaward* page = Boxaward::Instance()) page->Fill();
}

void GetBoxAward::Describe(nlohmann::json& out) const {
    // Stays -1 when no frame is lit.
    int lit = -1;
    for (std::size_t i = 0; i < bg.size(); ++i)
        if (const engine::GameObject* f = bg[i].Get(); f && f->IsActiveSelf()) lit = static_cast<int>(i);
    out["getBoxAward"] = {{"slots", SlotCount()}, {"next", index}, {"last", last}, {"lit", lit}, {"running", CanStart},
                          {"revealing", canShow}, {"totalCount", totalCount}, {"canGet", GetLess()}};
}

}  // namespace bulwark
