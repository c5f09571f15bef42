#pragma once

namespace bulwark {

struct SceneContext;

/// The fort drops: "PackageManager" and its big-crate pop "Canvas/bigPopMask" (the dark mask,
/// switched off) with the panel "bigPop" ("title", "icon", "describe", the video button
/// "adBtn" and "closeBtn"). After the board, whose slots and spawner the drops use.
void AssemblePackages(SceneContext& context);

}  // namespace bulwark
