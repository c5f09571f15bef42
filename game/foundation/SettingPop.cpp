/*
 * Prepares the settings page on each OnEnable: the language list is filled if empty, then set to
 * the saved index, and the recover label and exit button are reset. A later choice in the list
 * reaches SwitchLanguage through the listener that FillList adds.
 */
#include "game/foundation/SettingPop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/UIText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bulwark {

void SettingPop::FillList() {
    engine::Dropdown* list = languageDropdown.Get();
    // A filled list ends the method here, which also keeps a second listener from being added.
    if (!list || !list->options.empty()) return;
    std::vector<std::string> names;
    // The order matters, as SwitchLanguage casts the entry's index straight to LanguageType.
    for (LanguageType type : {LanguageType::Chinese, LanguageType::English, LanguageType::TrChinese})
        names.emplace_back(LanguageManager::LanguageOptionText(type));
    list->AddOptions(names);
    engine::Handle<SettingPop> self(this);
    list->onValueChanged.AddListener(this, [self](int value) {
        if (SettingPop* s = self.Get()) s->SwitchLanguage(value);
    });
}

void SettingPop::OnEnable() {
    FillList();
    if (engine::Dropdown* list = languageDropdown.Get()) {
        list->SetValue(GamePrefs::GetInt(RecorderKey::LANGUAGE_KEY));
        list->RefreshShownValue();
    }
    if (UIText* recover = recoverBtnTxt.Get()) recover->SetKey("Recover");
    if (engine::Button* exit = exitBtn.Get()) exit->GetGameObject()->SetActive(true);
}

void SettingPop::SwitchLanguage(int type) {
    // Out-of-range values go to the nearest entry: -1 becomes 0 and 7 becomes 2.
    LanguageManager::SetLanguage(static_cast<LanguageType>(std::clamp(type, 0, 2)));
}

}  // namespace bulwark
