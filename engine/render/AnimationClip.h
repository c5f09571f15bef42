#pragma once
#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class WrapMode { Once, Loop, PingPong, ClampForever };

/// A procedural animation: key-framed tracks on the transforms of an object's hierarchy
/// (and custom values such as a material colour), plus named events at given times.
class AnimationClip {
public:
    enum class Property { LocalPosition, LocalEuler, LocalScale };
    struct Key {
        float time;
        glm::vec3 value;
    };
    struct Track {
        std::string path;  ///< child path from the animated object; empty for itself
        Property property;
        std::vector<Key> keys;  ///< sorted by time
    };
    struct CustomTrack {
        std::string path;
        std::vector<std::pair<float, float>> keys;  ///< (time, value)
        std::function<void(GameObject&, float)> apply;
    };
    struct Event {
        float time;
        std::string name;
    };

    std::string name;
    float length = 1.0f;  ///< seconds
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Track> tracks;
    std::vector<CustomTrack> customTracks;
    std::vector<Event> events;

    AnimationClip& AddTrack(std::string path, Property property, std::vector<Key> keys) {
        tracks.push_back({std::move(path), property, std::move(keys)});
        return *this;
    }
    AnimationClip& AddEvent(float time, std::string eventName) {
        events.push_back({time, std::move(eventName)});
        return *this;
    }

    /// The value of a track at `time` (linear between keys, held outside them).
    [[nodiscard]] static glm::vec3 Sample(const std::vector<Key>& keys, float time);
    [[nodiscard]] static float Sample(const std::vector<std::pair<float, float>>& keys, float time);
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
