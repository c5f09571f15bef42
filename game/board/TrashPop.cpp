/*
 * Runs the sell dialog for one fort, from either the 3D or the flat board. The caller fills in the
 * fort handle and fortIndex and then activates the object; OnEnable freezes the game, copies the
 * offer and fixes the price. OnConfirm clears the fort away and pays, while OnCancel shrinks the
 * panel first and then puts the fort back. Both restore the time scale and share answered_, so one
 * opening yields one answer.
 */
#include "game/board/TrashPop.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/TextureLibrary.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/Icons.h"
#include "game/board/ShopManager.h"
#include "game/board/TankMerge.h"
#include "game/board/TankMerge3D.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/Gold.h"

#include <nlohmann/json.hpp>

namespace bulwark {

void TrashPop::OnEnable() {
    engine::Time::SetTimeScale(0.0f);
    if (engine::GameObject* panel = trashPop.Get()) {
        engine::Transform* t = panel->GetTransform();
        // Stops a tween left on the panel, which would otherwise compete with the opening one for
        // the scale.
        engine::Tweens::Kill(panel);
        t->SetLocalScale(glm::vec3(0.0f));
        // SetUpdate(true) keeps the tween running although the time scale was just set to 0.
        engine::Tweens::DoScale(t, 1.0f, kOpenSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    offered_ = tankMerge;
    offeredFlat_ = flatFort;
    // Stays 0 when the shop is missing or the index is outside its price list, so the previous
    // offer's price can't carry over.
    price_ = 0.0f;
    if (auto* shop = ShopManager::Instance();
        shop && fortIndex >= 0 && fortIndex < static_cast<int>(shop->fortInitPrice.size()))
        price_ = shop->fortInitPrice[static_cast<std::size_t>(fortIndex)];
    if (auto* text = gold.Get()) text->text = Conversion::StringUnit(price_);
    // The index counts from 0 and the label from 1: index 4 shows "Lv.5".
    if (auto* text = fortLv.Get()) text->text = "Lv." + std::to_string(fortIndex + 1);
    ShowFortPicture();
    answered_ = false;
}

// The fort's own shop picture; the plain disc stays where the pictures were not made.
void TrashPop::ShowFortPicture() {
    engine::Image* image = fort.Get();
    if (!image || fortIndex < 0) return;
    const std::string name = art::FortIconName(fortIndex + 1);
    if (!engine::Engine::Current()->Get<engine::TextureLibrary>().HasSprite(name)) return;
    image->sprite = name;
    image->preserveAspect = true;
    image->color = {1.0f, 1.0f, 1.0f, 1.0f};
}

// The object stays active during the closing shrink, so a fort offered in that time is turned
// away.
bool TrashPop::IsBusy() const { return GetGameObject()->IsActiveSelf(); }

void TrashPop::OnConfirm() {
    // Also blocks a confirm pressed while a cancel is still shrinking the panel, which would sell
    // a fort about to be put back.
    if (answered_) return;
    answered_ = true;
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    engine::Time::SetTimeScale(1.0f);
    GetGameObject()->SetActive(false);
    // Taken out before the handles are cleared. Clearing all four keeps this fort from turning up
    // in the next offer, which may come from the other board.
    TankMerge3D* sold = offered_.Get();
    TankMerge* soldFlat = offeredFlat_.Get();
    offered_ = {};
    offeredFlat_ = {};
    tankMerge = {};
    flatFort = {};
    if (soldFlat && !sold) {
        soldFlat->ClearSelf();
        if (auto* wallet = Gold::Instance()) wallet->GetGold(price_);
        return;
    }
    if (!sold) {
        engine::LogLine(engine::LogLevel::Warning) << "the sell pop was confirmed with no fort on offer; nothing paid";
        return;
    }
    sold->ClearSelf();
    if (auto* wallet = Gold::Instance()) wallet->GetGold(price_);
}

void TrashPop::OnCancel() {
    if (answered_) return;
    answered_ = true;
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    // Game time resumes as the panel starts to shrink, while the fort is put back only when the
    // shrink ends.
    engine::Time::SetTimeScale(1.0f);
    // The tween can outlast the pop, so the callback goes through a handle rather than a plain
    // pointer.
    engine::Handle<TrashPop> self(this);
    auto finish = [self] {
        TrashPop* pop = self.Get();
        if (!pop) return;
        pop->GetGameObject()->SetActive(false);
        if (engine::GameObject* panel = pop->trashPop.Get()) panel->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        TankMerge3D* kept = pop->offered_.Get();
        TankMerge* keptFlat = pop->offeredFlat_.Get();
        pop->offered_ = {};
        pop->offeredFlat_ = {};
        pop->tankMerge = {};
        pop->flatFort = {};
        if (kept) kept->ResetSelf();
        else if (keptFlat) keptFlat->ResetSelf();
    };
    engine::GameObject* panel = trashPop.Get();
    // With no panel to animate, the fort is put back at once.
    if (!panel) {
        finish();
        return;
    }
    // A quick cancel can arrive while the opening tween is still enlarging the panel.
    engine::Tweens::Kill(panel);
    engine::Tweens::DoScale(panel->GetTransform(), 0.0f, kCloseSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete(finish);
}

void TrashPop::Describe(nlohmann::json& out) const {
    out["fortIndex"] = fortIndex;
    out["price"] = price_;
    // This is the formatted text on display, whereas "price" is the raw number that gets paid.
    out["gold"] = gold ? gold->text : std::string();
    out["offered"] = static_cast<bool>(offered_.Get()) || static_cast<bool>(offeredFlat_.Get());
}

}  // namespace bulwark
