#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <vector>

namespace engine {

/// A choice among options (the language list). The caption shows the chosen option; a
/// click opens a list built from the template, one row per option, drawn above all other
/// UI (a canvas layer at `listSortingOrder`) over a full-screen blocker: choosing a row
/// sets the value and closes the list, a click anywhere else only closes it.
///
/// The template is an inactive child whose descendant named "Item" is one row (a Toggle or
/// a Button on it, else a Button is added; its first Text shows the option). Rows stack
/// downwards by the row's height, and the row's parent grows to hold them all. Without a
/// template the dropdown builds a plain one below itself.
class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        std::string image;  ///< sprite id, may be empty
    };

    Dropdown() = default;
    Dropdown(const Dropdown& other);

    std::vector<OptionData> options;
    SubtreeRef<Text> captionText;
    SubtreeRef<Image> captionImage;
    SubtreeRef<RectTransform> templateRect;
    int listSortingOrder = 30000;
    float itemHeight = 0.0f;  ///< rows of the built-in template; 0: the dropdown's own height
    UiEvent<int> onValueChanged;

    [[nodiscard]] int GetValue() const noexcept { return value_; }
    /// Clamps to the options; listeners hear it only when the value changed.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    /// Shows the chosen option in the caption.
    void RefreshShownValue();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    void ClearOptions();

    void Show();
    void Hide();
    [[nodiscard]] bool IsExpanded() const { return list_.Get() != nullptr; }
    /// The open list (null when closed).
    [[nodiscard]] GameObject* GetList() const { return list_.Get(); }

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent& e) override;
    void Describe(nlohmann::json& out) const override;

protected:
    void RebindReferences(const GameObject& original, GameObject& copy) override;

private:
    void Set(int value, bool notify);
    RectTransform& EnsureTemplate();
    void Choose(int index);

    int value_ = 0;
    bool builtTemplate_ = false;
    Handle<GameObject> list_;
    Handle<GameObject> blocker_;
};

}  // namespace engine
