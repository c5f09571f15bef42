#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// The immediate-mode pass's drawing for one frame, in screen pixels (y down), drawn over
/// the whole UI overlay: indexed triangles with colour and one texture each command.
struct GuiDrawData {
    struct Vertex {
        glm::vec2 position{0.0f};
        glm::vec2 uv{0.0f};
        std::uint32_t color = 0xFFFFFFFFu;  ///< RGBA8, red in the lowest byte
    };
    struct Command {
        glm::vec4 clip{0.0f};         ///< left, top, right, bottom in pixels
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        std::int32_t vertexOffset = 0;  ///< added to every index of the command
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Command> commands;  ///< every command samples the atlas below

    /// The pass's texture: RGBA8 rows top first; `atlasVersion` changes when it does.
    int atlasWidth = 0;
    int atlasHeight = 0;
    const std::uint8_t* atlasPixels = nullptr;
    std::uint64_t atlasVersion = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    [[nodiscard]] bool Empty() const noexcept { return commands.empty(); }
};

}  // namespace engine
