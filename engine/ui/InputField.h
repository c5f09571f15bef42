#pragma once
#include "engine/ui/Key.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <string_view>

namespace engine {

/// A single-line text field (gift codes, developer inputs). A press on it starts editing;
/// typed text (EventSystem::TextInput) goes in at the caret, keys move the caret and edit,
/// Enter ends editing, Escape ends it with the text it had before, Ctrl+V pastes from the
/// event system's clipboard, and selecting anything else ends editing too.
///
/// The content type filters what may be entered (typed, pasted or set from code), and the
/// character limit caps the length in code points. The caret is a code-point index.
/// `onValueChanged` runs after each change of the text, `onEndEdit` when editing ends.
class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password, Pin };

    SubtreeRef<Text> textComponent;   ///< shows the text (masked for passwords)
    SubtreeRef<Graphic> placeholder;  ///< enabled while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  ///< code points; 0: no limit
    bool readOnly = false;
    char32_t asteriskChar = U'*';
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    [[nodiscard]] const std::string& GetText() const noexcept { return text_; }
    /// Sets the text through the content filter and the limit; listeners hear a change.
    void SetText(std::string_view text) { Assign(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Assign(text, false); }
    [[nodiscard]] int GetCaretPosition() const noexcept { return caret_; }
    void SetCaretPosition(int position);
    [[nodiscard]] bool IsFocused() const noexcept { return focused_; }
    /// What the text component shows: the text, or one mask character per code point.
    [[nodiscard]] std::string GetDisplayText() const;

    /// Where to draw the caret while editing: its top in the text component's local space
    /// (y up) and its height; false when not editing or without a text component.
    [[nodiscard]] bool GetCaretLocalRect(glm::vec2& top, float& height) const;

    void ActivateInputField();
    void DeactivateInputField();
    /// Inserts typed text at the caret (while editing and not read-only).
    void ProcessTextInput(std::string_view utf8);
    void ProcessKey(Key key, KeyModifiers modifiers);
    /// Inserts `text` at the caret as typing would (line breaks dropped).
    void Paste(std::string_view text);

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Describe(nlohmann::json& out) const override;

protected:
    void RebindReferences(const GameObject& original, GameObject& copy) override;

private:
    [[nodiscard]] bool Accepts(char32_t c, std::size_t at, const std::u32string& current) const;
    void Insert(std::u32string_view s);  // at the caret, filtered and limited
    void Assign(std::string_view text, bool notify);
    void Changed();
    void Refresh();

    std::u32string chars_;
    std::string text_;
    std::string textBeforeEdit_;
    int caret_ = 0;
    bool focused_ = false;
};

}  // namespace engine
