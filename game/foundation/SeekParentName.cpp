/*
 * Logs an object's name and then those of its ancestors by following parent links; a null start
 * logs nothing.
 */
#include "game/foundation/SeekParentName.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace bulwark {

void SeekParentName::SeekTransformAllParentName(const engine::Transform* tf) {
    for (const engine::Transform* t = tf; t; t = t->GetParent())
        engine::LogLine(engine::LogLevel::Error) << "名字：" << t->GetGameObject()->GetName();
}

}  // namespace bulwark
