#pragma once
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

/// Holds the mesh a MeshRenderer on the same object draws. Copies of the object share it.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}

    std::shared_ptr<Mesh> mesh;  ///< may be null (nothing drawn)
};

}  // namespace engine
