/*
 * Turns a crate into a fort, on a press or when the wait started in OnEnable runs out. Both ways
 * lead to Open, where opened_ lets only the first one through.
 */
#include "game/board/FortPackage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortManager3D.h"
#include "game/board/PackageManager.h"

namespace bulwark {

void FortPackage::OnEnable() {
    if (!opened_) StartRoutine(OpenLater(), "OpenLater");
}

engine::Routine FortPackage::OpenLater() {
    co_await engine::WaitSeconds{kOpenSeconds};
    Open();
}

void FortPackage::OnPointerDown(const engine::PointerEvent&) { Open(); }

void FortPackage::Open() {
    if (opened_) return;
    opened_ = true;
    // After a press the timed wait is still running, so it is ended here.
    StopRoutine("OpenLater");
    // Read before the crate is destroyed, because the opening burst below still needs the place.
    const glm::vec3 at = GetTransform()->GetPosition();
    engine::Engine::Current()->Destroy(GetGameObject());
    auto* holder = FortManager3D::Instance();
    auto* spawner = FortGenerate3D::Instance();
    const std::string* fortTemplate = holder ? holder->TemplateOf(fortIndex) : nullptr;
    // A level without a template gives only the warning; the burst still plays.
    if (!fortTemplate || !spawner) {
        engine::LogLine(engine::LogLevel::Warning)
            << "a crate on slot " << index << " holds level " << fortIndex << ", which no fort has; it opens empty";
    } else {
        // The new fort takes the crate's place as the slot's occupant.
        spawner->GenerateFort(index, *fortTemplate);
    }
    if (auto* manager = PackageManager::Instance()) manager->PackageOpenAt(at);
}

}  // namespace bulwark
