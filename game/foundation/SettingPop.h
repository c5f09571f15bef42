#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Dropdown;
class InputField;
}  // namespace engine

namespace bulwark {

class ExCode;
class UIText;

/// Fills the settings page each time it is shown and passes a language choice on.
///
/// The language list is set from the saved " LANGUAGE_KEY" (0 when absent), not from the
/// language in force: before a first choice it shows Simplified Chinese whatever the game
/// speaks. Choosing another entry saves it and every active text renders again at once.
class SettingPop : public engine::Behaviour {
public:
    engine::Handle<engine::Dropdown> languageDropdown;  ///< 0 简体中文, 1 English, 2 繁體中文
    engine::Handle<UIText> recoverBtnTxt;
    engine::Handle<engine::Button> exitBtn;
    engine::Handle<engine::Button> recoverBtn;
    engine::Handle<engine::InputField> inputField;
    engine::Handle<ExCode> exCode;

    /// Fills the list's options (the first time) and selects the saved choice.
    void OnEnable() override;

    /// The list's value change: the language of `type` (0..2).
    void SwitchLanguage(int type);
    /// The recover and exchange buttons have no behaviour of their own.
    void Recover() {}
    void ClickExBtn() {}

private:
    void FillList();
};

}  // namespace bulwark
