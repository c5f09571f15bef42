/*
 * Pays a chest's rewards and runs the pop that shows them. GetReward builds the pop from templates
 * and sets two claims on it: a free one, and one that pays double after a video. Either claim
 * marks the pop as done, pays through Pay and hands over to Depart, whose closing animation ends
 * in DestoryMask. The callbacks share one Pop record through weak pointers, and its `pending` and
 * `done` flags let a pop pay only once. When the templates are missing, the chest pays the single
 * reward without a pop.
 */
#include "game/rewards/BoxawardItem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/ShootShop3D.h"
#include "game/combat/Pepper.h"
#include "game/foundation/BuyBtnAudio.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/Menu3D.h"
#include "game/foundation/PageMaskPage.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TipPop.h"
#include "game/progression/AutoMergePop.h"
#include "game/progression/Timer.h"
#include "game/rewards/GetBoxAward.h"
#include "game/rewards/GetItem.h"
#include "game/rewards/GetItemList.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

// The speed-up onto its running countdown (the fire rate doubles at once).
void GrantSpeedUp(int seconds) {
    // The remaining time must be read before StartCountDown, because the new countdown is worked
    // out from it.
    Timer* timer = Timer::Instance();
    if (!timer) {
        engine::LogLine(engine::LogLevel::Warning) << "BoxawardItem: no speed-up countdown to grant " << seconds << " s to";
        return;
    }
    const int s = BoxawardItem::SpeedUpSeconds(timer->moneyTimeInt, seconds);
    if (ShootShop3D* shop = ShootShop3D::Instance()) shop->StartSpeedUp();
    timer->StartCountDown(static_cast<float>(s));
}

// The doubled claim picks another method of the boost instead of multiplying a number.
void GrantAutoMerge(bool doubled) {
    AutoMergePop* pop = AutoMergePop::Instance();
    if (!pop) {
        engine::LogLine(engine::LogLevel::Warning) << "BoxawardItem: no auto-merge boost to grant time to";
        return;
    }
    if (doubled) pop->GetTime360();
    else pop->GetTime();
}

}  // namespace

// Distance between the centres of neighbouring reward rows.
constexpr float kRowSpacing = 150.0f;

// State of one open pop, owned by `pop_`. The button and video callbacks hold it weakly, so once
// `pop_` is reset or replaced a late callback finds nothing and does not pay.
struct BoxawardItem::Pop {
    engine::Handle<engine::GameObject> page;
    engine::Handle<engine::GameObject> list;
    engine::Handle<PageMaskPage> mask;
    std::vector<engine::Handle<GetItem>> rows;
    float width = 0.0f;
    bool pending = false;  ///< a video of the double claim is asked for
    bool done = false;     ///< paid; the pop is on its way out
};

// With 100 s left, a grant of 180 gives 280; with 3400 s left, the result is 3600 whatever the
// grant.
int BoxawardItem::SpeedUpSeconds(int left, int grant) noexcept {
    if (left <= 0) return grant;
    if (left >= 3301) return 3600;
    return left + grant;
}

void BoxawardItem::DoubleAttack(int time) { GrantSpeedUp(time); }

// The two lists are matched by position, and a code without an amount counts as 0. `factor` is 1
// for the free claim and 2 after a video. Unknown codes are skipped, so the rest of the list still
// pays.
void BoxawardItem::Pay(const std::vector<int>& content, const std::vector<int>& count, int factor) {
    for (std::size_t i = 0; i < content.size(); ++i) {
        const int n = i < count.size() ? count[i] : 0;
        switch (content[i]) {
            case 1001:
                if (Gold* gold = Gold::Instance()) gold->GetGold(static_cast<float>(n) * static_cast<float>(factor));
                break;
            case 1002:
                if (Diamond* diamond = Diamond::Instance()) diamond->GetDiamond(n * factor);
                break;
            // The time is fixed and the listed amount is not used: 180 s, or 360 s when doubled.
            case 1003: DoubleAttack(180 * factor); break;
            case 1004: GrantAutoMerge(factor == 2); break;
            case 1005:
                if (Pepper* pepper = Pepper::Instance()) pepper->OnGotPepper(static_cast<float>(n * factor));
                else GamePrefs::SetInt(RecorderKey::AwardPepper, GamePrefs::GetInt(RecorderKey::AwardPepper) + n * factor);
                break;
            default: break;
        }
    }
}

void BoxawardItem::GetAward(const std::vector<int>& AwardContent, const std::vector<int>& AwardCount) { Pay(AwardContent, AwardCount, 1); }

void BoxawardItem::AdGetAward(const std::vector<int>& AwardContent, const std::vector<int>& AwardCount) {
    Pay(AwardContent, AwardCount, 2);
}

bool BoxawardItem::PopOpen() const { return pop_ && pop_->page; }

// Each call makes a new Pop record and drops the chest's earlier one. The rewards are not paid
// here but by the two callbacks, except when a template is missing.
void BoxawardItem::GetReward(engine::Transform* _parent) {
    // Done before any return below, so the buttons work again on every path.
    for (engine::Button* b : {back.Get(), Setting.Get()})
        if (b) b->SetInteractable(true);
    auto& templates = engine::Engine::Current()->GetTemplates();
    if (!templates.Has(kPageTemplate) || !templates.Has(kListTemplate)) {
        engine::LogLine(engine::LogLevel::Warning) << "BoxawardItem: no reward pop templates; the chest pays at once";
        GetAward(awardContent, awardCount);
        return;
    }
    auto pop = std::make_shared<Pop>();
    pop_ = pop;
    engine::GameObject* page = templates.Instantiate(kPageTemplate, _parent);
    PageMaskPage* mask = page ? page->GetComponent<PageMaskPage>() : nullptr;
    if (!mask) return;
    // Set only once the mask is found, since PopOpen reads the page handle to tell whether a pop
    // is open.
    pop->page = page;
    pop->mask = mask;
    // The title, the footer and the double button grow in together; the reward sound follows.
    engine::Sequence& open = engine::Tweens::NewSequence();
    engine::Transform* parts[] = {mask->top ? mask->top->GetTransform() : nullptr, mask->tail ? mask->tail->GetTransform() : nullptr,
                                  mask->doubleBtn ? mask->doubleBtn->GetTransform() : nullptr};
    for (engine::Transform* t : parts) {
        if (!t) continue;
        // Starts at nothing, so that the growth to `scale` over 0.4 s is visible.
        t->SetLocalScale(glm::vec3(0.0f));
        open.Insert(0.0f, engine::Tweens::DoScale(t, scale, 0.4f));
    }
    if (parts[0]) open.Insert(0.0f, engine::Tweens::DoLocalMoveZ(parts[0], parts[0]->GetLocalPosition().z + 0.01f, 0.25f));
    open.SetUpdate(true);
    open.OnComplete([] {
        if (BuyBtnAudio* audio = BuyBtnAudio::Instance()) audio->PlaySound(BuyBtnSound::GetAward);
    });

    engine::GameObject* list = templates.Instantiate(kListTemplate, page->GetTransform());
    GetItemList* rows = list ? list->GetComponent<GetItemList>() : nullptr;
    if (rows) {
        pop->list = list;
        engine::RectTransform* holder = rows->ItemTrans.Get();
        for (std::size_t i = 0; i < awardContent.size() && holder && templates.Has(rows->RewardItem); ++i) {
            engine::GameObject* go = templates.Instantiate(rows->RewardItem, holder->GetTransform());
            if (!go) continue;
            go->SetActive(true);
            if (auto* row = go->GetComponent<GetItem>()) {
                // A missing amount is passed as -1 here, while Pay counts it as 0.
                row->SetData(awardContent[i], i < awardCount.size() ? awardCount[i] : -1, i < icons.size() ? icons[i] : std::string());
                // Only rows that were really made are kept; the centring below and the closing
                // move both count from this list.
                pop->rows.emplace_back(row);
            }
        }
        // The rows stand side by side, centred.
        const float n = static_cast<float>(pop->rows.size());
        // Centred around 0: three rows stand at -150, 0 and 150, two rows at -75 and 75.
        for (std::size_t i = 0; i < pop->rows.size(); ++i)
            if (GetItem* row = pop->rows[i].Get())
                if (auto* rect = row->GetGameObject()->GetComponent<engine::RectTransform>())
                    rect->SetAnchoredPosition({(static_cast<float>(i) - 0.5f * (n - 1.0f)) * kRowSpacing, 0.0f});
        // Kept for Depart, which passes half of this width to each row's closing move.
        if (auto* rect = list->GetComponent<engine::RectTransform>()) pop->width = rect->GetSizeDelta().x;
    }

    // The callbacks may run after the chest or the pop has gone, so they capture a handle and a
    // weak pointer and check both before use.
    engine::Handle<BoxawardItem> self(this);
    std::weak_ptr<Pop> weak = pop;
    mask->SetBtnCallback([self, weak] {
        BoxawardItem* chest = self.Get();
        auto p = weak.lock();
        if (!chest || !p || p->done || p->pending) return;
        // Set before paying, so that a second tap during the closing animation finds the pop
        // already paid.
        p->done = true;
        chest->GetAward(chest->awardContent, chest->awardCount);
        chest->Depart(p);
    });
    mask->SetDBBtnCallback([self, weak] {
        BoxawardItem* chest = self.Get();
        auto p = weak.lock();
        SDKManager* sdk = SDKManager::Instance();
        // Without an SDKManager the tap is ignored before `pending` is set, which leaves the free
        // claim usable.
        if (!chest || !p || p->done || p->pending || !sdk) return;
        // While the video is asked for, neither claim pays.
        p->pending = true;
        if (PageMaskPage* m = p->mask.Get()) {
            if (engine::Button* b = m->content.Get()) b->SetInteractable(false);
            if (engine::Button* b = m->doubleButton.Get()) b->SetInteractable(false);
        }
        sdk->ShowADS(kDoublePlacement, [self, weak](bool ok) {
            BoxawardItem* c = self.Get();
            auto q = weak.lock();
            if (!c || !q || !q->page || q->done) return;  // the pop is gone or already paid
            // Cleared for either result; after a failed video both claims must be able to run
            // again.
            q->pending = false;
            if (ok) {
                q->done = true;
                c->AdGetAward(c->awardContent, c->awardCount);
                c->Depart(q);
                return;
            }
            // Undoes the disabling above, so the player can retry the video or take the single
            // reward.
            if (PageMaskPage* m = q->mask.Get()) {
                if (engine::Button* b = m->content.Get()) b->SetInteractable(true);
                if (engine::Button* b = m->doubleButton.Get()) b->SetInteractable(true);
            }
            TipPop::GenerateTip(LanguageManager::Translate("PlayFaild"));
        });
    });
}

// Plays the closing animation after a claim. Both callers pay first, so the early return for a
// missing mask cannot cost the player the reward.
void BoxawardItem::Depart(const std::shared_ptr<Pop>& pop) {
    PageMaskPage* mask = pop->mask.Get();
    if (!mask) return;
    engine::Handle<BoxawardItem> self(this);
    std::weak_ptr<Pop> weak = pop;
    // Looks up the chest and the pop again when the animation ends, since either may have gone in
    // the meantime.
    auto finish = [self, weak] {
        auto p = weak.lock();
        if (BoxawardItem* chest = self.Get(); chest && p) chest->DestoryMask(p->page.Get(), p->list.Get());
    };
    engine::Sequence& out = engine::Tweens::NewSequence();
    if (engine::Text* top = mask->top.Get()) out.Insert(0.0f, engine::Tweens::DoScale(top->GetTransform(), 0.0f, 0.7f));
    if (engine::Text* tail = mask->tail.Get()) {
        engine::Transform* t = tail->GetTransform();
        out.Insert(0.0f, engine::Tweens::DoScale(t, 0.0f, 0.7f));
        // Starts when the shrinking ends and runs to 0.7 + 1.1 = 1.8 s, the same length as
        // kDestroySeconds. Without a footer, the interval below holds off the destruction instead.
        out.Insert(0.7f, engine::Tweens::DoLocalMoveZ(t, 0.01f, 1.1f));
    } else {
        out.AppendInterval(kDestroySeconds);
    }
    out.SetUpdate(true);
    out.OnComplete(finish);
    const int count = static_cast<int>(pop->rows.size());
    for (const auto& handle : pop->rows) {
        GetItem* row = handle.Get();
        if (!row) continue;
        // A row without a RectTransform is treated as standing in the centre.
        const float x = row->GetGameObject()->GetComponent<engine::RectTransform>()
                            ? row->GetGameObject()->GetComponent<engine::RectTransform>()->GetAnchoredPosition().x
                            : 0.0f;
        row->SetMove(count, pop->width * 0.5f, x, false);
    }
    // The page stays on screen while the animation runs, so its buttons are switched off here.
    if (engine::Button* b = mask->content.Get()) b->SetInteractable(false);
    if (engine::Button* b = mask->doubleButton.Get()) b->SetInteractable(false);
    if (engine::GameObject* d = mask->doubleBtn.Get()) d->SetActive(false);
}

// Last step of a claim. Every object is optional: a missing menu, claim page, list or mask is
// passed over and the rest is still done.
void BoxawardItem::DestoryMask(engine::GameObject* mask, engine::GameObject* list) {
    if (Menu3D* menu = Menu3D::Instance())
        if (engine::GameObject* mid = menu->mid.Get()) mid->SetActive(true);
    if (GetBoxAward* claim = GetBoxAward::Instance()) {
        if (engine::GameObject* s = claim->star.Get()) s->SetActive(true);
        if (engine::GameObject* s = claim->starBG.Get()) s->SetActive(true);
    }
    if (list) engine::Engine::Current()->Destroy(list);
    if (mask) engine::Engine::Current()->Destroy(mask);
    // Ends the chest's ownership of the pop: PopOpen turns false, and callbacks still waiting can
    // no longer lock their weak pointer.
    pop_.reset();
}

void BoxawardItem::Describe(nlohmann::json& out) const {
    out["boxawardItem"] = {{"ID", ID}, {"awardContent", awardContent}, {"awardCount", awardCount}, {"icons", icons},
                           {"boxType", static_cast<int>(boxType)}, {"popOpen", PopOpen()}};
}

}  // namespace bulwark
