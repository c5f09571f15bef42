#pragma once

namespace engine {
class Templates;
}

namespace bulwark {

/// The templates of a zombie's death on the field: "Tombstone" (a `Tombstone` with its
/// appearance clip) and "Coin" (an `EnemyDeadCoin`). Their pools are defined with the field's.
void RegisterKillShowTemplates(engine::Templates& templates);

}  // namespace bulwark
