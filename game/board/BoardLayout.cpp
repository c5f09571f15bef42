#include "game/board/BoardLayout.h"

#include <array>

namespace bulwark {

glm::vec3 BoardLayout::SlotPosition(int index) {
    // Column of each front-row slot: 13 at the left end, 10, 11, 12, then 14 at the right end.
    static constexpr std::array<int, 5> frontColumns = {1, 2, 3, 0, 4};
    const int row = index / 5;
    const int column = row == 2 ? frontColumns[static_cast<std::size_t>(index % 5)] : index % 5;
    const float z = kBoardZ + kRowSpacing * (1.0f - static_cast<float>(row));
    // The camera looks towards -z, where the zombies come from, so world +x is the screen's
    // left: column 0 stands at +x.
    return {kColumnSpacing * static_cast<float>(2 - column), 0.0f, z};
}

}  // namespace bulwark
