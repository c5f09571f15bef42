/*
 * Moves bodies, answers ray and overlap queries, and turns overlaps into enter, stay and exit
 * events. A step integrates the bodies first and sweeps the trigger pairs afterwards, so triggers
 * see the positions bodies have just reached. Colliders and bodies are held through handles that
 * are resolved again before use, because event handlers may destroy objects. For the same reason
 * contacts are gathered first and raised once the geometry work is done. touching_ and
 * boxTouching_ carry the pairs of the previous step over to the next, which is how a new contact
 * is told from a lasting one.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace engine {

namespace {

// Null is rejected first, so callers can pass the result of Handle::Get directly. The layer is
// folded into 0 to 31 to keep the shift defined: layer 33 tests bit 1.
bool Usable(const Collider* c, std::uint32_t layerMask) {
    return c && c->IsActiveAndEnabled() && (layerMask & (1u << (c->GetGameObject()->GetLayer() & 31)));
}

// Packs index and generation into one ordered value for the pair sets: index 2 with generation 5
// gives 0x200000005. Objects that share an index but differ in generation get different keys.
std::uint64_t Key(const Object* o) {
    const ObjectId id = o->GetId();
    return (std::uint64_t(id.index) << 32) | id.generation;
}

// The component list is taken once, before the first call. A handler may destroy the object, so
// the handle is checked before each behaviour is touched, and a behaviour disabled by an earlier
// handler is skipped.
template <typename Fn>
void Raise(GameObject* go, Fn fn) {
    if (!go) return;
    const Handle<GameObject> keep(go);
    for (Behaviour* b : go->GetComponents<Behaviour>()) {
        if (!keep) return;
        if (b->IsActiveAndEnabled()) fn(*b);
    }
}

}  // namespace

// Expired handles are swept out along with the requested collider, so the list does not collect
// dead entries.
void PhysicsWorld::Remove(Collider* c) {
    std::erase_if(colliders_, [c](const Handle<Collider>& h) { return h.Get() == c || !h; });
}

void PhysicsWorld::Remove(Rigidbody* b) {
    std::erase_if(bodies_, [b](const Handle<Rigidbody>& h) { return h.Get() == b || !h; });
}

// The direction is normalised so that distances come out in world units; it must not have zero
// length.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                 bool includeTriggers) const {
    std::vector<RaycastHit> hits;
    const glm::vec3 dir = glm::normalize(ray.direction);
    for (const auto& h : colliders_) {
        Collider* c = h.Get();
        if (!Usable(c, layerMask) || (!includeTriggers && c->isTrigger)) continue;
        float distance;
        glm::vec3 normal;
        if (!c->Raycast(ray.origin, dir, maxDistance, distance, normal)) continue;
        hits.push_back(RaycastHit{ray.origin + dir * distance, normal, distance, c, c->GetGameObject()});
    }
    // The stable sort keeps hits at equal distance in the order of colliders_, so Raycast picks
    // the same one each time.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                           bool includeTriggers) const {
    auto hits = RaycastAll(ray, maxDistance, layerMask, includeTriggers);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

// The probe is a WorldShape whose segment ends coincide, which is a sphere, so the general overlap
// test serves here too. Triggers are included, and results follow the order of colliders_.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask) const {
    std::vector<Collider*> out;
    shapes::WorldShape probe;
    probe.a = probe.b = center;
    probe.radius = radius;
    for (const auto& h : colliders_) {
        Collider* c = h.Get();
        if (Usable(c, layerMask) && shapes::Overlap(probe, shapes::WorldShape::Of(*c))) out.push_back(c);
    }
    return out;
}

GameObject* PhysicsWorld::PickFromScreen(const glm::vec2& screen) const {
    Camera* cam = Camera::Main();
    if (!cam) return nullptr;
    RaycastHit hit;
    return Raycast(cam->ScreenPointToRay(screen), hit, cam->farClip) ? hit.gameObject : nullptr;
}

// With a zero delta time the bodies stand still, but triggers are still compared, so pairs that
// remain in contact keep getting stay events.
void PhysicsWorld::OnPhysics() {
    const float dt = Time::DeltaTime();
    if (dt > 0.0f) StepBodies(dt);
    UpdateTriggers();
}

void PhysicsWorld::StepBodies(float dt) {
    // Copy: contact callbacks may add or remove bodies.
    const auto bodies = bodies_;
    for (const auto& hb : bodies) {
        Rigidbody* body = hb.Get();
        if (!body || !body->IsActiveAndEnabled() || body->isKinematic) continue;
        auto* sphere = body->GetGameObject()->GetComponent<SphereCollider>();
        Transform* t = body->GetTransform();
        // Velocity is updated before position. From rest with dt 0.02 and gravity -9.81, the speed
        // becomes -0.1962 and the body drops about 0.0039 in that same step.
        if (body->useGravity) body->velocity += gravity * dt;
        // Drag 2 at dt 0.02 keeps 0.96 of the speed. The lower limit of 0 makes a large drag stop
        // the body instead of reversing it.
        if (body->drag > 0.0f) body->velocity *= std::max(0.0f, 1.0f - body->drag * dt);
        // This has to follow gravity, or the fall added above would survive the freeze.
        if (body->freezeY) body->velocity.y = 0.0f;
        if (!sphere || !sphere->IsActiveAndEnabled()) {
            auto* box = body->GetGameObject()->GetComponent<BoxCollider>();
            if (box && box->IsActiveAndEnabled() && !box->isTrigger)
                StepBox(*body, *box, dt);
            else
                t->SetPosition(t->GetPosition() + body->velocity * dt);
            continue;
        }
        const float radius = shapes::WorldShape::Of(*sphere).radius;
        // Sub-steps keep a fast ball from passing through thin walls.
        const float travel = glm::length(body->velocity) * dt;
        // A sub-step covers at most half a radius until the cap of 16 is reached: radius 0.5 and
        // travel 1.2 give 1.2 / 0.25 = 4.8, so 5 steps. The 1e-3 floor avoids dividing by a zero
        // radius.
        const int steps = std::clamp(static_cast<int>(std::ceil(travel / std::max(radius * 0.5f, 1e-3f))), 1, 16);
        const float h = dt / static_cast<float>(steps);
        std::vector<std::pair<Handle<Collider>, Collision>> contacts;
        std::set<std::uint64_t> seen;
        for (int s = 0; s < steps; ++s) {
            glm::vec3 p = t->GetPosition() + body->velocity * h;
            for (const auto& hc : colliders_) {
                Collider* other = hc.Get();
                if (!Usable(other, body->collisionMask) || other->isTrigger || other == sphere ||
                    other->GetGameObject() == body->GetGameObject())
                    continue;
                const glm::vec3 q = other->ClosestPoint(p);
                glm::vec3 d = p - q;
                float len = glm::length(d);
                if (len >= radius) continue;
                // ClosestPoint returns p itself when the centre is inside the other shape, which
                // leaves no direction to push along. The ball is then sent back against its
                // motion, and the tiny y term keeps a resting body from normalising a zero vector.
                glm::vec3 n = len > 1e-6f ? d / len : -glm::normalize(body->velocity + glm::vec3(0, 1e-6f, 0));
                p = q + n * radius;
                const float vn = glm::dot(body->velocity, n);
                // Only an approaching ball is reflected, so one already leaving is not turned
                // back. With vn = -4, bounciness 1 adds 8 along n and leaves at 4, while
                // bounciness 0 just cancels the approach.
                if (vn < 0.0f) body->velocity -= (1.0f + other->bounciness) * vn * n;
                // A collider hit in several sub-steps is reported once, with the point and normal
                // of its first contact and the velocity after the bounce.
                if (seen.insert(Key(other)).second)
                    contacts.push_back({Handle<Collider>(other), Collision{other, other->GetGameObject(), q, n, body->velocity}});
            }
            t->SetPosition(p);
        }
        for (auto& contact : contacts) {
            // Named, not a structured binding: a lambda may capture it with every compiler.
            Collision& collision = contact.second;
            Collider* other = contact.first.Get();
            if (!other || !sphere) continue;
            Raise(body->GetGameObject(), [&](Behaviour& b) { b.OnCollisionEnter(collision); });
            // The other object gets the same contact from its own side, so normal and velocity are
            // negated.
            Collision mirror{sphere, sphere->GetGameObject(), collision.point, -collision.normal, -collision.relativeVelocity};
            Raise(other->GetGameObject(), [&](Behaviour& b) { b.OnCollisionEnter(mirror); });
        }
    }
}

// Expects gravity, drag and freezeY to have been applied to the velocity already, as StepBodies
// does before calling it.
void PhysicsWorld::StepBox(Rigidbody& body, BoxCollider& box, float dt) {
    // A box body falls and rests on static colliders (those without a moving body of their
    // own): its world bounds are pushed out of each one along the axis of least overlap and
    // its speed into that face is dropped. It does not turn. The first step a pair touches
    // raises OnCollisionEnter on both.
    Transform* t = body.GetTransform();
    // Fixed for the whole step: a contact changes the velocity but not the remaining sub-steps,
    // whose motion into a face is undone by the push-out.
    const glm::vec3 delta = body.velocity * dt;
    // Sub-steps so a fast box cannot pass through a thin floor.
    glm::vec3 min, max;
    box.GetWorldBounds(min, max);
    const glm::vec3 extent = max - min;
    // Half the smallest extent limits a sub-step. A box of 1 x 0.2 x 1 gives 0.1, so a move of
    // 0.35 takes 4 steps.
    const float thinnest = std::max(1e-3f, 0.5f * std::min({extent.x, extent.y, extent.z}));
    const int steps = std::clamp(static_cast<int>(std::ceil(glm::length(delta) / thinnest)), 1, 16);
    std::vector<std::pair<Handle<Collider>, Collision>> contacts;
    std::set<std::uint64_t> touching;
    for (int s = 0; s < steps; ++s) {
        t->SetPosition(t->GetPosition() + delta / static_cast<float>(steps));
        for (const auto& hc : colliders_) {
            Collider* other = hc.Get();
            if (!Usable(other, body.collisionMask) || other->isTrigger || other == &box ||
                other->GetGameObject() == body.GetGameObject())
                continue;
            // Kinematic bodies pass this test and act as static obstacles; other active bodies are
            // ignored.
            if (const Rigidbody* moving = other->GetAttachedRigidbody(); moving && !moving->isKinematic && moving->IsActiveAndEnabled())
                continue;
            // Read again for each collider, because a push out of the previous one has moved the
            // box.
            box.GetWorldBounds(min, max);
            glm::vec3 omin, omax;
            other->GetWorldBounds(omin, omax);
            // Faces that merely meet do not count as overlap. A resting box still registers, since
            // gravity sinks it slightly before it is pushed back out.
            if (glm::any(glm::greaterThanEqual(min, omax)) || glm::any(glm::greaterThanEqual(omin, max))) continue;
            // Overlap along each axis, in the direction that separates them.
            const glm::vec3 pushUp = omax - min;    // move +axis
            const glm::vec3 pushDown = max - omin;  // move -axis
            int axis = 0;
            float best = std::numeric_limits<float>::infinity();
            float sign = 1.0f;
            for (int a = 0; a < 3; ++a) {
                // If the box bottom is at 0.9 and the floor top at 1.0, pushUp.y is 0.1; being the
                // smallest, it lifts the box by 0.1. On a tie the axis tried first wins.
                if (pushUp[a] < best) {
                    best = pushUp[a];
                    axis = a;
                    sign = 1.0f;
                }
                if (pushDown[a] < best) {
                    best = pushDown[a];
                    axis = a;
                    sign = -1.0f;
                }
            }
            glm::vec3 normal(0.0f);
            normal[axis] = sign;
            t->SetPosition(t->GetPosition() + normal * best);
            // Speed along the face is kept, so a falling box that lands can go on sliding.
            if (glm::dot(body.velocity, normal) < 0.0f) body.velocity[axis] = 0.0f;
            const std::uint64_t key = Key(other);
            touching.insert(key);
            // A pair raises its event only if it was not touching in the last step and has not
            // been queued by an earlier sub-step.
            if (!boxTouching_.contains({Key(&box), key}) &&
                std::none_of(contacts.begin(), contacts.end(), [other](const auto& c) { return c.first.Get() == other; }))
                contacts.push_back({Handle<Collider>(other), Collision{other, other->GetGameObject(), t->GetPosition(), normal, body.velocity}});
        }
    }
    // Pairs that no longer touch may raise their event again later.
    const std::uint64_t self = Key(&box);
    std::erase_if(boxTouching_, [&](const auto& pair) { return pair.first == self && !touching.contains(pair.second); });
    for (std::uint64_t key : touching) boxTouching_.insert({self, key});
    const Handle<Collider> keep(&box);
    for (auto& contact : contacts) {
        const Handle<Collider>& hc = contact.first;
        const Collision& collision = contact.second;  // a plain name: lambdas may not capture a structured binding
        Collider* other = hc.Get();
        if (!other || !keep) continue;
        Raise(body.GetGameObject(), [&](Behaviour& b) { b.OnCollisionEnter(collision); });
        // The first round of handlers may have destroyed either side, so both handles are checked
        // again before the mirrored event uses them.
        if (!keep || !(other = hc.Get())) continue;
        Collision mirror{&box, box.GetGameObject(), collision.point, -collision.normal, -collision.relativeVelocity};
        Raise(other->GetGameObject(), [&](Behaviour& b) { b.OnCollisionEnter(mirror); });
    }
}

// Builds the pairs overlapping now and compares them with the last step: in both means stay, only
// in the new set means enter, only in the old set means exit. A collider that was disabled drops
// out of the new set, so its pairs end as exits.
void PhysicsWorld::UpdateTriggers() {
    struct Entry {
        Collider* c;
        shapes::WorldShape shape;
        glm::vec3 min, max;
    };
    // Shapes and bounds are resolved once per collider here, as the pair loop below would
    // otherwise rebuild matrices for each comparison.
    std::vector<Entry> live;
    live.reserve(colliders_.size());
    bool anyTrigger = false;
    for (const auto& h : colliders_) {
        Collider* c = h.Get();
        if (!Usable(c, kAllLayers)) continue;
        Entry e{c, shapes::WorldShape::Of(*c), {}, {}};
        shapes::Bounds(e.shape, e.min, e.max);
        anyTrigger |= c->isTrigger;
        live.push_back(e);
    }
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<Handle<Collider>, Handle<Collider>>> now;
    // Without triggers the quadratic pass is skipped and the new set stays empty, which turns the
    // remaining old pairs into exits.
    if (anyTrigger) {
        for (std::size_t i = 0; i < live.size(); ++i) {
            for (std::size_t j = i + 1; j < live.size(); ++j) {
                const Entry& a = live[i];
                const Entry& b = live[j];
                if (!a.c->isTrigger && !b.c->isTrigger) continue;
                if (a.c->GetGameObject() == b.c->GetGameObject()) continue;
                if (glm::any(glm::greaterThan(a.min, b.max)) || glm::any(glm::greaterThan(b.min, a.max))) continue;
                if (!shapes::Overlap(a.shape, b.shape)) continue;
                // When both are triggers, the one earlier in colliders_ takes the trigger's place
                // in the key, so the pair is stored once.
                const Entry& trig = a.c->isTrigger ? a : b;
                const Entry& other = a.c->isTrigger ? b : a;
                now.emplace(std::make_pair(Key(trig.c), Key(other.c)),
                            std::make_pair(Handle<Collider>(trig.c), Handle<Collider>(other.c)));
            }
        }
    }
    auto previous = std::move(touching_);
    touching_ = now;
    // Events after the sweep: handlers may move, disable or destroy colliders.
    for (auto& [key, pair] : now) {
        // Erasing the matches leaves in previous just the pairs that have ended, which the last
        // loop relies on.
        const bool stay = previous.erase(key) > 0;
        Collider* trig = pair.first.Get();
        Collider* other = pair.second.Get();
        if (!trig || !other) continue;
        if (stay) {
            Raise(trig->GetGameObject(), [&](Behaviour& b) { b.OnTriggerStay(*other); });
            if ((other = pair.second.Get()) && (trig = pair.first.Get()))
                Raise(other->GetGameObject(), [&](Behaviour& b) { b.OnTriggerStay(*trig); });
        } else {
            Raise(trig->GetGameObject(), [&](Behaviour& b) { b.OnTriggerEnter(*other); });
            if ((other = pair.second.Get()) && (trig = pair.first.Get()))
                Raise(other->GetGameObject(), [&](Behaviour& b) { b.OnTriggerEnter(*trig); });
        }
    }
    for (auto& [key, pair] : previous) {
        Collider* trig = pair.first.Get();
        Collider* other = pair.second.Get();
        // No exit is raised for a pair when either collider no longer exists.
        if (trig && other) {
            Raise(trig->GetGameObject(), [&](Behaviour& b) { b.OnTriggerExit(*other); });
            if ((other = pair.second.Get()) && (trig = pair.first.Get()))
                Raise(other->GetGameObject(), [&](Behaviour& b) { b.OnTriggerExit(*trig); });
        }
    }
}

}  // namespace engine
