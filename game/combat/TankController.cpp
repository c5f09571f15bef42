/*
 * Turns a fort towards its target and keeps its level label in place. A search looks for the
 * nearest zombie and starts a turn; a turn that lines up with a held target gives way to tracking;
 * tracking that finds its target gone starts the search again. These steps share `aim_` and
 * `aimTarget`, and `LateUpdate` walks the list once a frame. The IO battle uses a coroutine of its
 * own, which turns the same transform without entering the list.
 */
#include "game/combat/TankController.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/board/FortLvPanel.h"
#include "game/board/Plantform3D.h"
#include "game/board/TankMerge3D.h"
#include "game/combat/BrickFire.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/ShootBall3D.h"
#include "game/combat/Targeting.h"
#include "game/modes/Battle.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace bulwark {

namespace {
constexpr float kSearchScale = 0.85f;
constexpr float kSearchSeconds = 0.1f;
}  // namespace

void TankController::OnEnable() {
    // Comes before the panel checks, so a fort aims even where there is no panel to hold its
    // label.
    AimNearestBrick();
    auto* panel = FortLvPanel::Instance();
    if (!panel) return;
    if (!lvText) lvText = panel->CreateLvText();
    engine::GameObject* label = lvText.Get();
    if (!label) return;
    label->SetActive(true);
    const std::string text = std::to_string(FortLevel());
    FortLvPanel::SetLabelText(*label, text);
    // One less than the digit count: level 7 gives 0 and no widening, level 128 gives 2 and widens
    // the label by 14.
    length = static_cast<int>(text.size()) - 1;
    FortLvPanel::WidenLabel(*label, 7.0f * static_cast<float>(length));
    panel->UpdateLvText(label, LabelPoint(), length);
}

void TankController::Update() {
    if (auto* panel = FortLvPanel::Instance())
        if (engine::GameObject* label = lvText.Get()) panel->UpdateLvText(label, LabelPoint(), length);
}

void TankController::OnDisable() {
    aim_.clear();  // aiming ends with the fort, as routines do
    if (engine::GameObject* label = lvText.Get()) label->SetActive(false);
}

void TankController::OnDestroy() {
    if (engine::GameObject* label = lvText.Get()) engine::Engine::Current()->Destroy(label);
}

int TankController::FortLevel() const {
    if (auto* merge = GetGameObject()->GetComponent<TankMerge3D>())
        if (auto* ball = merge->shootBall.Get()) return ball->fortLv;
    return 0;
}

// Only x and z follow the anchor (or the fort without one); the height is fixed at -1.
glm::vec3 TankController::LabelPoint() const {
    const glm::vec3 p = lvAnchor ? lvAnchor->GetTransform()->GetPosition() : GetTransform()->GetPosition();
    return {p.x, -1.0f, p.z};
}

void TankController::AimNearestBrick() { BeginSearch(); }

// Clears the search, turn and track steps. The IO battle's routine is not in `aim_`, so it keeps
// running.
void TankController::StopAimNearestBrick() {
    aimTarget.Reset();
    StopAim();
}

// The target has to be dropped first: `BeginSearch` looks at once only when none is held, and
// otherwise just sets the scale.
void TankController::ChangeTarget() {
    StopAimNearestBrick();
    AimNearestBrick();
}

// Keeps the generator's order, on which the tie rule of `GetNearestZombie` depends. The raw
// pointers carry no spawn serial, so use the result at once and do not store it.
std::vector<TankController::Candidate> TankController::Candidates() {
    std::vector<Candidate> out;
    auto* generator = BrickGenerate::Instance();
    if (!generator) return out;
    out.reserve(generator->AttackZombies().size());
    for (const auto& h : generator->AttackZombies())
        if (Zombie* z = h.Get(); z && z->IsPresent()) out.push_back({z, z->GetTransform()->GetPosition()});
    return out;
}

// `field` is borrowed for this call alone. The search's first look happens inside it and reads
// `field_`; later looks find null and collect the candidates themselves.
void TankController::ChangeTarget(const std::vector<Candidate>& field) {
    field_ = &field;
    ChangeTarget();
    field_ = nullptr;
}

// The fort's own transform stands for "nothing found", so callers test `aimTarget`, which is reset
// before the look, to tell the two outcomes apart.
engine::Transform* TankController::GetNearestZombie() {
    aimTarget.Reset();
    if (!field_ && !BrickGenerate::Instance()) return GetTransform();
    const std::vector<Candidate> looked = field_ ? std::vector<Candidate>{} : Candidates();
    const std::vector<Candidate>& field = field_ ? *field_ : looked;
    const glm::vec3 here = GetTransform()->GetPosition();
    Zombie* best = nullptr;
    float bestDistance = 0.0f;
    for (const Candidate& c : field) {
        const float d = glm::distance(c.position, here);
        // Strictly closer only: of two at the same distance the earlier arrival stays.
        if (!best || d < bestDistance) {
            best = c.zombie;
            bestDistance = d;
        }
    }
    if (!best) return GetTransform();
    aimTarget = best;
    return best->GetTransform();
}

// A repeated call clears the zombie aim again but does not start a second routine while one is
// running.
void TankController::IOBattleAim() {
    StopAimNearestBrick();
    if (!ioAim_.IsRunning()) ioAim_ = StartRoutine(IOBattleAimIE(), "IOBattleAimIE");
}

// `phase` points into the frame of the awaiting `IOBattleAimIE`, which stays alive while this
// runs. A turn is not cut short when the phase drops below zero; the caller looks at it only after
// the turn ends.
engine::Routine TankController::TurnTowards(engine::Handle<engine::GameObject> target, float* phase) {
    for (;;) {
        engine::GameObject* go = target.Get();
        if (!go) co_return;
        const glm::vec3 d = GetTransform()->GetPosition() - go->GetTransform()->GetPosition();
        SetForward(glm::mix(GetTransform()->GetForward(), d, engine::Time::DeltaTime() / 3.0f));
        *phase -= engine::Time::DeltaTime();
        // The first test keeps a zero vector out of `normalize`. The gap of 0.01 between unit
        // vectors is an angle of about 0.57 degrees.
        if (glm::dot(d, d) < 1e-12f || glm::length(glm::normalize(GetTransform()->GetForward()) - glm::normalize(d)) < 0.01f) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine TankController::IOBattleAimIE() {
    engine::Random& random = engine::Engine::Current()->GetRandom();
    for (;;) {
        // The phase of the nearest brick, 2 to 4 s.
        float phase = random.Range(2.0f, 4.0f);
        for (;;) {
            engine::Transform* p = GetNearestBrick();
            // The fort's own transform means that no brick was found, so there is nothing to turn
            // to and the phase just runs down. Starting from 2.0 it takes seven waits of 0.3 s to
            // reach -0.1.
            if (p && p != GetTransform()) co_await TurnTowards(engine::Handle<engine::GameObject>(p->GetGameObject()), &phase);
            if (phase < 0.0f) break;
            phase -= 0.3f;
            co_await engine::WaitSeconds{0.3f};
        }
        // The phase of the brick nearest to the opponent's middle platform, 3 to 8 s.
        phase = random.Range(3.0f, 8.0f);
        for (;;) {
            const Battle* battle = Battle::Instance();
            if (engine::Transform* p = battle ? battle->GetNearestBrick() : nullptr)
                co_await TurnTowards(engine::Handle<engine::GameObject>(p->GetGameObject()), &phase);
            if (phase < 0.0f) {
                co_await engine::NextFrame{};
                break;
            }
            phase -= 0.3f;
            co_await engine::WaitSeconds{0.3f};
        }
    }
}

engine::Transform* TankController::GetNearestBrick() {
    const glm::vec3 here = GetTransform()->GetPosition();
    engine::Transform* best = nullptr;
    float bestDistance = 0.0f;
    for (engine::GameObject* go : engine::Engine::Current()->FindGameObjectsWithTag("Brick")) {
        const float d = glm::distance(go->GetTransform()->GetPosition(), here);
        if (!best || d < bestDistance) {
            best = go->GetTransform();
            bestDistance = d;
        }
    }
    return best ? best : GetTransform();
}

glm::vec3 TankController::GetMousPos(const glm::vec2& screen) {
    engine::Camera* camera = engine::Camera::Main();
    auto* physics = engine::Engine::Current()->Find<engine::PhysicsWorld>();
    if (!camera || !physics) return glm::vec3(0.0f);
    for (const auto& hit : physics->RaycastAll(camera->ScreenPointToRay(screen)))
        if (hit.gameObject && hit.gameObject->CompareTag("floor")) return hit.point;
    return glm::vec3(0.0f);
}

void TankController::RotateToBrick() {
    // While bricks are on the field the front row turns to the nearest one and holds no zombie.
    if (BrickFire::AimsAtBricks(*GetGameObject())) {
        aimTarget.Reset();
        // Without a brick the difference is the zero vector, which leaves the heading unchanged.
        // As no target is held, the turn does not complete and the search goes on, so each further
        // look picks the nearest brick anew.
        StartRotate(GetTransform()->GetPosition() - GetNearestBrick()->GetPosition());
        return;
    }
    engine::Transform* target = GetNearestZombie();
    const glm::vec3 direction =
        aimTarget ? GetTransform()->GetPosition() - target->GetPosition() : glm::vec3(0.0f, 0.0f, 1.0f);
    StartRotate(direction);
}

// The first part of the turn runs here, and only an unfinished turn is listed. One that finishes
// at once has already put tracking in its place.
void TankController::StartRotate(glm::vec3 targetDirction) {
    StopTurns();
    if (!TurnStep(targetDirction)) Push({AimKind::Turn, engine::Time::FrameCount(), 0.0, targetDirction});
}

void TankController::StartLookAt() { BeginTrack(); }

void TankController::Push(AimStep step) { aim_.push_back(step); }

void TankController::StopAim() {
    // Inside the pass steps are only marked: the pass is walking the list.
    if (!stepping_) {
        aim_.clear();
        return;
    }
    for (AimStep& step : aim_) step.dead = true;
}

void TankController::StopTurns() {
    for (AimStep& step : aim_)
        if (step.kind == AimKind::Turn) step.dead = true;
    if (!stepping_) std::erase_if(aim_, [](const AimStep& step) { return step.dead; });
}

void TankController::BeginSearch() {
    // The first look is at once; the step is listed after the turn that look began.
    if (!aimTarget) {
        RotateToBrick();
        GetTransform()->SetLocalScale(glm::vec3(kSearchScale));
        // Listed even when the look found a target: the next run sees it held and ends the step,
        // or looks again if it was lost in between.
        Push({AimKind::Search, engine::Time::FrameCount(), engine::Time::GameTime() + kSearchSeconds});
        return;
    }
    GetTransform()->SetLocalScale(glm::vec3(kSearchScale));
}

// Takes an index, not a reference, because the look can add steps and so move the vector's
// storage.
bool TankController::SearchStep(std::size_t index) {
    if (aimTarget) {
        GetTransform()->SetLocalScale(glm::vec3(kSearchScale));
        return true;
    }
    RotateToBrick();
    GetTransform()->SetLocalScale(glm::vec3(kSearchScale));
    // The look may have ended every step (a turn that arrived at once starts tracking).
    if (aim_[index].dead) return true;
    aim_[index].setOnFrame = engine::Time::FrameCount();
    aim_[index].until = engine::Time::GameTime() + kSearchSeconds;
    return false;
}

// A true result means the target was gone and a new search has begun, so there is no tracking to
// list.
void TankController::BeginTrack() {
    if (!TrackStep()) Push({AimKind::Track, engine::Time::FrameCount()});
}

void TankController::LateUpdate() {
    const std::uint64_t frame = engine::Time::FrameCount();
    const double now = engine::Time::GameTime();
    // Steps begun during the pass wait for the next frame; the list may grow, so index it.
    const std::size_t count = aim_.size();
    // While this is set, `StopAim` and `StopTurns` only mark steps, which keeps the indexes of
    // this loop valid until the erase after it.
    stepping_ = true;
    for (std::size_t i = 0; i < count; ++i) {
        if (aim_[i].dead || frame <= aim_[i].setOnFrame) continue;
        bool ended = false;
        switch (aim_[i].kind) {
            case AimKind::Search:
                if (now < aim_[i].until) continue;
                ended = SearchStep(i);
                break;
            case AimKind::Turn: {
                // Copied because `TurnStep` takes a reference and may push a tracking step; a
                // reallocation would leave a reference into the list dangling.
                const glm::vec3 direction = aim_[i].direction;
                ended = TurnStep(direction);
                break;
            }
            case AimKind::Track: ended = TrackStep(); break;
        }
        if (ended) aim_[i].dead = true;
        else aim_[i].setOnFrame = frame;
    }
    stepping_ = false;
    std::erase_if(aim_, [](const AimStep& step) { return step.dead; });
}

// Written as a negated comparison so that a NaN vector is rejected along with a zero one.
void TankController::SetForward(const glm::vec3& forward) {
    // A lerp through zero (a target straight behind) has no direction: keep the last one.
    if (!(glm::dot(forward, forward) > 1e-12f)) return;
    GetTransform()->LookAt(GetTransform()->GetPosition() + glm::normalize(forward));
}

// At 1/60 s a frame the blend is 1/180: a direction 30 long at right angles to the forward turns
// it by about 9.5 degrees, one 3 long by about 1. During manual aim it returns false, so the step
// stays listed and resumes later.
bool TankController::TurnStep(const glm::vec3& direction) {
    if (Targeting::IsAiming()) return false;
    const glm::vec3 forward = GetTransform()->GetForward();
    // The direction is not normalised: a far target turns the fort faster than a near one.
    SetForward(glm::mix(forward, direction, engine::Time::DeltaTime() / 3.0f));
    if (aimTarget && glm::dot(direction, direction) > 1e-12f &&
        glm::length(glm::normalize(GetTransform()->GetForward()) - glm::normalize(direction)) < 0.01f) {
        // Has to precede `BeginTrack`, or the new tracking step would be stopped with the turn and
        // the search.
        StopAim();
        BeginTrack();
        return true;
    }
    return false;
}

bool TankController::TrackStep() {
    Zombie* target = aimTarget.Get();
    if (!target) {
        StopAim();
        AimNearestBrick();
        return true;
    }
    glm::vec3 v = GetTransform()->GetPosition() - target->GetTransform()->GetPosition();
    // Tracking is level: a height difference to the target does not tilt the fort. It also blends
    // with the whole frame time, three times the rate of a turn.
    v.y = 0.0f;
    SetForward(glm::mix(GetTransform()->GetForward(), v, engine::Time::DeltaTime()));
    return false;
}

void TankController::ReaimFrontRow() {
    auto* board = Plantform3D::Instance();
    if (!board) return;
    const auto forts = board->plantforms_go;  // a copy: a search may run inside a board change
    for (std::size_t i = BrickFire::kFirstFiringSlot; i < forts.size(); ++i)
        if (engine::GameObject* go = forts[i].Get())
            if (auto* controller = go->GetComponent<TankController>()) {
                controller->StopAimNearestBrick();
                controller->AimNearestBrick();
            }
}

}  // namespace bulwark
