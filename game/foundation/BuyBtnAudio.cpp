/*
 * Keeps a table of interface clips and plays them one at a time: Awake fills the table by name,
 * and PlaySound uses the enum value as its index.
 */
#include "game/foundation/BuyBtnAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/art/Sounds.h"

namespace bulwark {

BuyBtnAudio* BuyBtnAudio::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<BuyBtnAudio>() : nullptr;
}

void BuyBtnAudio::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    auto* source = GetGameObject()->GetComponent<engine::AudioSource>();
    if (!source) source = GetGameObject()->AddComponent<engine::AudioSource>();
    audioSource = source;
    auto& library = engine::Engine::Current()->Get<engine::AudioSystem>().GetLibrary();
    art::RegisterGameSounds(library);
    // Fills only empty slots, so a clip assigned before Awake keeps its place.
    for (int i = 0; i < kSoundCount; ++i)
        if (!clips[i]) clips[i] = library.Find(art::interfaceSoundNames[i]);
}

void BuyBtnAudio::PlaySound(BuyBtnSound b) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    if (!audioSourceClose) {
        source->Stop();
        return;
    }
    if (source->IsPlaying()) source->Stop();
    const int index = static_cast<int>(b);
    // The previous sound has already been stopped here, so a value outside the table leaves
    // silence.
    if (index < 0 || index >= kSoundCount) return;
    source->clip = clips[index];
    source->Play();
}

}  // namespace bulwark
