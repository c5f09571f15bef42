#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// Position, rotation and scale of a game object in its parent's space, and the hierarchy.
///
/// Conventions: left-handed, +X right, +Y up, +Z forward. Euler angles are in degrees and
/// applied roll (Z), then pitch (X), then yaw (Y). World values are derived from a cached
/// matrix that is rebuilt lazily after any change up the parent chain.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject* GetGameObject() const noexcept { return owner_; }

    [[nodiscard]] const glm::vec3& GetLocalPosition() const noexcept { return localPosition_; }
    [[nodiscard]] const glm::quat& GetLocalRotation() const noexcept { return localRotation_; }
    [[nodiscard]] const glm::vec3& GetLocalScale() const noexcept { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    [[nodiscard]] glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    [[nodiscard]] glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& world);
    [[nodiscard]] glm::quat GetRotation() const;
    void SetRotation(const glm::quat& world);
    [[nodiscard]] glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    [[nodiscard]] glm::vec3 GetLossyScale() const;

    [[nodiscard]] glm::vec3 GetForward() const;
    [[nodiscard]] glm::vec3 GetRight() const;
    [[nodiscard]] glm::vec3 GetUp() const;
    void Translate(const glm::vec3& worldDelta) { SetPosition(GetPosition() + worldDelta); }
    /// Turns so that forward points at `target` (world).
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
    void Rotate(const glm::vec3& eulerDegrees);  ///< in local space

    [[nodiscard]] const glm::mat4& GetLocalToWorldMatrix() const;
    [[nodiscard]] const glm::mat4& GetWorldToLocalMatrix() const;
    [[nodiscard]] glm::vec3 TransformPoint(const glm::vec3& local) const;
    [[nodiscard]] glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    [[nodiscard]] glm::vec3 TransformDirection(const glm::vec3& local) const;

    // Hierarchy. Children are kept in order; the last child draws on top in the UI.
    [[nodiscard]] Transform* GetParent() const noexcept { return parent_; }
    /// Re-parents; with `worldPositionStays` the world pose is kept. Null makes it a root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] int GetChildCount() const noexcept { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] const std::vector<Transform*>& GetChildren() const noexcept { return children_; }
    /// Finds a descendant by a path of child names ("CoinBtn/price"); null when absent.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    [[nodiscard]] bool IsChildOf(const Transform* ancestor) const;
    [[nodiscard]] Transform* GetRoot();

    /// Bumped whenever this transform's world matrix may have changed (for renderers and UI).
    [[nodiscard]] std::uint32_t GetVersion() const noexcept { return version_; }

private:
    friend class Engine;
    void MarkDirty();
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;
    mutable glm::mat4 worldInverse_{1.0f};  ///< kept until the world matrix is rebuilt
    mutable bool inverseDirty_ = true;
    std::uint32_t version_ = 0;
};

}  // namespace engine
