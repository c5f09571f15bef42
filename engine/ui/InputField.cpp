/*
 * Holds and edits one line of text, and tells listeners when it changes and when editing ends. The
 * text is kept twice: chars_ as code points, which the caret indexes, and text_ as the UTF-8 form
 * handed out. Typing, pasting and assigning all go through Insert, which applies the content rules
 * and the length limit; Changed or Assign then re-encodes, updates the visible Text and
 * placeholder, and raises onValueChanged. Keys and typed text count only between
 * ActivateInputField and DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8Text.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

}  // namespace

bool InputField::Accepts(char32_t c, std::size_t at, const std::u32string& current) const {
    if (c < 0x20 || c == 0x7F) return false;  // one line: no breaks, tabs or control codes
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password: return true;
        case ContentType::Pin: return IsDigit(c);
        case ContentType::Alphanumeric: return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::IntegerNumber:
        case ContentType::DecimalNumber: {
            // The sign must stay in front: "-" is taken only at position 0 and once, and with "-5"
            // present nothing can be put before it. A decimal number may also have one point, so
            // ".5" and "-.5" pass while "1.2.3" does not.
            const bool hasMinus = !current.empty() && current[0] == U'-';
            if (IsDigit(c)) return !(hasMinus && at == 0);
            if (c == U'-') return at == 0 && !hasMinus;
            if (c == U'.' && contentType == ContentType::DecimalNumber)
                return current.find(U'.') == std::u32string::npos && !(hasMinus && at == 0);
            return false;
        }
    }
    return false;
}

void InputField::Insert(std::u32string_view s) {
    for (char32_t c : s) {
        // The limit counts code points, not bytes; 0 or less means no limit.
        if (characterLimit > 0 && chars_.size() >= static_cast<std::size_t>(characterLimit)) break;
        const auto at = static_cast<std::size_t>(caret_);
        // A refused character is skipped and the rest go on, each judged against what is already
        // in. Pasting "1.2.3" into an empty decimal field gives "1.23".
        if (!Accepts(c, at, chars_)) continue;
        chars_.insert(chars_.begin() + static_cast<std::ptrdiff_t>(at), c);
        ++caret_;
    }
}

void InputField::Assign(std::string_view text, bool notify) {
    const std::string before = text_;
    chars_.clear();
    caret_ = 0;
    // Assigned text is filtered like typed text, so the result can be shorter than what was passed
    // in.
    Insert(Utf8Text::Decode(text));
    text_ = Utf8Text::Encode(chars_);
    caret_ = static_cast<int>(chars_.size());
    Refresh();
    // Raised last, when text, caret and display already agree, and only if the filtered text
    // differs from the old one.
    if (notify && text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Changed() {
    // text_ still holds the state before the edit, so input of which nothing was accepted raises
    // no event.
    const std::string before = text_;
    text_ = Utf8Text::Encode(chars_);
    Refresh();
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(chars_.size()));
}

std::string InputField::GetDisplayText() const {
    if (contentType != ContentType::Password && contentType != ContentType::Pin) return text_;
    // One mask character per code point, so a character of three bytes still shows as one.
    return Utf8Text::Encode(std::u32string(chars_.size(), asteriskChar));
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) t->text = GetDisplayText();
    // The placeholder shows only while the field is empty, focused or not.
    if (Graphic* p = placeholder.Get()) p->SetEnabled(chars_.empty());
}

bool InputField::GetCaretLocalRect(glm::vec2& top, float& height) const {
    const Text* t = textComponent.Get();
    if (!focused_ || !t) return false;
    const std::string shown = GetDisplayText();
    // An empty field still has a line where the caret stands: place one character, then
    // keep only its line's top.
    const TextBlock block = t->ComputeLayoutFor(shown.empty() ? std::string("|") : shown);
    if (block.lines.empty()) return false;
    const TextBlock::Line& line = block.lines.front();
    float x = line.position.x;
    if (shown.empty()) {
        const int h = HorizontalIndex(t->alignment);
        x += h == 0 ? 0.0f : (h == 1 ? line.width * 0.5f : line.width);
    } else {
        // The caret stands after the width of the text before it, masked the same way as the
        // display: at caret 2 in a password, two mask characters are measured. The block's font
        // size is used, as that is the size of the layout.
        const std::u32string before = chars_.substr(0, static_cast<std::size_t>(caret_));
        const std::string prefix = contentType == ContentType::Password || contentType == ContentType::Pin
                                       ? Utf8Text::Encode(std::u32string(before.size(), asteriskChar))
                                       : Utf8Text::Encode(before);
        x += Engine::Current()->Get<UiSystem>().GetTextMeasurer().MeasureWidth(prefix, block.fontSize, t->font);
    }
    top = {x, line.position.y};
    height = block.lineHeight;
    return true;
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Activating again while focused moves the caret to the end but keeps the text that Escape
    // returns to. The flag is set before SetSelected, so an OnSelect caused by it does not start a
    // second edit.
    if (!focused_) {
        focused_ = true;
        textBeforeEdit_ = text_;
    }
    caret_ = static_cast<int>(chars_.size());
    if (Engine* e = Engine::Current()) e->Get<EventSystem>().SetSelected(GetGameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so Enter followed by a deselect or a disable reports the end of
    // the edit only once.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::ProcessTextInput(std::string_view utf8) {
    if (!focused_ || readOnly) return;
    Insert(Utf8Text::Decode(utf8));
    Changed();
}

void InputField::Paste(std::string_view text) {
    if (!focused_ || readOnly) return;
    std::u32string s = Utf8Text::Decode(text);
    std::erase_if(s, [](char32_t c) { return c == U'\n' || c == U'\r'; });
    Insert(s);
    Changed();
}

void InputField::ProcessKey(Key key, KeyModifiers modifiers) {
    if (!focused_) return;
    const int n = static_cast<int>(chars_.size());
    // Moving the caret works in a read-only field too; only the cases that change the text check
    // readOnly.
    switch (key) {
        case Key::Left: caret_ = std::max(0, caret_ - 1); break;
        case Key::Right: caret_ = std::min(n, caret_ + 1); break;
        case Key::Home: caret_ = 0; break;
        case Key::End: caret_ = n; break;
        case Key::Backspace:
            if (!readOnly && caret_ > 0) {
                chars_.erase(chars_.begin() + caret_ - 1);
                --caret_;
                Changed();
            }
            break;
        case Key::Delete:
            if (!readOnly && caret_ < n) {
                chars_.erase(chars_.begin() + caret_);
                Changed();
            }
            break;
        case Key::Enter: DeactivateInputField(); break;
        // Puts back the text from when the edit began. Listeners get onValueChanged if that
        // differs, then onEndEdit with the restored text.
        case Key::Escape: {
            const std::string revert = textBeforeEdit_;
            if (!readOnly) Assign(revert, true);
            DeactivateInputField();
            break;
        }
        case Key::V:
            if (modifiers.control)
                if (Engine* e = Engine::Current()) Paste(e->Get<EventSystem>().ReadClipboard());
            break;
        default: break;
    }
}

void InputField::Awake() {
    Selectable::Awake();
    if (!textComponent) {
        // The child that shows the text is usually named "Text"; the placeholder is not it.
        Text* pick = nullptr;
        // The first Text that is not the placeholder is the fallback, and one named "Text"
        // replaces it. With none, the reference stays null, which Refresh allows for.
        for (Text* t : GetGameObject()->GetComponentsInChildren<Text>(true)) {
            if (static_cast<Graphic*>(t) == placeholder.Get()) continue;
            if (!pick || t->GetGameObject()->GetName() == "Text") pick = t;
        }
        textComponent = pick;
    }
    Refresh();
}

void InputField::OnDisable() {
    // Ends a running edit first, so listeners still get onEndEdit when the field is switched off
    // in the middle of typing.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    // The caret goes to the end of the text wherever the press landed.
    ActivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Describe(nlohmann::json& out) const {
    Selectable::Describe(out);
    out["inputField"] = {{"text", text_}, {"caret", caret_}, {"focused", focused_}};
}

void InputField::RebindReferences(const GameObject& original, GameObject& copy) {
    Selectable::RebindReferences(original, copy);
    // After a copy these should point at the copy's own children, or typing in it would change the
    // original's display.
    textComponent.Rebind(original, copy);
    placeholder.Rebind(original, copy);
}

}  // namespace engine
