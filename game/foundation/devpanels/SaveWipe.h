#pragma once

namespace bulwark {

/// Empties the save and starts the active scene again from defaults, at the end of this
/// frame: writes are held from now on, so nothing the old scene saves as it is torn down
/// (counters written when their component is disabled) reaches the store; the store is
/// emptied and flushed once the old scene is gone, then the scene is built again and reads
/// only defaults. `showNotice` puts the "the save was reset" notice on the new scene.
void WipeSaveAndReload(bool showNotice);

/// True once for the first scene built after a wipe that asked for its notice.
[[nodiscard]] bool TakeWipeNotice();

}  // namespace bulwark
