#pragma once
#include "engine/audio/AudioClip.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Clips by name. The library owns its clips; a pointer from Find or Add stays valid for the
/// library's lifetime, because a name, once added, is never replaced or removed.
class AudioLibrary {
public:
    /// Stores the clip under its name and returns it. A clip with an empty name or a name that
    /// is already taken is refused with a log line and null is returned (the first one stays).
    const AudioClip* Add(AudioClip clip);

    /// The clip of that name, or null. The first miss of each name is logged, later ones are
    /// quiet so that a sound requested every frame does not flood the log.
    [[nodiscard]] const AudioClip* Find(std::string_view name) const;
    /// Whether the name is present; never logs.
    [[nodiscard]] bool Contains(std::string_view name) const;
    [[nodiscard]] std::size_t Count() const noexcept { return clips_.size(); }
    /// Every name, sorted.
    [[nodiscard]] std::vector<std::string> Names() const;

private:
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace engine
