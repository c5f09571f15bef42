#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Object;
class RectTransform;
class Scene;
class Text;
class Transform;
}  // namespace engine

// Small builders the assembly units share, so that a pop or a label looks the same whichever
// subsystem puts it on the screen.

namespace bulwark::kit {

/// A new object named `name`, under `parent` (a root when null).
engine::GameObject* Child(engine::Scene& scene, engine::GameObject* parent, std::string name);

/// A UI child of `parent` of `size` reference pixels at `position` from its anchor.
engine::RectTransform& UiChild(engine::Scene& scene, engine::RectTransform& parent, std::string name, glm::vec2 size,
                               glm::vec2 position = glm::vec2(0.0f));

/// A UI child of `parent` (in its scene) of `size` reference pixels at `at` from its anchor.
engine::RectTransform& Rect(engine::RectTransform& parent, const std::string& name, glm::vec2 size,
                            glm::vec2 at = glm::vec2(0.0f));

/// A centred one-line text on `rt` that lets taps through.
engine::Text& AddText(engine::RectTransform& rt, std::string text, int fontSize, glm::vec4 color);

/// A plain image on `rt`.
engine::Image& AddImage(engine::RectTransform& rt, glm::vec4 color, float cornerRadius = 0.0f);

/// A sound source on `go` holding the clip `clip` (which must be in the library already).
engine::AudioSource* AddSound(engine::GameObject& go, std::string_view clip);

/// A text on the canvas showing the translation of `key` (none when null); it lets taps through.
engine::Text& KeyText(engine::RectTransform& parent, const char* name, const char* key, int size, glm::vec2 at,
                      glm::vec2 box, const glm::vec4& color);

/// A full-screen pop on the canvas: a dim layer that takes the taps meant for the game below.
engine::RectTransform& PopLayer(engine::Scene& scene, engine::Transform* parent, const char* name);

/// A pop's button with the caption of `key` (filled with `values`), calling `action` while
/// `owner` lives. `action` holds handles, never raw pointers, to what it calls.
engine::GameObject* PopButton(engine::RectTransform& pop, const char* name, const char* key, const engine::Object& owner,
                              std::function<void()> action, float x, std::vector<std::string> values = {});

/// Puts the art kit's face `face` on a button made by `PopButton` (or any button with an
/// Image), with an optional icon at its left that the caption makes room for.
void SetFace(engine::GameObject& button, const char* face, const char* icon = nullptr);

/// A picture of the art kit's sprite `sprite` (a white rect when null) stretched over `rt` (no taps unless `takesInput`).
engine::Image& Sprite(engine::RectTransform& rt, const char* sprite, bool takesInput = false);

/// A button of `size` at `at` on `parent`: the face `face` (a background sprite, stretched),
/// an optional icon and the caption of `key` (none when null), calling `action` while `owner`
/// lives. The caption fits the face (best fit with a floor).
engine::RectTransform& FaceButton(engine::RectTransform& parent, const char* name, const char* face, const char* icon,
                                  const char* key, glm::vec2 size, glm::vec2 at, const engine::Object& owner,
                                  std::function<void()> action);

/// A pop's panel of the art kit (`panel`) of `size` at `at` on `parent`, with the title of
/// `key` on a ribbon across its top and a close button at its top right calling `close`.
engine::RectTransform& TitledPanel(engine::RectTransform& parent, const char* name, const char* key, glm::vec2 size,
                                   glm::vec2 at, const engine::Object& owner, std::function<void()> close);

}  // namespace bulwark::kit
