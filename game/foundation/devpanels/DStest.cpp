/*
 * Passes a button click on to PackageManager, doing nothing without one.
 */
#include "game/foundation/devpanels/DStest.h"

#include "game/board/PackageManager.h"

namespace bulwark {

void DStest::TestBtnClick() {
    if (auto* packages = PackageManager::Instance()) packages->GenerateByEvent(4);
}

}  // namespace bulwark
