/*
 * Resolves a clip name through the engine's audio library on each call and passes the found clip
 * to the AudioManager; an empty name returns before any lookup.
 */
#include "game/combat/ClipSound.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/foundation/AudioManager.h"

namespace bulwark {

void PlayClip(std::string_view name) {
    if (name.empty()) return;
    auto* audio = AudioManager::Instance();
    auto* engine = engine::Engine::Current();
    if (!audio || !engine) return;
    if (const engine::AudioClip* clip = engine->Get<engine::AudioSystem>().GetLibrary().Find(name))
        audio->PlayAudio(clip);
}

}  // namespace bulwark
