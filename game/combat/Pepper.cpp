/*
 * Runs a skill button that stores charges, refills them over time and turns a press and drag into
 * a bomb. Awake loads the saved counts, Update adds refills, and the changes made here to a
 * running button's counts pass through RefreshUI, which redraws the button and saves. The pointer
 * handlers share `pointDown`, `pointIn` and `pepperCopy`: a press creates the bomb switched off,
 * leaving the button switches it on, dragging moves it, and release discards it or calls DoBomb.
 * The charge is not taken at the press but when the bomb calls back into OnUsePepper.
 */
#include "game/combat/Pepper.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/PepperBomb.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RaycastDetect.h"
#include "game/foundation/RecorderKey.h"
#include "game/progression/SelectBuffPop.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace bulwark {

namespace {

constexpr glm::vec4 kPressedTint{0.6f, 0.6f, 0.6f, 1.0f};
constexpr glm::vec4 kReleasedTint{1.0f, 1.0f, 1.0f, 1.0f};

// Deactivates first, so the object is out of play whatever the moment at which the engine removes
// it.
void Destroy(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    engine::Engine::Current()->Destroy(go);
}

}  // namespace

Pepper* Pepper::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Pepper>() : nullptr;
}

// A buff of 4 gives 6 s; a buff of 9.5 would give 0.5 s and is held at 1 s.
float Pepper::RechargeSeconds(float buff11) {
    return std::max(kDefaultRechargeSeconds - buff11, kMinRechargeSeconds);
}

// The cast drops the fraction: a buff value of 1.9 gives a cap of 4.
int Pepper::Cap() { return 3 + static_cast<int>(SelectBuffPop::GetBuffValue(SelectBuffPop::kPepperCapacity)); }

int Pepper::Count() const noexcept { return static_cast<int>(std::floor(battleNum + extraNum)); }

void Pepper::Awake() {
    const float b11 = SelectBuffPop::GetBuffValue(SelectBuffPop::kPepperRecharge);
    // The first period starts from the field's own value; Update derives the later ones from
    // kDefaultRechargeSeconds.
    TimeForCreate = std::max(TimeForCreate - b11, kMinRechargeSeconds);
    createTime = TimeForCreate;

    engine::Engine::Current()->RegisterInstance(this);
    // A first run starts with one charge. ResetRecorder stores zeros and leaves the key in place,
    // so a reset does not bring this charge back.
    if (!GamePrefs::HasKey(RecorderKey::BattlePepper)) GamePrefs::SetFloat(RecorderKey::BattlePepper, 1.0f);
    // Both counts must be loaded before the first RefreshUI, because it writes the fields back to
    // the store.
    battleNum = GamePrefs::GetFloat(RecorderKey::BattlePepper);
    extraNum = GamePrefs::GetFloat(RecorderKey::ExtraPepper);
    pepperLevel = GamePrefs::GetInt(RecorderKey::PepperLevel);

    if (engine::Scene* scene = GetGameObject()->GetScene()) {
        pepperModel = scene->Find("Environment/Pepper", true);
        if (engine::GameObject* effect = scene->Find("Environment/Pepper/Effect", true))
            upgradeEffect = effect->GetComponent<engine::ParticleSystem>();
    }
    // One marker is made here and then shown or hidden by the pointer handlers, instead of a new
    // one for each press.
    if (engine::GameObject* marker = engine::Engine::Current()->GetTemplates().Instantiate(
            warningEffect, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))) {
        marker->SetActive(false);
        warningEffectCopy = marker;
    }

    // Read before RefreshUI, which uses the flag to decide whether to offer the hint.
    alreadyGuide = GamePrefs::GetInt(RecorderKey::BombGuide) == 1;
    if (GamePrefs::HasKey(RecorderKey::AwardPepper)) {
        // Moves a waiting award into the extra charges; the stored award is then zeroed so that
        // the next Awake does not add it again.
        extraNum += static_cast<float>(GamePrefs::GetInt(RecorderKey::AwardPepper));
        RefreshUI();
        GamePrefs::SetInt(RecorderKey::AwardPepper, 0);
    } else {
        RefreshUI();
    }
}

void Pepper::Update() {
    if (Count() >= Cap()) return;
    createTime -= engine::Time::DeltaTime();
    // With a period of 10 s and 2.5 s left the slider gets 0.75. The period is clamped to at least
    // 1 s wherever it is set here, which keeps the divisor above zero.
    if (auto* slider = percent.Get()) slider->SetValue((TimeForCreate - createTime) / TimeForCreate);
    if (createTime > 0.0f) return;
    extraNum += 1.0f;
    RefreshUI();
    // The buff is read again at each refill, so a change to it counts from the next period on.
    // Time run past zero is not carried over.
    TimeForCreate = RechargeSeconds(SelectBuffPop::GetBuffValue(SelectBuffPop::kPepperRecharge));
    createTime = TimeForCreate;
}

void Pepper::RefreshUI() {
    const int cap = Cap();
    const int count = Count();
    if (auto* overlay = mask.Get()) overlay->SetActive(count < cap);
    if (auto* text = num.Get()) text->text = std::to_string(count) + "/" + std::to_string(cap);
    Save();

    // The bomb hint, for a player who never finished it, once the charges pile up and no
    // page lies over the middle of the screen.
    auto* guide = GuideManager::Instance();
    // The hint needs three charges, which is a full button at the base cap. When it is skipped,
    // the next RefreshUI tries again.
    if (alreadyGuide || !guide || count <= kHintCharges) return;
    const auto& app = engine::Engine::Current()->Get<engine::Application>();
    const glm::vec2 centre{0.5f * static_cast<float>(app.screenWidth), 0.5f * static_cast<float>(app.screenHeight)};
    if (!RaycastDetect::IsPointerOverUIObject(centre)) guide->BombGuide();
}

void Pepper::Save() {
    GamePrefs::SetFloat(RecorderKey::BattlePepper, battleNum);
    GamePrefs::SetFloat(RecorderKey::ExtraPepper, extraNum);
    GamePrefs::Store().Flush();
}

// The sum falls by exactly one either way. There is no test for an empty button, so the caller
// must make sure a charge is held.
void Pepper::TakeCharge() {
    if (extraNum > 0.0f)
        extraNum -= 1.0f;
    else
        battleNum -= 1.0f;
}

void Pepper::OnGotPepper(float n) {
    // Not limited by the cap: two charges added to 3/3 show as 5/3, and refilling resumes only
    // once the count is down to 2.
    extraNum += n;
    RefreshUI();
}

void Pepper::AddPepper() { OnGotPepper(1.0f); }

void Pepper::OnUsePepper() {
    TakeCharge();
    RefreshUI();
}

// Static, so a live button knows nothing of it, and its next Save writes its own counts over these
// zeros.
void Pepper::ResetRecorder() {
    GamePrefs::SetFloat(RecorderKey::BattlePepper, 0.0f);
    GamePrefs::SetFloat(RecorderKey::ExtraPepper, 0.0f);
    GamePrefs::Store().Flush();
}

void Pepper::UpGradePepper() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("upgradePepper");
    // OnPointerDown hands the level to the bomb, so the new level applies from the next press.
    ++pepperLevel;
    GamePrefs::SetInt(RecorderKey::PepperLevel, pepperLevel);
    GamePrefs::Store().Flush();
    if (auto* effect = upgradeEffect.Get()) effect->Play();
}

void Pepper::ShowMarker(bool shown) {
    if (auto* marker = warningEffectCopy.Get()) marker->SetActive(shown);
}

void Pepper::OnPointerDown(const engine::PointerEvent&) {
    // Tinted before the charge test, so an empty button still reacts to the finger.
    if (auto* image = btnImage.Get()) image->color = kPressedTint;
    if (battleNum < 1.0f && extraNum < 1.0f) return;
    pointDown = pointIn = true;
    engine::GameObject* copy = engine::Engine::Current()->GetTemplates().Instantiate(pepperObj);
    auto* bomb = copy ? copy->GetComponent<PepperBomb>() : nullptr;
    pepperCopy = bomb;
    if (bomb) {
        bomb->SetLevel(pepperLevel);
        bomb->SetEnable(false);
    }
    ShowMarker(false);
    // Pressing with a charge is what completes the hint; the flag is stored so that it is not
    // offered again.
    if (auto* guide = GuideManager::Instance(); guide && guide->bombGuiding) {
        alreadyGuide = true;
        GamePrefs::SetInt(RecorderKey::BombGuide, 1);
        guide->StopBombGuide();
        GamePrefs::Store().Flush();
    }
}

void Pepper::OnPointerExit(const engine::PointerEvent&) {
    if (!pointDown) return;
    pointIn = false;
    if (auto* bomb = pepperCopy.Get()) bomb->SetEnable(true);
    ShowMarker(true);
}

void Pepper::OnPointerEnter(const engine::PointerEvent&) {
    if (!pointDown) return;
    pointIn = true;
    if (auto* bomb = pepperCopy.Get()) bomb->SetEnable(false);
    ShowMarker(false);
}

void Pepper::OnDrag(const engine::PointerEvent& e) {
    if (!pointDown || pointIn) return;
    const engine::Camera* camera = engine::Camera::Main();
    PepperBomb* bomb = pepperCopy.Get();
    if (!camera) return;
    engine::RaycastHit hit;
    const bool onGround = engine::Engine::Current()->Get<engine::PhysicsWorld>().Raycast(
        camera->ScreenPointToRay(e.position), hit, kGroundRayLength, 1u << kGroundLayer);
    if (onGround) {
        // The bomb is moved but not enabled again: a drag that left the ground keeps it off.
        if (bomb) bomb->GetTransform()->SetPosition(hit.point + glm::vec3(0.0f, kHoverUp, kHoverBack));
        if (auto* marker = warningEffectCopy.Get()) marker->GetTransform()->SetPosition(hit.point);
    } else {
        // Off the ground the bomb is switched off, and DoBomb then removes it without using a
        // charge. Only going back over the button and leaving it again switches it on.
        if (bomb) bomb->SetEnable(false);
        ShowMarker(false);
    }
}

void Pepper::OnPointerUp(const engine::PointerEvent&) {
    pointDown = false;
    ShowMarker(false);
    if (auto* image = btnImage.Get()) image->color = kReleasedTint;
    PepperBomb* bomb = pepperCopy.Get();
    if (!bomb) return;
    // Released over the button: the press is cancelled before DoBomb, so no charge is used.
    if (pointIn) {
        Destroy(bomb->GetGameObject());
        pepperCopy = nullptr;
        return;
    }
    pointIn = true;
    bomb->DoBomb();
    // Reached only by a release outside the button with a bomb in hand, so a cancelled press does
    // not advance the tutorial.
    if (auto* guide = GuideController::Instance(); guide && guide->guideIndex == static_cast<int>(GuideIndex::Skill))
        guide->NextStep();
}

void Pepper::Describe(nlohmann::json& out) const {
    out["battleNum"] = battleNum;
    out["extraNum"] = extraNum;
    out["count"] = Count();
    out["cap"] = Cap();
    out["createTime"] = createTime;
    out["TimeForCreate"] = TimeForCreate;
    out["pepperLevel"] = pepperLevel;
    out["pointDown"] = pointDown;
    out["pointIn"] = pointIn;
    // Can stay true after release, since OnPointerUp keeps the handle while the bomb falls.
    out["bomb"] = pepperCopy.Get() != nullptr;
}

}  // namespace bulwark
