#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace bulwark {

/// Shows a localisation key on the text component of its object (a UI text, else a 3-D
/// text mesh): the translation of
/// `headStr`, of `key` and of `lastStr`, with {0}, {1} ... filled from `formatStr`. While
/// active it renders again at every language change; an inactive one catches up when it
/// becomes active.
class UIText : public engine::Behaviour {
public:
    std::string key;
    std::string headStr;
    std::string lastStr;
    std::vector<std::string> formatStr;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// What the text component (or the text mesh) shows now.
    [[nodiscard]] std::string GetText() const;
    /// Shows `value` (a key or a text) alone: the head and tail are cleared, the format kept.
    void SetKey(const std::string& value);
    /// Sets the key and the values of its placeholders; clears head and tail.
    void SetFormat(const std::string& _key, std::vector<std::string> formats);
    /// Sets the key, the tail key and the head key (in that order), and renders.
    void SetText(const std::string& _key, const std::string& _last, const std::string& _head);
    void SetColor(const glm::vec4& color);
    void SetSize(int fontSize);
    /// Renders into the text component.
    void Show();

    /// The text component of the same object (found on first use).
    [[nodiscard]] engine::Text* GetTextComponent() const;

private:
    mutable engine::Handle<engine::Text> textTemp_;
    engine::MemberSubscription translateAction_;  ///< held while active
    std::string reportedFormat_;  ///< the key whose bad placeholders were last logged
};

}  // namespace bulwark
