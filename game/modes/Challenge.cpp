/*
 * Runs the challenge scene's round trip between the level select and a level. StartLevel or
 * StartWithoutTry stores the level change in MaskFinish and calls DoMask, which runs it once the
 * screen is covered; GenerateChallengeLv then builds the level, swaps the two sets of objects and
 * starts the aim line and the shooter. Win and Lose stop the shooter and open a pop, and the pop's
 * buttons destroy the level and call ResetPlantform. The methods share challengeScene, curLv,
 * gameover and aimLineState. Progress, tries and stars live in saved preferences, so UpdateUI and
 * UpdateCell have to follow a write to show it.
 */
#include "game/modes/Challenge.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Key.h"
#include "game/Game.h"
#include "game/combat/Alarm.h"
#include "game/combat/ShootBall3D.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/FlyDiamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/MultiHaptic.h"
#include "game/foundation/PSManager.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/ScrollView3D.h"
#include "game/foundation/TTADManager.h"
#include "game/foundation/TipPop.h"
#include "game/modes/Brick_Challenge.h"
#include "game/modes/ChallengeFind.h"
#include "game/modes/ChallengeSlider.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <cmath>

namespace bulwark {

namespace {

// Decides what bends the aim line, by object name. rfind with position 0 matches a prefix alone,
// so "Brick_normal12" counts as well as the side walls "left" and "right". The level's "top" and
// "Down" walls are not on the list, and the line runs through them.
bool KeptByAimLine(const engine::RaycastHit& hit) {
    if (!hit.gameObject) return false;
    const std::string& name = hit.gameObject->GetName();
    return name.rfind("Brick", 0) == 0 || name == "left" || name == "right";
}

// Collects every accepted hit within kAimLength without relying on an order, so callers pick the
// closest with GetNearestObj. Taking the closest hit before filtering would let an ignored object
// hide a brick behind it.
std::vector<engine::RaycastHit> AimCast(const glm::vec3& from, const glm::vec3& d) {
    std::vector<engine::RaycastHit> kept;
    const engine::Ray ray{from, d};
    for (const engine::RaycastHit& hit :
         engine::Engine::Current()->Get<engine::PhysicsWorld>().RaycastAll(ray, Challenge::kAimLength, engine::PhysicsWorld::kAllLayers, false))
        if (KeptByAimLine(hit)) kept.push_back(hit);
    return kept;
}

void SetShown(const engine::Handle<engine::GameObject>& h, bool shown) {
    if (engine::GameObject* go = h.Get()) go->SetActive(shown);
}

// Adds `fn` to a button found by name inside the pop, with `owner` as the listener's owner. If the
// child or its Button is absent, `fn` is dropped and that action does not exist, so the names here
// must match the pop's template.
void OnButton(engine::GameObject* pop, const char* name, const engine::Object& owner, std::function<void()> fn) {
    engine::GameObject* button = challenge_find::Deep(pop, name);
    if (!button) return;
    if (auto* b = button->GetComponent<engine::Button>()) b->onClick.AddListener(&owner, std::move(fn));
}

}  // namespace

Challenge* Challenge::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Challenge>() : nullptr;
}

// Gives the first level not yet passed. A stored 0 becomes 1 and a stored 60 becomes 51, which
// stands for fifty passed levels. The saved value is not corrected, so the warning comes back at
// each call until PassChallengeLv writes a new one.
int Challenge::MaxUnLockLv() {
    const int stored = GamePrefs::GetInt(RecorderKey::maxUnLockLv);
    const int lv = std::clamp(stored, 1, kLevels + 1);
    if (lv != stored) engine::LogLine(engine::LogLevel::Warning) << "maxUnLockLv " << stored << " is outside 1.." << kLevels + 1 << "; using " << lv;
    return lv;
}

void Challenge::Awake() { engine::Engine::Current()->RegisterInstance(this); }

// The platform's rest position has to be read before a level slides it away, because both slides
// are computed from it. InitCell comes before UpdateCell, whose loop is bounded by the size of the
// arrays InitCell fills.
void Challenge::Start() {
    UpdateUI();
    if (engine::GameObject* p = plantform.Get()) plantformPos = p->GetTransform()->GetPosition();
    InitCell();
    UpdateCell();
}

void Challenge::Update() {
    // Developer key: the reward stars' flight, crediting nothing.
    if (engine::Engine::Current()->Get<engine::EventSystem>().WasKeyPressedThisFrame(engine::Key::P))
        if (FlyDiamond* fly = FlyDiamond::Instance())
            if (engine::GameObject* from = generatePos.Get()) fly->Challenge_Star(from->GetTransform());
}

// The first open level minus one is the number passed: 1 gives "0/50" and 51 gives "50/50". Each
// label is optional.
void Challenge::UpdateUI() {
    if (engine::TextMesh* t = passText.Get()) t->text = std::to_string(MaxUnLockLv() - 1) + "/" + std::to_string(kLevels);
    if (engine::TextMesh* t = retry.Get()) t->text = std::to_string(GamePrefs::GetInt(RecorderKey::RemainChallenge)) + "/3";
    if (engine::TextMesh* t = starText.Get()) t->text = std::to_string(Diamond::ReadBalance());
}

// Fades the mask in over 0.3 s, runs MaskFinish at full cover, then fades out over 0.25 s.
// MaskFinish must be set before the call; without a mask image it runs before DoMask returns.
void Challenge::DoMask() {
    engine::Image* image = mask.Get();
    if (!image) {
        // No mask in this scene: the change happens at once.
        if (MaskFinish) MaskFinish();
        return;
    }
    image->raycastTarget = true;  // no taps while the level changes
    // The tween ends some frames later, when the controller or the image may be gone, so both are
    // held by handle. They are tested separately: the mask still clears when the controller no
    // longer exists.
    engine::Handle<Challenge> self(this);
    engine::Handle<engine::Image> h(image);
    engine::Tweens::DoValue<float>(
        image, [](engine::Image& i) { return i.color.a; }, [](engine::Image& i, float a) { i.color.a = std::clamp(a, 0.0f, 1.0f); }, 1.0f, 0.3f)
        .OnComplete([self, h] {
            if (Challenge* c = self.Get())
                if (c->MaskFinish) {
                    // The handler may set a new one; it runs as it was when the mask was full.
                    std::function<void()> handler = c->MaskFinish;
                    // Runs from the local copy because assigning MaskFinish inside the handler
                    // destroys the stored closure together with the captures it is still reading.
                    handler();
                }
            // Fetched again, as the handler has just run and may have removed the image.
            engine::Image* i = h.Get();
            if (!i) return;
            engine::Tweens::DoValue<float>(
                i, [](engine::Image& m) { return m.color.a; }, [](engine::Image& m, float a) { m.color.a = std::clamp(a, 0.0f, 1.0f); }, 0.0f, 0.25f)
                .OnComplete([h] {
                    // Taps come back when the fade-out has finished, not when the new level is in
                    // place.
                    if (engine::Image* m = h.Get()) m->raycastTarget = false;
                });
        });
}

// Clearing the handle at once makes Shooter() return null from here on, which also ends the aim
// routine at its next pass.
void Challenge::DestroyScene() {
    if (engine::GameObject* level = challengeScene.Get()) engine::Engine::Current()->Destroy(level);
    challengeScene = nullptr;
}

// The ball parent stands outside the level object, so DestroyScene does not reach what hangs under
// it. It is emptied on both ways: when a level is built and when the level select returns.
void Challenge::ClearBall() {
    engine::GameObject* parent = ballParent.Get();
    if (!parent) return;
    for (engine::Transform* child : parent->GetTransform()->GetChildren()) engine::Engine::Current()->Destroy(child->GetGameObject());
}

// The target is the rest position plus 100 along z, not the current position plus 100, so calling
// it twice does not push the platform further away.
void Challenge::RemovePlantform() {
    if (engine::GameObject* p = plantform.Get())
        engine::Tweens::DoMove(p->GetTransform(), plantformPos + glm::vec3(0.0f, 0.0f, 100.0f), 0.3f);
    if (ScrollView3D* scroll = ScrollView3D::Instance()) scroll->ResetCamera();
}

ShootBall3D* Challenge::Shooter() const {
    engine::GameObject* level = challengeScene.Get();
    return level ? level->GetComponentInChildren<ShootBall3D>() : nullptr;
}

// Builds level `lv`, clamped to 1..50, and switches the scene from level select to play. It does
// not remove a previous level: callers run DestroyScene first, since challengeScene is overwritten
// here and the old object would lose its handle.
void Challenge::GenerateChallengeLv(int lv) {
    lv = std::clamp(lv, 1, kLevels);
    // Level n sits at index n - 1. A list that is too short gives an empty name, which counts as
    // no template. Mixing an element with a temporary makes the expression a copy, and the
    // reference keeps that copy alive.
    const std::string& templ = challenges.size() >= static_cast<std::size_t>(lv) ? challenges[lv - 1] : std::string();
    engine::GameObject* level = templ.empty() ? nullptr : engine::Engine::Current()->GetTemplates().Instantiate(templ);
    // Stored before Shooter() is called below, because that method searches this handle.
    challengeScene = level;
    // Win ignores calls while this is set, so a level started after a loss needs it cleared.
    gameover = false;
    ClearBall();
    // The lists are named from the level select's side: hideGO is hidden there and shown now,
    // showGO the reverse. ResetPlantform applies the opposite.
    for (const auto& go : hideGO) SetShown(go, true);
    for (const auto& go : showGO) SetShown(go, false);
    RemovePlantform();
    ShootBall3D* shooter = Shooter();
    if (!level || !shooter) {
        engine::LogLine(engine::LogLevel::Error) << "challenge level " << lv << " could not be built";
        return;
    }
    engine::GameObject* go = shooter->GetGameObject();
    auto* line = go->GetComponent<engine::LineRenderer>();
    if (!line) line = go->AddComponent<engine::LineRenderer>();
    // The aim line's look ("LineMat"): a bright dashed white, tiled along its length.
    line->SetColor({1.0f, 1.0f, 1.0f, 0.85f});
    line->startWidth = 0.5f;
    line->endWidth = 0.0f;
    // One point each for the muzzle, the first hit and the end of the bounce, matching the three
    // entries of aimPoints_. AimLine fills them in.
    line->SetPositionCount(3);
    line->textureMode = engine::LineTextureMode::Tile;  // the engine draws no shadows
    // Set before the routine starts, as its loop tests the flag before the first pass.
    aimLineState = true;
    engine::Transform* muzzle = go->GetTransform()->Find("generatePos");
    // A fort without a "generatePos" child passes an empty handle, and the routine then ends
    // without drawing.
    StartRoutine(AimLine(muzzle ? engine::Handle<engine::GameObject>(muzzle->GetGameObject()) : engine::Handle<engine::GameObject>()), "AimLine");
    // Firing: the shooter's ball loop runs while the level does; balls fly along the aim line.
    shooter->shootSwitch = true;
    shooter->StartShoot();
}

// The result points into `hits`, so the vector must outlive it. The strict comparison keeps the
// first of equals: distances 7, 4, 4 give the second entry.
const engine::RaycastHit* Challenge::GetNearestObj(const std::vector<engine::RaycastHit>& hits, const glm::vec3& from) {
    const engine::RaycastHit* best = nullptr;
    float bestDistance = 0.0f;
    for (const engine::RaycastHit& hit : hits) {
        const float d = glm::length(hit.point - from);
        if (!best || d < bestDistance) {
            best = &hit;
            bestDistance = d;
        }
    }
    return best;
}

// Computes the line's two segments. `d` must have length 1, because it is multiplied by kAimLength
// to place the open ends. The size is always set to three, which lets AimLine index 0 to 2
// unchecked.
void Challenge::AimLinePass(const glm::vec3& muzzle, const glm::vec3& d) {
    aimPoints_.assign(3, muzzle);
    const std::vector<engine::RaycastHit> first = AimCast(muzzle, d);
    const engine::RaycastHit* hit = GetNearestObj(first, muzzle);
    // With nothing in reach both ends coincide 30 units out, so the second segment has no length.
    if (!hit) {
        aimPoints_[1] = aimPoints_[2] = muzzle + d * kAimLength;
        return;
    }
    engine::LogLine(engine::LogLevel::Debug) << "aim line hits " << hit->gameObject->GetName();
    aimPoints_[1] = hit->point;
    // Example: from the origin along (0.6, 0, -0.8), a face at x = 9 with normal (-1, 0, 0) is hit
    // at (9, 0, -12). The reflected direction is (-0.6, 0, -0.8), and with no second hit the line
    // ends at (-9, 0, -36).
    const glm::vec3 r = glm::reflect(d, hit->normal);
    const glm::vec3 from = hit->point;
    // Cast from just off the surface, so the bounce does not find the face it starts on.
    const std::vector<engine::RaycastHit> second = AimCast(from + r * 1e-3f, r);
    const engine::RaycastHit* next = GetNearestObj(second, from);
    aimPoints_[2] = next ? next->point : from + r * kAimLength;
}

// Redraws the line once per frame until aimLineState is cleared, the muzzle dies or the level is
// destroyed. Muzzle and shooter are looked up anew in each pass, because any of them can vanish
// while the routine waits for the next frame.
engine::Routine Challenge::AimLine(engine::Handle<engine::GameObject> muzzle) {
    while (aimLineState) {
        engine::GameObject* m = muzzle.Get();
        ShootBall3D* shooter = Shooter();
        if (!m || !shooter) break;
        const glm::vec3 d = -m->GetTransform()->GetForward();
        AimLinePass(m->GetTransform()->GetPosition(), d);
        if (auto* line = shooter->GetGameObject()->GetComponent<engine::LineRenderer>())
            for (int i = 0; i < 3; ++i) line->SetPosition(i, aimPoints_[static_cast<std::size_t>(i)]);
        co_await engine::NextFrame{};
    }
}

// Saves progress and pays the reward for curLv. With 7 as the first open level, passing 7 stores 8
// while replaying 3 changes nothing; passing 50 stores 51. Replays are paid the same stars.
void Challenge::PassChallengeLv(bool doublestar) {
    if (curLv >= MaxUnLockLv()) GamePrefs::SetInt(RecorderKey::maxUnLockLv, std::min(curLv + 1, kLevels + 1));
    const int stars = doublestar ? 20 : 10;
    // Without a Diamond object in the scene the sum is written straight to the saved balance, so
    // the reward is kept.
    if (Diamond* diamond = Diamond::Instance()) diamond->GetDiamond(stars);
    else GamePrefs::SetInt(RecorderKey::star, Diamond::ReadBalance() + stars);
    if (TTADManager* ads = TTADManager::Instance()) ads->Get_Coins(stars, "Challenge");
    if (FlyDiamond* fly = FlyDiamond::Instance())
        if (engine::GameObject* from = generatePos.Get()) fly->Challenge_Star(from->GetTransform());
    UpdateUI();
}

void Challenge::DelayPassChallengeLv(bool doublestar) {
    engine::Handle<Challenge> self(this);
    Invoke("DelayPassChallengeLv", 0.0f, [self, doublestar] {
        if (Challenge* c = self.Get()) c->PassChallengeLv(doublestar);
    });
}

// Undoes the switch made by GenerateChallengeLv. The level itself is not destroyed here; Win and
// Lose do that first. New progress must be saved before the call, as UpdateCell reads it from the
// preferences.
void Challenge::ResetPlantform() {
    if (engine::GameObject* p = plantform.Get()) engine::Tweens::DoMove(p->GetTransform(), plantformPos, 0.3f);
    for (const auto& go : hideGO) SetShown(go, false);
    for (const auto& go : showGO) SetShown(go, true);
    UpdateCell();
    if (ChallengeSlider* slider = ChallengeSlider::Instance()) slider->CheckPoint();
    aimLineState = false;
    ClearBall();  // no ball of the last level flies on over the level select
}

// Does the same reset through Invoke but puts aimLineState back afterwards. Both assignments
// happen within one call, so a running aim routine never sees the cleared flag and carries on.
void Challenge::DelayResetPlantform() {
    engine::Handle<Challenge> self(this);
    Invoke("DelayResetPlantform", 0.0f, [self] {
        Challenge* c = self.Get();
        if (!c) return;
        const bool aiming = c->aimLineState;
        c->ResetPlantform();
        c->aimLineState = aiming;
    });
}

void Challenge::OnHomeBtn() {
    GamePrefs::SetInt(RecorderKey::FromChallenge, 1);
    // The time scale is global and would otherwise carry over into the next scene.
    engine::Time::SetTimeScale(1.0f);
    engine::Engine::Current()->GetScenes().LoadScene(kMainScene);
}

// Creates the grid of ten rows by five columns and records each cell's state objects. The arrays
// get their full size first, so if the cell template is missing the remaining entries are empty
// handles, which SetShown skips.
void Challenge::InitCell() {
    engine::Engine* e = engine::Engine::Current();
    const glm::vec3 first = firstCellPos ? firstCellPos->GetTransform()->GetPosition() : GetTransform()->GetPosition();
    normals.assign(kLevels, {});
    unlocks.assign(kLevels, {});
    owners.assign(kLevels, {});
    cells.assign(kLevels, {});
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 5; ++c) {
            // Row 2, column 3 is level 5 * 2 + 3 + 1 = 14.
            const int level = 5 * r + c + 1;
            engine::GameObject* cell = e->GetTemplates().Instantiate(challengeCell, GetTransform());
            if (!cell) return;
            cell->SetName("cell" + std::to_string(level));
            engine::Transform* t = cell->GetTransform();
            // Columns step by -5.4 in x and rows by 5.4 in z, with 3 more after each pair of rows,
            // since r / 2 is an integer division. Level 14 (r = 2, c = 3) lies at (-16.2, 0, 10.8
            // + 3 = 13.8) from the first cell.
            t->SetPosition(first + glm::vec3(static_cast<float>(c) * -5.4f, 0.0f,
                                             static_cast<float>(r) * 5.4f + 3.0f * static_cast<float>(r / 2)));
            t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            challenge_find::SetCellLevel(*cell, level);
            const std::size_t i = static_cast<std::size_t>(level - 1);
            cells[i] = cell;
            engine::Transform* normal = t->Find("normal");
            normals[i] = normal ? normal->GetGameObject() : nullptr;
            engine::Transform* unlock = t->Find("unlock");
            unlocks[i] = unlock ? unlock->GetGameObject() : nullptr;
            engine::Transform* owner = t->Find("owner");
            owners[i] = owner ? owner->GetGameObject() : nullptr;
            engine::Transform* tank = t->Find("normal/tank");
            if (!tank) continue;
            // The model goes in before the marker below, so it is child 0 of the tank, the one
            // SpinCurrent turns. The copy under "owner" is not made here but when UpdateCell first
            // shows that level as passed.
            if (i < fortModels.size()) e->GetTemplates().Instantiate(fortModels[i], tank);
            if (const PSManager* ps = PSManager::Instance())
                if (engine::GameObject* marker = e->GetTemplates().Instantiate(ps->Challengelv, tank))
                    marker->GetTransform()->SetPosition(tank->GetPosition() + glm::vec3(0.0f, -2.5f, 0.0f));
        }
}

// Turns the first child, which is the fort model, and leaves the marker beside it still.
void Challenge::SpinCurrent(engine::GameObject* tank) {
    if (!tank || tank->GetTransform()->GetChildCount() == 0) return;
    engine::Transform* model = tank->GetTransform()->GetChild(0);
    if (engine::Tweens::IsTweening(model)) return;  // a refresh leaves a running spin as it is
    engine::Tweens::DoLocalRotate(model, {0.0f, -50.0f, 0.0f}, 5.0f, engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
}

// Picks one of three looks per cell. With 7 as the first open level and a best fort level of 9,
// cells 1 to 6 show "owner", 7 shows "normal" and 8 onwards "unlock". With a best fort level of 5,
// cell 7 stays closed as well.
void Challenge::UpdateCell() {
    const int a = MaxUnLockLv();
    const int m = GamePrefs::GetInt(RecorderKey::maxFortLv);
    engine::Engine* e = engine::Engine::Current();
    for (int lv = 1; lv <= kLevels && static_cast<std::size_t>(lv) <= normals.size(); ++lv) {
        const std::size_t i = static_cast<std::size_t>(lv - 1);
        const bool passed = lv < a;
        const bool current = lv == a && m >= a;
        SetShown(normals[i], current);
        // Despite its name this child is the closed look: the template puts the cover and the lock
        // under it.
        SetShown(unlocks[i], !passed && !current);
        SetShown(owners[i], passed);
        // The child count test makes repeated refreshes harmless: a model is added once and not
        // stacked.
        if (passed)
            if (engine::GameObject* owner = owners[i].Get())
                if (engine::Transform* tank = owner->GetTransform()->Find("tank"); tank && tank->GetChildCount() == 0 && i < fortModels.size())
                    e->GetTemplates().Instantiate(fortModels[i], tank);
        if (current)
            if (engine::GameObject* normal = normals[i].Get())
                if (engine::Transform* tank = normal->GetTransform()->Find("tank")) SpinCurrent(tank->GetGameObject());
    }
}

// The try is not spent at the tap but under the mask, once the level has been built. With 3 tries
// left the label becomes "2/3"; at 0 nothing is masked and `openRetry` is called instead.
void Challenge::StartLevel(int lv, const std::function<void()>& openRetry) {
    const int tries = GamePrefs::GetInt(RecorderKey::RemainChallenge);
    if (tries <= 0) {
        if (openRetry) openRetry();
        return;
    }
    engine::Handle<Challenge> self(this);
    MaskFinish = [self, lv, tries] {
        Challenge* c = self.Get();
        if (!c) return;
        // Must come before the build, which overwrites the handle to the old level.
        c->DestroyScene();
        c->GenerateChallengeLv(lv);
        c->curLv = lv;
        GamePrefs::SetInt(RecorderKey::RemainChallenge, tries - 1);
        if (engine::TextMesh* t = c->retry.Get()) t->text = std::to_string(tries - 1) + "/3";
        c->UpdateUI();
    };
    DoMask();
}

// Swaps the level as StartLevel does but leaves the try count alone. `thenUnderMask` runs last,
// with the new level built and curLv set, while the screen is still covered.
void Challenge::StartWithoutTry(int lv, std::function<void()> thenUnderMask) {
    engine::Handle<Challenge> self(this);
    MaskFinish = [self, lv, then = std::move(thenUnderMask)] {
        Challenge* c = self.Get();
        if (!c) return;
        c->DestroyScene();
        c->GenerateChallengeLv(lv);
        c->curLv = lv;
        if (then) then();
    };
    DoMask();
}

engine::GameObject* Challenge::MakePop(const std::string& templ, const char* name) {
    engine::GameObject* canvas = engine::Engine::Current()->Find("Canvas");
    engine::GameObject* pop = engine::Engine::Current()->GetTemplates().Instantiate(templ, canvas ? canvas->GetTransform() : nullptr);
    if (pop) pop->SetName(name);
    return pop;
}

// Searches by the "fort" tag instead of Shooter(), so it does not depend on challengeScene. It
// only clears the switch and leaves the component in place.
void Challenge::StopShooter() {
    for (engine::GameObject* fort : engine::Engine::Current()->FindGameObjectsWithTag("fort"))
        if (auto* shooter = fort->GetComponent<ShootBall3D>()) shooter->shootSwitch = false;
}

// Stops the firing and offers the reward. Nothing is saved or paid at this point; that happens in
// `finish` when a button is used.
void Challenge::Win() {
    if (gameover) return;  // a brick broken in the frame the level was lost wins nothing
    engine::GameObject* pop = MakePop(PassPop, "PassPop(Clone)");
    StopShooter();
    if (!pop) return;
    engine::Handle<Challenge> self(this);
    engine::Handle<engine::GameObject> popHandle(pop);
    // One claim per pop: a video that answers after the plain claim (the pop on its way out)
    // pays nothing.
    auto claimed = std::make_shared<bool>(false);
    // Both buttons hold their own copy of this closure, and the shared pointer gives the copies
    // one flag. A plain bool captured by value would be separate in each, and both claims could
    // pay.
    auto finish = [self, popHandle, claimed](bool doublestar) {
        Challenge* c = self.Get();
        if (!c || !popHandle || *claimed) return;  // the pop or the scene is gone: nothing is paid
        *claimed = true;
        // Comes before ResetPlantform, so that the refreshed cells already show the next level as
        // open.
        c->PassChallengeLv(doublestar);
        c->DestroyScene();
        engine::Engine::Current()->Destroy(popHandle.Get());
        if (TTADManager* ads = TTADManager::Instance()) ads->Quest(std::to_string(c->curLv), "success");
        c->ResetPlantform();
    };
    OnButton(pop, "yes", *pop, [finish] { finish(false); });
    OnButton(pop, "double", *pop, [finish, popHandle] {
        engine::GameObject* p = popHandle.Get();
        if (!p) return;
        TTADManager::RequestVideo(*p, "DoubleChallenge", [finish] {
            if (TTADManager* a = TTADManager::Instance()) a->Ad_View("DoubleChallenge");
            finish(true);
        });
    });
}

// Opens the pop without touching popCount. The template's buttons do nothing by themselves, so the
// caller has to wire them through the returned object.
engine::GameObject* Challenge::OpenRetryPop() {
    engine::GameObject* canvas = engine::Engine::Current()->Find("Canvas");
    engine::GameObject* pop = engine::Engine::Current()->GetTemplates().Instantiate(RetryPop, canvas ? canvas->GetTransform() : nullptr);
    if (pop) pop->SetName("RetryPop(Clone)");
    return pop;
}

// Clears the field and marks the level lost. The flag is set before the pop is created, so Win
// stays blocked even when the pop's template is missing. The spent try is not given back.
void Challenge::Lose() {
    for (engine::GameObject* go : engine::Engine::Current()->FindGameObjectsWithTag("Brick"))
        if (auto* brick = go->GetComponent<Brick_Challenge>()) brick->AllDestroied();
    if (Alarm* alarm = Alarm::Instance()) alarm->StopAlarm();
    MultiHaptic::HapticHeavy();
    gameover = true;
    if (TTADManager* ads = TTADManager::Instance()) ads->Quest(std::to_string(curLv), "fail");
    engine::GameObject* pop = MakePop(FailPop, "FailPop(Clone)");
    StopShooter();
    if (!pop) return;
    engine::Handle<Challenge> self(this);
    engine::Handle<engine::GameObject> popHandle(pop);
    // The level object stays behind the pop until this button is pressed.
    OnButton(pop, "yes", *pop, [self, popHandle] {
        Challenge* c = self.Get();
        if (!c) return;
        if (engine::GameObject* p = popHandle.Get()) engine::Engine::Current()->Destroy(p);
        c->DestroyScene();
        c->ResetPlantform();
        c->UpdateUI();
    });
}

void Challenge::Describe(nlohmann::json& out) const {
    out["curLv"] = curLv;
    out["gameover"] = gameover;
    out["popCount"] = popCount;
    out["aimLineState"] = aimLineState;
    out["inLevel"] = static_cast<bool>(challengeScene);
    if (const engine::TextMesh* t = retry.Get()) out["retry"] = t->text;
    if (const engine::TextMesh* t = passText.Get()) out["passText"] = t->text;
    if (const engine::TextMesh* t = starText.Get()) out["starText"] = t->text;
}

}  // namespace bulwark
