#pragma once

namespace engine {
class Transform;
}

namespace bulwark {

/// A diagnostic: where an object hangs in the hierarchy.
class SeekParentName {
public:
    SeekParentName() = delete;
    /// Logs "名字：" and the name of `tf`, then of each of its ancestors up to the root, as errors.
    static void SeekTransformAllParentName(const engine::Transform* tf);
};

}  // namespace bulwark
