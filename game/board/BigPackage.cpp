/*
 * Turns a press on a big crate into calls to the package manager, unless a counting pop or a
 * blocking hint stands in the way.
 */
#include "game/board/BigPackage.h"

#include "game/board/PackageManager.h"
#include "game/foundation/Gold.h"
#include "game/tutorial/GuideManager.h"

namespace bulwark {

namespace {

// The hints under which a press on a big crate is refused.
bool BlockingHintRuns() {
    const GuideManager* hints = GuideManager::Instance();
    // With no guide manager there is no hint to block the press.
    if (!hints) return false;
    return hints->accelerateGuiding || hints->mergeGuiding || hints->automergeGuiding || hints->aimGuiding ||
           hints->speedupGuiding || hints->ufoGuiding || hints->challengeGuiding || hints->turntableGuiding ||
           hints->rankupGuiding || hints->bankGuiding || hints->battleGuiding;
}

}  // namespace

void BigPackage::OnPointerDown(const engine::PointerEvent&) {
    if (Gold::PopCount() > 0 || BlockingHintRuns()) return;
    PackageManager* manager = PackageManager::Instance();
    if (!manager) return;
    engine::GameObject* crate = go.Get();
    // Taken before OnBigClick is handed the crate, so PackageOpenAt needs only the point; with no
    // crate set, this object's own position serves.
    const glm::vec3 at = (crate ? crate : GetGameObject())->GetTransform()->GetPosition();
    manager->OnBigClick(crate, index);
    manager->PackageOpenAt(at);
}

}  // namespace bulwark
