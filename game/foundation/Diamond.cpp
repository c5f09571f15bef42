/*
 * Keeps the diamond balance in the preferences store and pushes it to the subscribed labels.
 * Credits and charges both read the store, compute, refresh the labels and write back; a credit
 * also tells the open shop page and the credit listeners. The rest animates the star-gift panel,
 * with open_ marking it as shown from the start of opening until the closing fade has finished.
 */
#include "game/foundation/Diamond.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/board/ShopManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

Diamond* Diamond::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Diamond>() : nullptr;
}

int Diamond::ReadBalance() { return GamePrefs::GetInt(RecorderKey::star); }

// The display form goes through a float, which holds whole numbers exactly only up to 16777216, so
// a larger balance may be shown rounded there while the other roles print every digit.
std::string Diamond::LabelText(int balance, LabelRole role) {
    return role == LabelRole::Display ? Conversion::StringUnit(static_cast<float>(balance)) : std::to_string(balance);
}

void Diamond::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void Diamond::Start() { UpdateDiamond(); }

void Diamond::OnDestroy() {
    for (auto& role : labels_) role.DisconnectAll();
    credited_.DisconnectAll();
}

void Diamond::Describe(nlohmann::json& out) const {
    out["diamond"] = {{"balance", ReadBalance()}, {"starGiftOpen", open_}};
}

void Diamond::UpdateDiamond() { RefreshLabels(ReadBalance()); }

void Diamond::GetDiamond(int number) {
    const int balance = ReadBalance() + number;
    RefreshLabels(balance);
    // The write comes before the shop update and the credit event, so whatever they trigger reads
    // the new balance from the store. Labels get the number as an argument and don't depend on
    // this order.
    GamePrefs::SetInt(RecorderKey::star, balance);
    // The open shop page's diamond rows re-test the balance.
    ShopManager::UpdateOpenShop();
    credited_.Emit();
}

void Diamond::UseDiamond(int number) {
    const int balance = ReadBalance() - number;
    RefreshLabels(balance);
    GamePrefs::SetInt(RecorderKey::star, balance);
}

engine::Subscription Diamond::AddLabel(LabelRole role, std::function<void(const std::string&)> show) {
    // Connected before the refresh so that the new label gets its text at once. The refresh covers
    // all roles because a first primary label also switches on the secondary and display ones.
    engine::Subscription subscription = labels_[static_cast<std::size_t>(role)].Connect(std::move(show));
    RefreshLabels(ReadBalance());
    return subscription;
}

void Diamond::RefreshLabels(int balance) {
    // The panels and the top bar follow the primary label: a layout without one shows the
    // balance on none of them.
    const bool hasPrimary = labels_[static_cast<std::size_t>(LabelRole::Primary)].HasListeners();
    for (const LabelRole role : {LabelRole::Primary, LabelRole::Secondary, LabelRole::Display, LabelRole::Mesh}) {
        auto& labels = labels_[static_cast<std::size_t>(role)];
        if (labels.HasListeners() && (role == LabelRole::Mesh || hasPrimary)) labels.Emit(LabelText(balance, role));
    }
}

void Diamond::SetBackdropAlpha(float alpha) {
    backdropAlpha_ = std::clamp(alpha, 0.0f, 1.0f);
    if (setStarGiftBGAlpha) setStarGiftBGAlpha(backdropAlpha_);
}

void Diamond::OpenStarGift() {
    if (open_) return;
    // Set before the tweens start, so a second call during the opening returns early instead of
    // restarting them from zero.
    open_ = true;
    if (engine::GameObject* bg = starGiftBG.Get()) {
        bg->SetActive(true);
        SetBackdropAlpha(0.0f);
        engine::Tweens::DoFloat([this] { return backdropAlpha_; }, [this](float a) { SetBackdropAlpha(a); }, starGiftBGAlpha, 0.2f, this)
            .SetUpdate(true);
    }
    if (engine::GameObject* panel = starGift.Get()) {
        engine::Transform* t = panel->GetTransform();
        t->SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::DoScale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

// open_ stays true until the fade completes, so OpenStarGift is ignored during the 0.2 s of
// closing. The completion callbacks go through handles because the objects may be gone by then.
void Diamond::CloseStarGift() {
    engine::Handle<Diamond> self(this);
    engine::Tweens::DoFloat([this] { return backdropAlpha_; }, [this](float a) { SetBackdropAlpha(a); }, 0.0f, 0.2f, this)
        .SetUpdate(true)
        .OnComplete([self] {
            Diamond* d = self.Get();
            if (!d) return;
            // Puts the resting alpha (200/255, about 0.78, by default) back just before the
            // backdrop is hidden; OpenStarGift starts from 0 by itself.
            d->SetBackdropAlpha(d->starGiftBGAlpha);
            if (engine::GameObject* bg = d->starGiftBG.Get()) bg->SetActive(false);
            d->open_ = false;
        });
    if (engine::GameObject* panel = starGift.Get()) {
        engine::Transform* t = panel->GetTransform();
        engine::Handle<engine::GameObject> target(panel);
        engine::Tweens::DoScale(t, 0.0f, 0.2f).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete([target] {
            // Restores full size once the shrink is over, so the panel isn't left at scale 0.
            if (engine::GameObject* go = target.Get()) go->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        });
    }
}

}  // namespace bulwark
