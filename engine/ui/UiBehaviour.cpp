/*
 * Remembers which object a control was copied from until Awake rebinds its references, then
 * forgets it.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/core/GameObject.h"

namespace engine {

UiBehaviour::UiBehaviour(const UiBehaviour& other) : Behaviour(other), copiedFrom_(other.GetGameObject()) {}

void UiBehaviour::Awake() {
    if (GameObject* original = copiedFrom_.Get()) RebindReferences(*original, *GetGameObject());
    copiedFrom_.Reset();
}

}  // namespace engine
