/*
 * Keeps clips in a map sorted by name and hands out plain pointers to them. Lookups note missing
 * names in a second set, which only silences repeated warnings: a clip added after a miss is found
 * normally.
 */
#include "engine/audio/AudioLibrary.h"

#include "engine/core/Log.h"

namespace engine {

const AudioClip* AudioLibrary::Add(AudioClip clip) {
    if (clip.Name().empty()) {
        Log::Warning("audio library: a clip without a name was not added");
        return nullptr;
    }
    if (clips_.contains(clip.Name())) {
        LogLine(LogLevel::Warning) << "audio library: clip '" << clip.Name()
                                   << "' already exists, the new one was not added";
        return nullptr;
    }
    // Copied before the move below, which would take the name along with the clip.
    std::string name = clip.Name();
    auto stored = std::make_unique<AudioClip>(std::move(clip));
    // The clip lives on the heap, so this pointer stays good when its owner moves into the map.
    const AudioClip* result = stored.get();
    clips_.emplace(std::move(name), std::move(stored));
    return result;
}

const AudioClip* AudioLibrary::Find(std::string_view name) const {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    if (!reportedMissing_.contains(name)) {
        reportedMissing_.emplace(name);
        LogLine(LogLevel::Warning) << "audio library: no clip named '" << name << "'";
    }
    return nullptr;
}

bool AudioLibrary::Contains(std::string_view name) const { return clips_.find(name) != clips_.end(); }

std::vector<std::string> AudioLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

}  // namespace engine
