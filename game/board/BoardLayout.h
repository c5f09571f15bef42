#pragma once
#include <glm/glm.hpp>

namespace bulwark {

/// Where the board's pieces stand in the main scene. Three rows of five slots, numbered from
/// the screen's left: 0 to 4 at the back (nearest the camera), 5 to 9 in the middle, 10 to 14 at the front towards the
/// zombies, with the lockable bases 13 and 14 at the two ends of the front row.
struct BoardLayout {
    static constexpr int kSlotCount = 15;
    static constexpr int kFirstLockableBase = 13;
    static constexpr float kColumnSpacing = 4.2f;
    static constexpr float kRowSpacing = 4.4f;
    /// The middle row's z: the board stands behind the barrier (z = 0), its front row 3.2
    /// units back, so zombies stop at the palisade in front of the forts.
    static constexpr float kBoardZ = 7.6f;
    static constexpr glm::vec3 kSlotSize{3.8f, 0.3f, 3.8f};      ///< touch box of a slot (the tile is 4 wide)
    static constexpr glm::vec3 kFloorCentre{0.0f, 0.0f, -20.0f};
    static constexpr glm::vec3 kFloorSize{120.0f, 0.2f, 160.0f};  ///< drag plane, top face at y = 0
    static constexpr glm::vec3 kMarkerLift{0.0f, 2.5f, 0.0f};    ///< unlock-button markers over the bases
    /// The camera stands lower and nearer with a wider view than a plain top-down look, so
    /// the board keeps its size on the screen while the far field, where the zombies and the
    /// boss walk in, fits between the top bars and the barrier: an arriving boss is whole.
    static constexpr glm::vec3 kCameraPosition{0.0f, 24.0f, 24.4f + kBoardZ};
    static constexpr glm::vec3 kCameraTarget{0.0f, 0.0f, -10.6f + kBoardZ};
    static constexpr float kCameraFieldOfView = 70.0f;

    /// The world position of slot `index` (the anchor a fort stands on).
    [[nodiscard]] static glm::vec3 SlotPosition(int index);
    /// True for the last two slots, which start locked.
    [[nodiscard]] static constexpr bool IsLockableBase(int index) { return index >= kFirstLockableBase; }
};

}  // namespace bulwark
