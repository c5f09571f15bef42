#pragma once

namespace bulwark {

struct SceneContext;

/// "Canvas/Bottombar": the bottom row's recruit and special-upgrade buttons and the upgrade
/// hint, placed before "Canvas/shop" so the open page covers it; takes the shop page's tabs.
void AssembleBottombar(SceneContext& context);

}  // namespace bulwark
