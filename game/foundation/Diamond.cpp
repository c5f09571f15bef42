#include "game/foundation/Diamond.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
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

std::string Diamond::LabelText(int balance, LabelRole role) {
    return role == LabelRole::Display ? Conversion::StringUnit(static_cast<float>(balance)) : std::to_string(balance);
}

void Diamond::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void Diamond::Start() { UpdateDiamond(); }

void Diamond::OnDestroy() {
    labels_.clear();
    creditListeners_.clear();
}

void Diamond::Describe(nlohmann::json& out) const {
    out["diamond"] = {{"balance", ReadBalance()}, {"starGiftOpen", open_}};
}

void Diamond::UpdateDiamond() { RefreshLabels(ReadBalance()); }

void Diamond::GetDiamond(int number) {
    const int balance = ReadBalance() + number;
    RefreshLabels(balance);
    GamePrefs::SetInt(RecorderKey::star, balance);
    std::erase_if(creditListeners_, [](const Listener& l) { return !l.owner; });
    const auto snapshot = creditListeners_;  // a listener may add listeners
    for (const Listener& l : snapshot)
        if (l.owner) l.fn();
}

void Diamond::UseDiamond(int number) {
    const int balance = ReadBalance() - number;
    RefreshLabels(balance);
    GamePrefs::SetInt(RecorderKey::star, balance);
}

void Diamond::AddLabel(engine::Component* owner, LabelRole role, std::function<void(const std::string&)> show) {
    labels_.push_back({engine::Handle<engine::Component>(owner), role, std::move(show)});
    RefreshLabels(ReadBalance());
}

void Diamond::AddCreditListener(engine::Component* owner, std::function<void()> fn) {
    creditListeners_.push_back({engine::Handle<engine::Component>(owner), std::move(fn)});
}

void Diamond::RefreshLabels(int balance) {
    std::erase_if(labels_, [](const Label& l) { return !l.owner; });
    // The panels and the top bar follow the primary label: a layout without one shows the
    // balance on none of them.
    const bool hasPrimary = std::any_of(labels_.begin(), labels_.end(), [](const Label& l) { return l.role == LabelRole::Primary; });
    for (const Label& label : labels_)
        if (label.role == LabelRole::Mesh || hasPrimary) label.show(LabelText(balance, label.role));
}

void Diamond::SetBackdropAlpha(float alpha) {
    backdropAlpha_ = std::clamp(alpha, 0.0f, 1.0f);
    if (setStarGiftBGAlpha) setStarGiftBGAlpha(backdropAlpha_);
}

void Diamond::OpenStarGift() {
    if (open_) return;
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

void Diamond::CloseStarGift() {
    engine::Handle<Diamond> self(this);
    engine::Tweens::DoFloat([this] { return backdropAlpha_; }, [this](float a) { SetBackdropAlpha(a); }, 0.0f, 0.2f, this)
        .SetUpdate(true)
        .OnComplete([self] {
            Diamond* d = self.Get();
            if (!d) return;
            d->SetBackdropAlpha(d->starGiftBGAlpha);
            if (engine::GameObject* bg = d->starGiftBG.Get()) bg->SetActive(false);
            d->open_ = false;
        });
    if (engine::GameObject* panel = starGift.Get()) {
        engine::Transform* t = panel->GetTransform();
        engine::Handle<engine::GameObject> target(panel);
        engine::Tweens::DoScale(t, 0.0f, 0.2f).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete([target] {
            if (engine::GameObject* go = target.Get()) go->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        });
    }
}

}  // namespace bulwark
