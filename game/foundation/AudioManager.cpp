/*
 * Plays the game's sounds in two ways: the music and the boss warning have one lasting source
 * each, made in Awake, while effects use short-lived player objects. Both PlayAudio overloads
 * filter the request and hand a clip to TakePlayer, which spawns or creates a player, records its
 * handle in players_ and schedules its return. The two lasting sources are held by handle and
 * looked up at each use, so a source that is gone is skipped.
 */
#include "game/foundation/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"
#include "game/art/Sounds.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/XmlParser.h"

#include <algorithm>

namespace bulwark {
namespace {

engine::AudioLibrary& Library() { return engine::Engine::Current()->Get<engine::AudioSystem>().GetLibrary(); }

// Read afresh for each request, so a changed switch counts from the next sound on; sounds already
// playing are not cut off.
bool EffectsOn() { return GamePrefs::GetInt(RecorderKey::audioSwitch) != 0; }

engine::AudioSource* MakeSource(engine::GameObject* parent, const char* name, std::string_view clip, bool loop,
                                engine::AudioBus bus) {
    auto* go = parent->GetScene()->CreateGameObject(name, parent->GetTransform());
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip = Library().Find(clip);
    source->loop = loop;
    source->bus = bus;
    return source;
}

}  // namespace

AudioManager* AudioManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<AudioManager>() : nullptr;
}

bool AudioManager::IsEffectName(std::string_view name) {
    const auto& names = art::effectSoundNames;
    return std::find(names.begin(), names.end(), name) != names.end();
}

void AudioManager::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    // Has to come before the MakeSource calls, which look their clips up by name in this library.
    art::RegisterGameSounds(Library());  // adds only what the library lacks
    enemyHp = XmlParser::ParseXmlData<EnemyHp>();
    bgSource_ = MakeSource(GetGameObject(), "bgSource", art::clip::mainMusic, true, engine::AudioBus::Music);
    bossComing_ = MakeSource(GetGameObject(), "bossComing", art::clip::bossComing, false, engine::AudioBus::Effects);
    // Only a saved 1 gives volume 1; a 0 or a 2 starts the music silent. It is played all the
    // same, so switching it on later is just a change of volume.
    StopMusic(GamePrefs::GetInt(RecorderKey::Taptic) != 1);
    bgSource_->Play();
    // Where the manager sits, for reading a run's log against the scene.
    std::string path;
    // Walks from the manager up to its root and puts each name in front: for M under B under A the
    // path grows as "M", "B/M", "A/B/M".
    for (engine::Transform* t = GetTransform(); t; t = t->GetParent())
        path = t->GetGameObject()->GetName() + (path.empty() ? "" : "/" + path);
    engine::LogLine(engine::LogLevel::Debug) << "AudioManager at " << path;
}

engine::GameObject* AudioManager::PlayAudio(std::string_view name) {
    if (pause || !EffectsOn()) return nullptr;
    // The effect list is the gate, not the library: a clip registered there but missing from the
    // list is refused.
    if (!IsEffectName(name)) return nullptr;
    const engine::AudioClip* clip = Library().Find(name);
    return clip ? TakePlayer(*clip) : nullptr;
}

engine::GameObject* AudioManager::PlayAudio(const engine::AudioClip* clip) {
    if (pause || !clip || clip->Empty() || !EffectsOn()) return nullptr;
    return TakePlayer(*clip);
}

engine::GameObject* AudioManager::TakePlayer(const engine::AudioClip& clip) {
    // Drops the handles of players that no longer exist before adding a new one, so destroyed
    // players do not pile up in the list.
    std::erase_if(players_, [](const auto& h) { return !h; });
    engine::Transform* parent = PlayerParent();
    auto* pool = engine::Engine::Current()->Find<engine::ObjectPool>();
    // Decided once and captured by the delayed call below, so a player goes back the way it came
    // even if a pool is registered in the meantime.
    const bool pooled = pool && pool->HasPool(kPoolName);
    engine::GameObject* player =
        pooled ? pool->Spawn(kPoolName, GetTransform()->GetPosition(), glm::quat(1, 0, 0, 0), parent)
               : parent->GetGameObject()->GetScene()->CreateGameObject(kPoolName, parent);
    if (!player) return nullptr;
    // Players from RegisterPlayerPool bring a source along, while a newly created object has none
    // yet.
    auto* source = player->GetComponent<engine::AudioSource>();
    if (!source) source = player->AddComponent<engine::AudioSource>();
    // A reused player may still carry the clip and volume of its last use, so both are set before
    // Play. The source gets the clip's address, so a caller's own clip should outlive that use.
    source->clip = &clip;
    source->volume = 1.0f;
    source->Play();
    engine::Handle<engine::GameObject> handle(player);
    players_.push_back(handle);
    // Game time: a player that started stays out while the game is paused. A delayed call
    // rather than a routine, so a disabled manager still gives its players back.
    Invoke("DestroyGO", kPlayerSeconds, [handle, pooled] {
        auto* e = engine::Engine::Current();
        // The player may have been destroyed before its time was up, for instance together with
        // its parent; then there is nothing to give back.
        if (!handle) return;
        if (!pooled) {
            e->Destroy(handle.Get());
            return;
        }
        auto& pool = e->Get<engine::ObjectPool>();
        // Despawns only a player that is still out, since other code may have returned it to the
        // pool earlier.
        if (pool.IsSpawned(handle)) pool.Despawn(handle.Get());
    });
    return player;
}

int AudioManager::ActivePlayerCount() const {
    auto* pool = engine::Engine::Current()->Find<engine::ObjectPool>();
    // An unpooled player counts as long as it exists, a pooled one only while spawned. One live
    // unpooled player, one spawned and one back in the pool give 2.
    return static_cast<int>(std::count_if(players_.begin(), players_.end(), [pool](const auto& h) {
        if (!h || h->IsDestroyed()) return false;
        return !(pool && pool->IsPooled(h)) || pool->IsSpawned(h);
    }));
}

// While no pool of this name exists, TakePlayer creates an object for each effect and destroys it
// afterwards.
void AudioManager::RegisterPlayerPool() {
    auto& pool = engine::Engine::Current()->Get<engine::ObjectPool>();
    pool.Register(kPoolName, [](engine::Scene& scene) {
        auto* go = scene.CreateGameObject(kPoolName);
        go->AddComponent<engine::AudioSource>();
        return go;
    });
}

void AudioManager::StopMusic(bool stopped) {
    if (auto* music = bgSource_.Get()) {
        music->volume = stopped ? 0.0f : 1.0f;
        music->RefreshVolume();
    }
}

// Effect players already out are not touched and play on; the flag only keeps PlayAudio from
// starting new ones.
void AudioManager::PauseSound(bool paused) {
    pause = paused;
    for (engine::AudioSource* source : {bgSource_.Get(), bossComing_.Get()}) {
        if (!source) continue;
        if (paused) source->Pause();
        else source->UnPause();
    }
}

void AudioManager::BossComing() {
    if (!EffectsOn()) return;
    if (auto* source = bossComing_.Get()) source->Play();
}

void AudioManager::SetAudioParent(engine::Transform* parent) {
    audioParent_ = engine::Handle<engine::GameObject>(parent ? parent->GetGameObject() : nullptr);
}

engine::AudioSource* AudioManager::GetMusicSource() const { return bgSource_.Get(); }
engine::AudioSource* AudioManager::GetBossComingSource() const { return bossComing_.Get(); }

// A chosen parent that has since been destroyed leaves an empty handle, so players fall back to
// the manager's own object.
engine::Transform* AudioManager::PlayerParent() const {
    if (auto* p = audioParent_.Get()) return p->GetTransform();
    return GetGameObject()->GetTransform();
}

}  // namespace bulwark
