#include "game/foundation/utility/TarkoRenderQueue.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/foundation/utility/TarkoLog.h"

#include <memory>
#include <vector>

namespace bulwark {

namespace {

// The shared materials of the renderers on `go` itself, in renderer order; logs when there
// are no renderers or no materials.
std::vector<std::shared_ptr<engine::Material>> CollectMaterials(const engine::GameObject& go) {
    std::vector<std::shared_ptr<engine::Material>> out;
    const std::vector<engine::Renderer*> renderers = go.GetComponents<engine::Renderer>();
    if (renderers.empty()) {
        TarkoLog::Error("当前对象找不到 渲染对象");
        return out;
    }
    for (engine::Renderer* r : renderers)
        if (const auto& m = r->GetSharedMaterialPointer()) out.push_back(m);
    if (out.empty()) TarkoLog::Error("当前对象找不到 材质球");
    return out;
}

}  // namespace

void TarkoRenderQueue::Start() {
    if (autoPlay) SetRenderQueue();
}

void TarkoRenderQueue::SetRenderQueue() {
    for (const auto& m : CollectMaterials(*GetGameObject())) m->renderQueue = renderQueueBase;
    SetEnabled(false);
}

void TarkoRenderQueue::GetQueue() {
    for (const auto& m : CollectMaterials(*GetGameObject())) TarkoLog::Log("当前序列", m->renderQueue);
}

}  // namespace bulwark
