#pragma once

namespace bulwark {

struct SceneContext;

/// The offline earnings pop "Canvas/offlinePop" (an `OfflinePop`: the amount, a free, a
/// diamond and a video claim), switched off and handed to the scene's `OfflineReward`.
void AssembleOfflinePop(SceneContext& context);

}  // namespace bulwark
