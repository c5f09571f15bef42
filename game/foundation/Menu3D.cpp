/*
 * Opens, fills and closes the player page, which pauses the game while it is up. A four-step state
 * guards both presses: OpenMenu leaves Closed, CloseMenu leaves Open, and the tween callbacks make
 * the other two moves. Opening builds the fort model and the bonus texts from saved levels and the
 * ShopManager tables, then stops time; closing removes the model at once but gives back the pop
 * count and the time scale after the panel has shrunk. The scene light's shadow strength fades out
 * and in alongside, through shadow_.
 */
#include "game/foundation/Menu3D.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/board/BoardMeshes.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortTables.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/UIText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

namespace bulwark {

namespace {

void ClickSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

std::string Percent(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f%%", static_cast<double>(value));
    return buffer;
}

// Looks up a level's factor in a table that starts at level 1. Level 3 reads index 2, level 0 or
// less reads index 0, and a level past the end reads the last entry. An entry of 0 counts as not
// filled in and gives the fallback.
template <std::size_t N>
float Step(const std::array<float, N>& table, int level, float fallback) {
    const int i = std::clamp(level - 1, 0, static_cast<int>(N) - 1);
    return table[static_cast<std::size_t>(i)] != 0.0f ? table[static_cast<std::size_t>(i)] : fallback;
}

}  // namespace

Menu3D* Menu3D::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Menu3D>() : nullptr;
}

void Menu3D::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void Menu3D::OnDestroy() {
    for (engine::GameObject* go : {menu.Get(), Mask.Get()})
        if (go) engine::Tweens::Kill(go->GetTransform());
    // The shadow fade is filed under the component itself, apart from the scale tweens on the
    // transforms.
    engine::Tweens::Kill(this);
}

void Menu3D::OpenMenu() {
    // Runs before the state check, so even a press that is otherwise ignored hides the tips.
    if (engine::GameObject* t = tips.Get()) t->SetActive(false);
    if (state_ != PageState::Closed) return;
    // Set before the tweens start, so a second press during the scaling finds the page no longer
    // Closed and cannot count it twice.
    state_ = PageState::Opening;
    if (engine::GameObject* a = award.Get()) a->SetActive(true);
    engine::Handle<Menu3D> self(this);
    if (engine::GameObject* m = Mask.Get()) {
        m->SetActive(true);
        engine::Transform* t = m->GetTransform();
        engine::Tweens::Kill(t);
        engine::Tweens::DoScale(t, 2.0f, 0.1f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    if (engine::GameObject* panel = menu.Get()) {
        panel->SetActive(true);
        engine::Transform* t = panel->GetTransform();
        // A quick reopening can find the last closing tween of the mask still at work, so both
        // transforms are cleared of old tweens before new ones start.
        engine::Tweens::Kill(t);
        engine::Tweens::DoScale(t, 0.9f, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true).OnComplete([self] {
            if (self && self->state_ == PageState::Opening) self->state_ = PageState::Open;
        });
    } else {
        // Without a panel no callback would ever reach Open, and CloseMenu would then refuse to
        // close the page.
        state_ = PageState::Open;
    }
    Gold::ChangePopCount(1);
    ClickSound();
    if (FortGenerate3D* drag = FortGenerate3D::Instance()) drag->ResetDragFort();
    UpdateFort();
    UpdateEquipment();
    // Time stops here, so the opening tweens need SetUpdate(true) to go on moving during the
    // pause.
    engine::Time::SetTimeScale(0.0f);
    if (sceneLight) {
        // Ends a fade back to full shadow that an earlier closing may have left running, so two
        // tweens do not write shadow_ together.
        engine::Tweens::Kill(this);
        engine::Tweens::DoFloat([self] { return self ? self->shadow_ : 0.0f; },
                                [self](float v) {
                                    if (!self) return;
                                    self->shadow_ = v;
                                    if (engine::Light* l = self->sceneLight.Get()) l->shadowStrength = v;
                                },
                                0.0f, 0.2f, this)
            .SetUpdate(true);
    }
}

void Menu3D::CloseMenu() {
    if (state_ != PageState::Open) return;  // only a fully open page closes, and only once
    state_ = PageState::Closing;
    if (engine::GameObject* a = award.Get()) a->SetActive(false);
    if (engine::GameObject* t = tips.Get()) t->SetActive(false);
    // The model goes before the panel starts to shrink, not at the end.
    Moxing();
    ClickSound();
    engine::Handle<Menu3D> self(this);
    // Finishes the closing, either as the panel tween's callback or by a direct call when there is
    // no panel. The state check lets it act once, so the count drops by exactly 1.
    auto closed = [self] {
        Menu3D* page = self.Get();
        if (!page || page->state_ != PageState::Closing) return;
        if (engine::GameObject* panel = page->menu.Get()) panel->SetActive(false);
        if (engine::GameObject* m = page->Mask.Get()) {
            engine::Handle<engine::GameObject> mask(m);
            // This tween follows game time, unlike the panel's. It still moves because the time
            // scale returns to 1 further down in the same callback.
            engine::Tweens::DoScale(m->GetTransform(), 0.0f, 0.1f).SetEase(engine::Ease::InBack).OnComplete([mask] {
                if (mask) mask->SetActive(false);
            });
        }
        Gold::ChangePopCount(-1);
        page->state_ = PageState::Closed;
        engine::Time::SetTimeScale(1.0f);
        if (page->sceneLight) {
            engine::Tweens::Kill(page);
            // Also on game time, so the shadows return over 0.5 s of resumed play.
            engine::Tweens::DoFloat([self] { return self ? self->shadow_ : 1.0f; },
                                    [self](float v) {
                                        if (!self) return;
                                        self->shadow_ = v;
                                        if (engine::Light* l = self->sceneLight.Get()) l->shadowStrength = v;
                                    },
                                    1.0f, 0.5f, page);
        }
    };
    engine::GameObject* panel = menu.Get();
    if (!panel) {
        closed();
        return;
    }
    engine::Transform* t = panel->GetTransform();
    engine::Tweens::Kill(t);
    engine::Tweens::DoScale(t, 0.0f, 0.3f).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(closed);
}

void Menu3D::UpdateFort() {
    if (engine::GameObject* parent = fortParent.Get()) {
        // The children are copied to a list first, so that destroying them cannot disturb the
        // child list being walked.
        std::vector<engine::GameObject*> children;
        for (engine::Transform* c : parent->GetTransform()->GetChildren()) children.push_back(c->GetGameObject());
        for (engine::GameObject* c : children) engine::Engine::Current()->Destroy(c);
    }
    // The saved level is forced into the table's range before use. Level 7 gives i = 6: the shop
    // tables are read at 6, while the model name and the mesh lookup take i + 1 = 7. A missing
    // save reading as 0 shows level 1.
    const int i = std::clamp(GamePrefs::GetInt(RecorderKey::maxFortLv), 1, fort::kLevelCount) - 1;
    if (engine::GameObject* holder = Mid.Get()) {
        engine::GameObject* model = holder->GetScene()->CreateGameObject("Fort" + std::to_string(i + 1), holder->GetTransform());
        model->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
        model->GetTransform()->SetLocalRotation({1.0f, 0.0f, 0.0f, 0.0f});
        model->GetTransform()->SetLocalScale(glm::vec3(kModelScale));
        // The new object takes its parent's layer, so a camera that selects by layer treats both
        // alike.
        model->SetLayer(holder->GetLayer());
        BoardMeshes::Show(*model, engine::Engine::Current()->Get<BoardMeshes>().Fort(i + 1));
        mid = model;
    }
    const ShopManager* shop = ShopManager::Instance();
    // Without the shop the model is still shown and the four texts keep their former content.
    if (!shop) return;
    const auto at = static_cast<std::size_t>(i);
    if (UIText* name = curNameTxt.Get()) name->SetKey(shop->fortName[at]);
    if (UIText* intro = curIntroduceTxt.Get()) intro->SetKey(shop->fortIntroduce[at]);
    if (engine::Text* attack = curAtkTxt.Get()) attack->text = Conversion::StringUnit(shop->atkNums[at]);
    if (engine::Text* rate = curRateTxt.Get()) rate->text = RateText(shop->rateNums[at]);
}

// to_chars writes the shortest digits that read back as the same float, so 0.5 gives "0.5" and 2
// gives "2". It adds no terminating zero, so the string is built from the end pointer.
std::string Menu3D::RateText(float rate) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rate);
    return std::string(buffer, result.ptr);
}

// Adds the rank bonus, already in percent, to the cut from the price factor. A rank bonus of 5 and
// a factor of 0.9 give 5 + 10, shown as "15.0%". Without a shop the factor is 1 and adds nothing.
std::string Menu3D::DiscountText() {
    const ShopManager* shop = ShopManager::Instance();
    const float down = shop ? Step(shop->downAddition, GamePrefs::GetInt(RecorderKey::downLevel), 1.0f) : 1.0f;
    const float value = static_cast<float>(GamePrefs::GetFloat(RecorderKey::rankAddition_DISCOUNT)) + (1.0f - down) * 100.0f;
    return Percent(value);
}

// The three bonuses are summed, not multiplied. Rank 5, an upgrade factor of 1.2 and a pointAdd of
// 1.5 give 5 + 20 + 50, shown as "75.0%". The two factors count from 1, so a factor of 1 adds
// nothing.
std::string Menu3D::AttackText() {
    const ShopManager* shop = ShopManager::Instance();
    const float up = shop ? Step(shop->upAddition, GamePrefs::GetInt(RecorderKey::upLevel), 1.0f) : 1.0f;
    const float value = static_cast<float>(GamePrefs::GetFloat(RecorderKey::rankAddition_ATK)) + (up - 1.0f) * 100.0f +
                        (static_cast<float>(GamePrefs::GetFloat(RecorderKey::pointAdd)) - 1.0f) * 100.0f;
    return Percent(value);
}

void Menu3D::UpdateEquipment() {
    if (engine::Text* s = sale.Get()) s->text = DiscountText();
    if (engine::Text* a = atk.Get()) a->text = AttackText();
}

// Clearing the handle makes a second call harmless and lets Describe report an empty model name.
void Menu3D::Moxing() {
    if (engine::GameObject* model = mid.Get()) engine::Engine::Current()->Destroy(model);
    mid = nullptr;
}

void Menu3D::Describe(nlohmann::json& out) const {
    // Indexed by the state's number, so the order must match PageState.
    static constexpr const char* names[] = {"Closed", "Opening", "Open", "Closing"};
    out["menu3D"] = {{"state", names[static_cast<int>(state_)]},
                     {"model", mid ? mid->GetName() : std::string()},
                     {"attack", curAtkTxt ? curAtkTxt->text : std::string()},
                     {"rate", curRateTxt ? curRateTxt->text : std::string()},
                     {"sale", sale ? sale->text : std::string()},
                     {"atk", atk ? atk->text : std::string()}};
}

}  // namespace bulwark
