/*
 * Keeps each node's local pose as the stored truth and derives world values from it. Local setters
 * mark the node and its subtree dirty, and the next matrix read rebuilds what it needs up the
 * parent chain. World setters convert through the parent and end in the local setters. The
 * hierarchy is held twice, as a parent pointer and as the parent's ordered child list, and the two
 * must change together.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

glm::quat FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, so roll, then pitch, then yaw. Angles (0, 90, 0) turn +Z
    // onto +X.
    return qy * qx * qz;
}

float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    // fmod keeps the sign, so -90 arrives here as -90 and leaves as 270.
    if (a < 0) a += 360.0f;
    // Adding 360 to a tiny negative angle can round to 360 itself, which would leave the half-open
    // range.
    if (a >= 359.9999f) a = 0.0f;
    return a;
}

// Inverse of FromEuler: the angles of q for the Y * X * Z order, each in [0, 360).
glm::vec3 ToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; column-major m[col][row].
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    // asin covers only -90 to 90, so other pitches return as an equivalent triple: (100, 0, 0)
    // reads back as (80, 180, 180). The clamp above keeps rounding from pushing the sine past 1
    // and yielding NaN.
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near straight up or down, yaw and roll turn about the same axis and only their
        // combination can be recovered. Yaw takes all of it: (90, 50, 20) reads back as (90, 30,
        // 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace

void Transform::MarkDirty() {
    // Raised even when the node is already dirty, so someone comparing versions sees each change
    // made to this node.
    ++version_;
    // A dirty node's descendants are always dirty too (reading a world matrix cleans the
    // whole parent chain first), so only a clean node needs to walk its subtree.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    if (p == localPosition_) return;  // nothing moves, nothing below needs rebuilding
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // Normalizing before the comparison lets a rescaled copy of the current rotation count as no
    // change, and keeps the stored value a unit quaternion.
    const glm::quat n = glm::normalize(q);
    if (n == localRotation_) return;
    localRotation_ = n;
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkDirty();
}

glm::vec3 Transform::GetLocalEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

const glm::mat4& Transform::GetLocalToWorldMatrix() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        // Recursion cleans the ancestors before this node, which is what lets MarkDirty stop at a
        // dirty node. Scale applies first, then rotation, then translation: with scale 2 and
        // position (5, 0, 0), local (1, 0, 0) lands on (7, 0, 0).
        world_ = parent_ ? parent_->GetLocalToWorldMatrix() * local : local;
        dirty_ = false;
        inverseDirty_ = true;
    }
    return world_;
}

const glm::mat4& Transform::GetWorldToLocalMatrix() const {
    // Must come before the flag test, because rebuilding the world matrix is what marks the
    // inverse stale.
    const glm::mat4& world = GetLocalToWorldMatrix();
    if (inverseDirty_) {
        worldInverse_ = glm::inverse(world);
        inverseDirty_ = false;
    }
    return worldInverse_;
}

glm::vec3 Transform::GetPosition() const { return glm::vec3(GetLocalToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& world) {
    // The parent's inverse matrix undoes its scale too: under a parent at (10, 0, 0) with scale 2,
    // world (14, 0, 0) is stored as (2, 0, 0).
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

glm::quat Transform::GetRotation() const {
    // Composed from the quaternions, since the world matrix also carries scale. Nothing is cached,
    // so the cost grows with depth.
    return parent_ ? parent_->GetRotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    // Solves world = parent * local for local: a parent yaw of 90 and a wanted yaw of 120 store
    // 30.
    SetLocalRotation(parent_ ? glm::inverse(parent_->GetRotation()) * world : world);
}

glm::vec3 Transform::GetEulerAngles() const { return ToEuler(GetRotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }

glm::vec3 Transform::GetLossyScale() const {
    // A product per axis that ignores rotation, so it is only approximate when a rotated child
    // sits under a non-uniformly scaled parent.
    return parent_ ? parent_->GetLossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::GetForward() const { return GetRotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::GetRight() const { return GetRotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::GetUp() const { return GetRotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - GetPosition();
    // A target closer than about 1e-6 gives no direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 u = up;
    // An up vector nearly parallel to the view would make the cross product vanish. Looking
    // straight down with the default up, +Z takes over and right becomes +X.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) u = glm::vec3(0, 0, 1);
    // Left-handed: right = up x forward.
    const glm::vec3 right = glm::normalize(glm::cross(u, dir));
    const glm::vec3 realUp = glm::cross(dir, right);
    SetRotation(glm::quat_cast(glm::mat3(right, realUp, dir)));
}

// Multiplying on the right turns about the node's own axes; on the left it would turn about the
// parent's.
void Transform::Rotate(const glm::vec3& eulerDegrees) { SetLocalRotation(localRotation_ * FromEuler(eulerDegrees)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return GetRotation() * local; }

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Relies on a node with a parent being in that parent's list; erasing keeps the order of the
    // others.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself and its descendants prevents a cycle, on which the walks up the parent chain
    // would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // A subtree being destroyed is freed as it was when the destroy was asked for: nothing
    // leaves it (it would be freed while still reachable) and nothing joins it.
    if (owner_->IsDestroyed() || (parent && parent->owner_->IsDestroyed())) {
        LogLine(LogLevel::Warning) << "\"" << owner_->GetName() << "\" is not moved under \""
                                   << (parent ? parent->owner_->GetName() : std::string("the scene root"))
                                   << "\": " << (owner_->IsDestroyed() ? "it is" : "the new parent is")
                                   << " being destroyed";
        return;
    }
    // Read before detaching, while the old parent still defines the world pose.
    const glm::vec3 worldPos = GetPosition();
    const glm::quat worldRot = GetRotation();
    const glm::vec3 worldScale = GetLossyScale();
    DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    }
    // Called once both links are in place, but with the local pose not yet adjusted to the new
    // parent.
    owner_->HandleParentChanged();
    if (worldPositionStays) {
        const glm::vec3 ps = parent_ ? parent_->GetLossyScale() : glm::vec3(1.0f);
        // Divides by the size of the parent's scale, floored to avoid division by zero, then
        // restores its sign: world 6 under -2 gives -3.
        localScale_ = worldScale / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps);
        SetRotation(worldRot);
        SetPosition(worldPos);
    } else {
        // The local values stay, but they now mean another world pose, so the cached matrices must
        // be rebuilt.
        MarkDirty();
    }
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < GetChildCount() ? children_[index] : nullptr;
}

// Each part is matched against direct children only, and the first of several equal names wins
// without going back to try the others. An empty path returns this node.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : node->children_)
            if (c->owner_->GetName() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_->GetRootIndex();
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts positions after removal: moving A to 1 in [A, B, C] gives [B, A, C].
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    // The matrix is still valid, so only the version rises, to let watchers notice the new order.
    ++version_;
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// The walk starts at the node itself, so a node counts as its own child; a null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace engine
