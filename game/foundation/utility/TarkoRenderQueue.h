#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// Gives every material of the renderers on its own object (not its children) the render
/// queue `renderQueueBase`; with `autoPlay`, once before its first frame, then switches off.
class TarkoRenderQueue : public engine::Behaviour {
public:
    int renderQueueBase = 3000;
    bool autoPlay = true;

    void SetRenderQueue();
    /// Logs "当前序列" and each material's render queue.
    void GetQueue();
    void Start() override;
};

}  // namespace bulwark
