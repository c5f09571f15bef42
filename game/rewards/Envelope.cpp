#include "game/rewards/Envelope.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/foundation/AudioManager.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

// The box the envelope turns back at, in local units from the middle of the screen: the
// right and left edges, the top (two heights: the first test turns it down and left, the
// last down and right) and the bottom.
constexpr float kRight = 200.0f;
constexpr float kLeft = -200.0f;
constexpr float kTopFar = 350.0f;
constexpr float kTop = 300.0f;
constexpr float kBottomFar = -350.0f;
constexpr float kBottom = -300.0f;

}  // namespace

void Envelope::Awake() {
    // From the run's seed, without drawing from the engine's sequence (which the rest of the
    // game shares): a fixed --seed replays the drift, a normal run seeds from entropy.
    constexpr std::uint64_t kSalt = 0x9e3779b97f4a7c15ULL;
    ran.Seed(engine::Engine::Current()->GetRandom().CurrentSeed() ^ kSalt);
}

void Envelope::Start() {
    const glm::vec3 at = GetTransform()->GetLocalPosition();
    start_x = at.x;
    start_y = at.y;
    vector = {Tenths(-9, -2), Tenths(-9, -2)};
    if (listening_) return;
    if (auto* button = GetGameObject()->GetComponent<engine::Button>()) {
        engine::Handle<Envelope> self(this);
        button->onClick.AddListener(this, [self] {
            if (Envelope* e = self.Get()) e->showPanel();
        });
        listening_ = true;
    }
}

void Envelope::OnEnable() { isClick = false; }

void Envelope::OnDisable() {
    if (isClick) engine::Time::SetTimeScale(0.0f);
}

void Envelope::Update() { Drift(engine::Time::DeltaTime()); }

float Envelope::Tenths(int from, int to) { return static_cast<float>(ran.Range(from, to + 1)) / 10.0f; }

void Envelope::Drift(float dt) {
    start_x += Speed * dt * vector.x;
    start_y += Speed * dt * vector.y;
    engine::Transform* t = GetTransform();
    t->SetLocalPosition({start_x, start_y, t->GetLocalPosition().z});
    if (start_x >= kRight || start_y >= kTopFar) vector = {Tenths(-9, -3), Tenths(-9, -2)};
    if (start_x >= kRight || start_y <= kBottomFar) vector = {Tenths(-9, -3), Tenths(1, 8)};
    if (start_x <= kLeft || start_y <= kBottom) vector = {Tenths(2, 8), Tenths(1, 8)};
    if (start_x <= kLeft || start_y >= kTop) vector = {Tenths(2, 8), Tenths(-9, -2)};
}

void Envelope::showPanel() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    isClick = true;
    if (engine::GameObject* pop = panel.Get()) pop->SetActive(true);
    GetGameObject()->SetActive(false);
    engine::Time::SetTimeScale(0.0f);
}

void Envelope::Describe(nlohmann::json& out) const {
    out["envelope"] = {{"x", start_x}, {"y", start_y}, {"vector", {vector.x, vector.y}}, {"isClick", isClick}};
}

}  // namespace bulwark
