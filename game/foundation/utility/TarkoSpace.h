#pragma once

namespace bulwark {

/// The axes a move or a turn is measured along: the object's own, or the world's.
enum class TarkoSpace { Self, World };

}  // namespace bulwark
