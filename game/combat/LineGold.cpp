/*
 * Moves a streak from a start point to the edge of a rectangle, or to its centre, as a chain of
 * tweens, then shows a glow and returns the streak to its pool. Awake reads the rectangle from two
 * corner markers; GenerateLine takes a streak from the pool, MoveLine picks a path by where the
 * start lies, and each finished tween starts the next until End runs. The tests here take z to
 * grow from top to down and x from right to left, so the markers must be placed that way.
 */
#include "game/combat/LineGold.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/combat/Fade.h"
#include "game/combat/Pool.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace bulwark {

namespace {

constexpr float kReturnSeconds = 1.0f;
const glm::vec3 kGlowScale{2.1f, 1.0f, 0.8f};
// Shorter than the 0.3 s fade that ends with the glow's destruction, so the scale tween is over
// 0.05 s before its target goes.
constexpr float kGlowScaleSeconds = 0.25f;
constexpr float kGlowAlpha = 0.35f;
constexpr float kGlowFadeSeconds = 0.3f;

// One leg of a streak: a linear move of x or z, or (only as a whole streak) the move to the
// field centre with the tween library's default ease.
struct Leg {
    enum Kind { X, Z, Centre } kind;
    float to;
    float seconds;
};

using Legs = std::shared_ptr<const std::vector<Leg>>;

// Needs a running engine: unlike Instance, it does not test Current() for null.
engine::Random& Rng() { return engine::Engine::Current()->GetRandom(); }

void ClearTrails(engine::GameObject& go) {
    for (auto* trail : go.GetComponentsInChildren<engine::TrailRenderer>(true)) trail->Clear();
}

}  // namespace

LineGold* LineGold::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<LineGold>() : nullptr;
}

void LineGold::Awake() {
    // Registered before the marker check, so Instance finds the launcher even when a marker is
    // missing and the four edges keep the values they had.
    engine::Engine::Current()->RegisterInstance(this);
    if (boundary.size() < 2 || !boundary[0] || !boundary[1]) return;
    const glm::vec3 a = boundary[0]->GetTransform()->GetPosition();
    const glm::vec3 b = boundary[1]->GetTransform()->GetPosition();
    top = a.z;
    down = b.z;
    left = b.x;
    right = a.x;
}

// Read from the marker at each call, whereas Awake fixes the four edges once; 0 without a first
// marker.
float LineGold::Height() const {
    return boundary.empty() || !boundary[0] ? 0.0f : boundary[0]->GetTransform()->GetPosition().y;
}

// Sorts the bounds, so callers may name two edges in either order.
float LineGold::Between(float a, float b) const { return Rng().Range(std::min(a, b), std::max(a, b)); }

void LineGold::GenerateLine(engine::Transform* trans) {
    if (!trans) return;
    const glm::vec3 start{trans->GetPosition().x, Height(), trans->GetPosition().z};
    engine::GameObject* streak =
        Pool::Take(kPool, start, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), lineParent ? lineParent->GetTransform() : nullptr);
    if (!streak) return;
    ClearTrails(*streak);  // it jumped here from where it ended last time
    MoveLine(start, streak->GetTransform());
}

void LineGold::MoveLine(const glm::vec3& initPos, engine::Transform* trans) {
    if (!trans) return;
    const float x0 = initPos.x, z0 = initPos.z;
    // Shared, because the tween callbacks go on reading the path after this method has returned.
    auto legs = std::make_shared<std::vector<Leg>>();
    // Each leg's target is drawn before its duration; the whole path is drawn at launch.
    auto leg = [&](Leg::Kind kind, float to, float shortest, float longest) {
        const float seconds = Rng().Range(shortest, longest);
        legs->push_back({kind, to, seconds});
    };
    if (z0 < top) {
        leg(Leg::X, Between(right - 4.0f, left + 4.0f), 0.1f, 0.4f);
        // Halfway to the edge: with top = -20 and z0 = -40 it stops at -30, still outside the
        // rectangle, so the sideways leg that follows crosses none of it.
        leg(Leg::Z, (top + z0) / 2.0f, 0.1f, 0.4f);
        if (Rng().Range(0, 2) == 1) {
            // This path ends on the top edge, at an x between the two sides.
            leg(Leg::X, Between(right, left), 0.1f, 0.4f);
            leg(Leg::Z, top, 0.1f, 0.4f);
        } else if (Rng().Range(0, 3) != 0) {
            const int b = Rng().Range(0, 3);
            leg(Leg::X, Between(left, left + 4.0f), 0.1f, 0.4f);
            // Already past the left side, the streak runs down to some z between top and down and
            // comes in to the left edge from outside.
            if (b == 1) {
                leg(Leg::Z, Between(top, down), 0.1f, 0.4f);
                leg(Leg::X, left, 0.1f, 0.2f);
            } else {
                // Overshoots the lower edge by up to 5 units, then comes back to it from outside.
                // This is the longest path: six legs, 0.6 to 2.0 s in all.
                leg(Leg::Z, Between(down, down + 5.0f), 0.1f, 0.4f);
                leg(Leg::X, Between(right, left), 0.1f, 0.2f);
                leg(Leg::Z, down, 0.1f, 0.2f);
            }
        } else {
            // The mirror image on the right side, ending on the right edge.
            leg(Leg::X, Between(right - 4.0f, right), 0.1f, 0.4f);
            leg(Leg::Z, Between(top, down), 0.1f, 0.4f);
            leg(Leg::X, right, 0.1f, 0.2f);
        }
    } else if (z0 > down) {
        leg(Leg::X, Between(right, left), 0.1f, 0.4f);
        leg(Leg::Z, down, 0.1f, 0.4f);
    } else if (x0 > left) {
        // z already lies between top and down here, so a single sideways leg reaches the edge.
        leg(Leg::X, left, 0.1f, 0.4f);
    } else if (x0 < right) {
        leg(Leg::X, right, 0.1f, 0.4f);
    } else {
        // The start is inside or on an edge. The 0 is never read, as Run works out the centre
        // itself.
        legs->push_back({Leg::Centre, 0.0f, Rng().Range(0.2f, 0.4f)});
    }

    // Runs leg `i`, then the next from its completion; the streak and this launcher are held
    // by handle, so a streak or a launcher that is gone ends the run quietly.
    struct Runner {
        // A named static function, so that the callback can call it again for the next leg. Being
        // local to a member function, the struct may use the launcher's private End and Height.
        static void Run(engine::Handle<LineGold> self, engine::Handle<engine::GameObject> streak, Legs legs, std::size_t i) {
            LineGold* owner = self.Get();
            engine::GameObject* go = streak.Get();
            if (!owner || !go) return;
            if (i >= legs->size()) {
                owner->End(streak);
                return;
            }
            const Leg& l = (*legs)[i];
            engine::Transform* t = go->GetTransform();
            // The copy of `legs` keeps the path alive for as long as a callback may still need it.
            auto next = [self, streak, legs, i] { Run(self, streak, legs, i + 1); };
            switch (l.kind) {
                case Leg::X: engine::Tweens::DoMoveX(t, l.to, l.seconds).SetEase(engine::Ease::Linear).OnComplete(next); break;
                case Leg::Z: engine::Tweens::DoMoveZ(t, l.to, l.seconds).SetEase(engine::Ease::Linear).OnComplete(next); break;
                case Leg::Centre: {
                    const glm::vec3 centre{(owner->left + owner->right) / 2.0f, owner->Height(), (owner->top + owner->down) / 2.0f};
                    engine::Tweens::DoMove(t, centre, l.seconds).OnComplete(next);
                    break;
                }
            }
        }
    };
    Runner::Run(engine::Handle<LineGold>(this), engine::Handle<engine::GameObject>(trans->GetGameObject()), legs, 0);
}

void LineGold::End(const engine::Handle<engine::GameObject>& streak) {
    DestroyGO(streak.Get());
    GenerateShadow();
}

void LineGold::DestroyGO(engine::GameObject* go) {
    if (!go) return;
    StartRoutine(ReturnLater(engine::Handle<engine::GameObject>(go)));
}

// Takes the handle by value, since the parameter has to outlast the wait.
engine::Routine LineGold::ReturnLater(engine::Handle<engine::GameObject> go) {
    co_await engine::WaitSeconds{kReturnSeconds};
    if (engine::GameObject* streak = go.Get()) {
        Pool::Give(streak);
        ClearTrails(*streak);
    }
}

void LineGold::GenerateShadow() {
    if (goldShadow.empty()) return;
    engine::GameObject* glow = engine::Engine::Current()->GetTemplates().Instantiate(goldShadow, GetTransform());
    if (!glow) return;
    engine::Transform* t = glow->GetTransform();
    engine::Tweens::DoScale(t, kGlowScale, kGlowScaleSeconds);
    engine::Renderer* look = glow->GetComponentInChildren<engine::Renderer>(true);
    engine::Handle<engine::GameObject> h(glow);
    auto destroy = [h] {
        if (engine::GameObject* g = h.Get()) engine::Engine::Current()->Destroy(g);
    };
    // The end of the fade destroys the glow; without a renderer there is no fade, so a timer of
    // the same length does it.
    if (look) Fade::MaterialAlpha(look, kGlowAlpha, kGlowFadeSeconds).OnComplete(destroy);
    else Invoke("", kGlowFadeSeconds, destroy);
}

void LineGold::StopLine() {
    engine::GameObject* parent = lineParent.Get();
    if (!parent) return;
    // Only tweens are killed: a streak already waiting in ReturnLater still goes back to its pool.
    for (engine::Transform* child : parent->GetTransform()->GetChildren())
        if (child->GetGameObject()->IsActiveSelf()) engine::Tweens::Kill(child);
}

}  // namespace bulwark
