#pragma once

// BULWARK_DEVELOPER is 1 in developer builds (the CMake option of that name, on by default)
// and 0 in player builds: the overlay, the frame counter and the developer panels exist only
// in developer builds.
#ifndef BULWARK_DEVELOPER
#define BULWARK_DEVELOPER 0
#endif

namespace bulwark {
inline constexpr bool kDeveloperBuild = BULWARK_DEVELOPER != 0;
}
