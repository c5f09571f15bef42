/*
 * Places forts on empty slots, singly on a repeating timer and in bursts, and runs the big-crate
 * pop. Timer and bursts both go through AutoGenerate, which places at most one fort and reports
 * whether it did. Requests for a burst add to saveNumber, which one Accumulate routine works off,
 * with accuing marking that it runs. The pop holds the time scale at 0 from OnBigClick to
 * OnCloseBtn, so its tweens run in real time; a reward adds a burst and closes the pop if it is
 * still open.
 */
#include "game/board/PackageManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/art/CrateArt.h"
#include "game/board/BigPackage.h"
#include "game/board/BoardMeshes.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortManager3D.h"
#include "game/board/FortPackage.h"
#include "game/board/FortTables.h"
#include "game/board/Plantform3D.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/PSManager.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/TTADManager.h"
#include "game/foundation/TipPop.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace bulwark {

namespace {

constexpr const char* kOfferName = "occupied_package";
// Shared by InvokeRepeating and CancelInvoke, which must use the same name for the timer to stop.
constexpr const char* kRepeatingDrop = "AutoGenerate";

// A crate on a slot: its model and a collider the pointer can press.
engine::GameObject* BuildCrate(engine::Scene& scene, const char* name, engine::Mesh mesh, float radius) {
    engine::GameObject* root = scene.CreateGameObject(name);
    auto* touch = root->AddComponent<engine::SphereCollider>();
    // Raises the sphere so that most of it lies above the slot: with radius 1.6 the centre is at
    // 1.12 and the sphere spans -0.48 to 2.72.
    touch->center = {0.0f, radius * 0.7f, 0.0f};
    touch->radius = radius;
    engine::GameObject* model = scene.CreateGameObject("model", root->GetTransform());
    BoardMeshes::Show(*model, std::make_shared<engine::Mesh>(std::move(mesh)));
    return root;
}

void SetAlpha(engine::Image& image, float alpha) { image.color.a = std::clamp(alpha, 0.0f, 1.0f); }

}  // namespace

PackageManager* PackageManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<PackageManager>() : nullptr;
}

void PackageManager::RegisterTemplates(engine::Templates& templates) {
    templates.Register(kFortPackagePath, [](engine::Scene& scene) {
        engine::GameObject* crate = BuildCrate(scene, "FortPackage", art::CrateModel(), 1.6f);
        crate->AddComponent<FortPackage>();
        return crate;
    });
    templates.Register(kBigPackagePath, [](engine::Scene& scene) {
        engine::GameObject* crate = BuildCrate(scene, "BigPackage", art::BigCrateModel(), 1.8f);
        crate->AddComponent<BigPackage>()->go = crate;
        return crate;
    });
}

void PackageManager::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void PackageManager::OnEnable() {
    engine::Handle<PackageManager> self(this);
    // The first wait is as long as the later ones, so enabling does not drop a fort at once.
    InvokeRepeating(kRepeatingDrop, kDropSeconds, kDropSeconds, [self] {
        if (PackageManager* manager = self.Get()) manager->AutoGenerate();
    });
    // A burst cut off by a deactivation goes on where it stopped.
    if (saveNumber > 0) StartBurst();
}

void PackageManager::OnDisable() {
    // Without this, each switch off and on would add another timer. saveNumber is kept, for
    // OnEnable to resume from.
    CancelInvoke(kRepeatingDrop);
    accuing = false;  // the routine stops with the behaviour
}

int PackageManager::BoxLevel() {
    const int stored = GamePrefs::GetInt(RecorderKey::maxFortLv);
    const int top = std::clamp(stored, 1, fort::kLevelCount);
    if (top != stored)
        engine::LogLine(engine::LogLevel::Warning)
            << "drops: 'maxFortLv' holds " << stored << ", outside 1.." << fort::kLevelCount << "; using " << top;
    const auto* shop = ShopManager::Instance();
    // Level 1 reads entry 0. The shop's table comes first, and the built-in one serves when there
    // is no shop.
    return shop ? shop->boxLv[static_cast<std::size_t>(top - 1)] : fort::boxLv[static_cast<std::size_t>(top - 1)];
}

// Returns true just when a fort was placed. A full board, a merge guide still at 0, a missing
// manager or an unknown template gives false and changes nothing, so callers can simply try again
// later.
bool PackageManager::AutoGenerate() {
    Plantform3D* board = Plantform3D::Instance();
    if (!board) return false;
    const std::vector<int> empty = board->GetEmptyIndex();
    if (empty.empty()) return false;
    if (GamePrefs::GetInt(RecorderKey::MergeGuide) == 0) return false;
    // Range leaves out its upper end: with three empty slots it picks index 0, 1 or 2.
    const int slot = empty[static_cast<std::size_t>(
        engine::Engine::Current()->GetRandom().Range(0, static_cast<int>(empty.size())))];
    auto* holder = FortManager3D::Instance();
    auto* spawner = FortGenerate3D::Instance();
    const std::string* fortTemplate = holder ? holder->TemplateOf(BoxLevel()) : nullptr;
    if (!fortTemplate || !spawner) return false;
    if (!spawner->GenerateFort(slot, *fortTemplate)) return false;
    ++placed_;
    return true;
}

void PackageManager::GenerateByEvent() { GenerateByEvent(kBurstSize); }

void PackageManager::GenerateByEvent(int number) {
    // A negative number would take forts away from a burst already waiting.
    if (number < 1) {
        engine::LogLine(engine::LogLevel::Warning) << "drops: a burst of " << number << " forts asked for; nothing to drop";
        return;
    }
    // Requests add up: with 3 forts still waiting, a request for 5 makes 8.
    saveNumber += number;
    // The routine may still be in its last wait with nothing pending: it takes these on, so
    // that one counter is never drained by two routines at once.
    if (!accuing) StartBurst();
}

void PackageManager::GenerateByBig() { GenerateByEvent(kBurstSize); }

void PackageManager::StartBurst() {
    // On an inactive manager the number stays in saveNumber, and OnEnable starts the routine
    // later.
    if (accuing || !IsActiveAndEnabled()) return;
    StartRoutine(Accumulate(), "Accumulate");
}

engine::Routine PackageManager::Accumulate() {
    accuing = true;
    while (saveNumber > 0) {
        // A failed drop is not counted off, so on a full board the burst keeps waiting and tries
        // again at each step until a slot is free.
        if (AutoGenerate()) --saveNumber;
        co_await engine::WaitSeconds{kBurstStepSeconds};
    }
    accuing = false;
}

void PackageManager::OnBigClick(engine::GameObject* crate, int slot) {
    engine::Time::SetTimeScale(0.0f);
    popOpen_ = true;
    if (engine::Image* mask = popMask.Get()) {
        engine::GameObject* maskObject = mask->GetGameObject();
        // Its resting alpha, unless a closing fade was cut short.
        const float alpha = engine::Tweens::Kill(mask) > 0 ? kMaskAlpha : mask->color.a;
        // Made clear before the object is switched on, so the full dark does not flash up ahead of
        // the fade.
        SetAlpha(*mask, 0.0f);
        maskObject->SetActive(true);
        engine::Tweens::DoValue<float>(
            mask, [](engine::Image& i) { return i.color.a; }, [](engine::Image& i, float a) { SetAlpha(i, a); }, alpha,
            kPopSeconds)
            .SetUpdate(true);
    }
    if (engine::GameObject* panel = bigPop.Get()) {
        // A closing shrink still under way would end by switching the mask off under the reopened
        // pop.
        engine::Tweens::Kill(panel);
        panel->GetTransform()->SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::DoScale(panel->GetTransform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    if (crate) {
        engine::Handle<engine::GameObject> crateHandle(crate);
        engine::Handle<PackageManager> self(this);
        engine::Tweens::DoScale(crate->GetTransform(), 0.0f, kPopSeconds)
            .SetEase(engine::Ease::InBack)
            .SetUpdate(true)
            .OnComplete([crateHandle, slot, self] {
                // If something else destroyed the crate meanwhile, this is null and matches just
                // an empty slot, so the clearing below changes nothing.
                engine::GameObject* gone = crateHandle.Get();
                if (gone) engine::Engine::Current()->Destroy(gone);
                // Only the crate leaves the slot: whatever took its place since stays.
                if (Plantform3D* board = Plantform3D::Instance();
                    board && slot >= 0 && slot < board->SlotCount() && board->OccupantOf(slot) == gone)
                    board->plantforms_go[static_cast<std::size_t>(slot)] = nullptr;
                if (PackageManager* manager = self.Get()) {
                    manager->accuNumber = 0;
                    manager->hasAccu = false;
                }
            });
    }
    CheckBtn();
}

void PackageManager::CheckBtn() {
    if (engine::Button* button = adBtn.Get()) button->SetInteractable(false);
}

void PackageManager::OnSureBtn() {
    // One reward per request: a handler left from an earlier tap must not pay again.
    if (auto* ads = TTADManager::Instance(); ads && ads->couldShow) ads->RemoveRewardFinish(*this);
    engine::Handle<PackageManager> self(this);
    TTADManager::RequestVideo(*this, kOfferName, [self] {
        if (PackageManager* manager = self.Get()) manager->OnBigReward();
    });
}

// The answer can come after the player has closed the pop: the burst is still paid, and the close
// is skipped.
void PackageManager::OnBigReward() {
    if (auto* ads = TTADManager::Instance()) ads->Ad_View(kOfferName);
    GenerateByBig();
    if (popOpen_) OnCloseBtn();
}

void PackageManager::OnCloseBtn() {
    // A second tap during the closing tweens must not restart them or touch the time scale again.
    if (!popOpen_) return;
    popOpen_ = false;
    engine::Handle<engine::Image> mask = popMask;
    if (engine::GameObject* panel = bigPop.Get()) {
        engine::Handle<engine::GameObject> panelHandle(panel);
        engine::Tweens::Kill(panel);
        engine::Tweens::DoScale(panel->GetTransform(), 0.0f, kPopSeconds)
            .SetEase(engine::Ease::InBack)
            .SetUpdate(true)
            .OnComplete([panelHandle, mask] {
                // Back to full size in the same step that hides the mask, so the panel is not seen
                // jumping back.
                if (engine::GameObject* p = panelHandle.Get()) p->GetTransform()->SetLocalScale(glm::vec3(1.0f));
                if (engine::Image* m = mask.Get()) m->GetGameObject()->SetActive(false);
            });
    }
    if (engine::Image* image = mask.Get()) {
        engine::Tweens::Kill(image);
        engine::Tweens::DoValue<float>(
            image, [](engine::Image& i) { return i.color.a; }, [](engine::Image& i, float a) { SetAlpha(i, a); }, 0.0f,
            kPopSeconds)
            .SetUpdate(true)
            .OnComplete([mask] {
                // Restores the resting alpha on the hidden mask, since the next opening reads it
                // as its fade target.
                if (engine::Image* m = mask.Get()) SetAlpha(*m, kMaskAlpha);
            });
    }
    // The game resumes at once, while the pop is still shrinking in real time.
    engine::Time::SetTimeScale(1.0f);
}

void PackageManager::PackageOpenAt(const glm::vec3& position) {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("package");
    auto* effects = PSManager::Instance();
    if (!effects) return;
    engine::GameObject* burst = engine::Engine::Current()->GetTemplates().Instantiate(
        effects->PackageOpen, position, glm::quat(glm::radians(glm::vec3(-90.0f, 0.0f, 0.0f))), nullptr);
    if (!burst) return;
    // The effect may be gone before the delayed call runs, so the call holds a handle and not the
    // pointer.
    engine::Handle<engine::GameObject> handle(burst);
    Invoke("DestroyPackageOpen", PSManager::kGiveBackSeconds, [handle] {
        if (engine::GameObject* go = handle.Get()) engine::Engine::Current()->Destroy(go);
    });
}

void PackageManager::Describe(nlohmann::json& out) const {
    out["saveNumber"] = saveNumber;
    out["accuing"] = accuing;
    out["placed"] = placed_;
    out["popOpen"] = popOpen_;
    out["adInteractable"] = adBtn ? adBtn->GetInteractableSelf() : false;
}

}  // namespace bulwark
