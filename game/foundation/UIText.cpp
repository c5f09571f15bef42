#include "game/foundation/UIText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/TextMesh.h"
#include "game/foundation/LanguageManager.h"

namespace bulwark {

engine::Text* UIText::GetTextComponent() const {
    // A copy of the object (a row made from a template) starts with the original's handle:
    // only a text on this object counts.
    if (!textTemp_ || textTemp_->GetGameObject() != GetGameObject()) textTemp_ = GetGameObject()->GetComponent<engine::Text>();
    return textTemp_.Get();
}

void UIText::OnEnable() {
    translateAction_ = LanguageManager::RegisterAction([this] { Show(); });
    Show();
}

void UIText::OnDisable() { translateAction_.Reset(); }

void UIText::OnDestroy() { translateAction_.Reset(); }

std::string UIText::GetText() const {
    if (engine::Text* t = GetTextComponent()) return t->text;
    const auto* mesh = GetGameObject()->GetComponent<engine::TextMesh>();
    return mesh ? mesh->text : std::string();
}

void UIText::SetKey(const std::string& value) {
    key = value;
    headStr.clear();
    lastStr.clear();
    Show();
}

void UIText::SetFormat(const std::string& _key, std::vector<std::string> formats) {
    key = _key;
    formatStr = std::move(formats);
    headStr.clear();
    lastStr.clear();
    Show();
}

void UIText::SetText(const std::string& _key, const std::string& _last, const std::string& _head) {
    key = _key;
    lastStr = _last;
    headStr = _head;
    Show();
}

void UIText::SetColor(const glm::vec4& color) {
    if (auto* t = GetTextComponent()) t->color = color;
}

void UIText::SetSize(int fontSize) {
    if (auto* t = GetTextComponent()) t->fontSize = fontSize;
}

void UIText::Show() {
    engine::Text* t = GetTextComponent();
    auto* mesh = t ? nullptr : GetGameObject()->GetComponent<engine::TextMesh>();
    if (!t && !mesh) return;
    const std::string head = headStr.empty() ? std::string() : LanguageManager::Translate(headStr);
    const std::string tail = lastStr.empty() ? std::string() : LanguageManager::Translate(lastStr);
    std::string shown = head + LanguageManager::Translate(key) + tail;
    if (!formatStr.empty()) {
        bool clean = true;
        shown = LanguageManager::Format(shown, formatStr, &clean);
        // A translation with a placeholder beyond the values, or a stray brace, shows as
        // written; say so once per key rather than at every language change.
        if (!clean && reportedFormat_ != key) {
            reportedFormat_ = key;
            engine::LogLine(engine::LogLevel::Warning) << "text '" << key << "' has placeholders or braces that "
                                                       << formatStr.size() << " value(s) do not fill: \"" << shown << "\"";
        }
    }
    if (t) t->text = std::move(shown);
    else mesh->text = std::move(shown);
}

}  // namespace bulwark
