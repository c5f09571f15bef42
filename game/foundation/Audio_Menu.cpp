/*
 * Shows the saved music setting on the button's image and, on a press, flips it, applies it to the
 * running music and saves it.
 */
#include "game/foundation/Audio_Menu.h"

#include "engine/core/GameObject.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

namespace bulwark {

void Audio_Menu::OnEnable() {
    state = GamePrefs::GetInt(RecorderKey::Taptic);
    ShowState();
}

void Audio_Menu::OnTapticBtn() {
    // Any value but 1 counts as off, so a saved 2 becomes 1 on the first press.
    state = state == 1 ? 0 : 1;
    ShowState();
    if (auto* audio = AudioManager::Instance()) audio->StopMusic(state == 0);
    GamePrefs::SetInt(RecorderKey::Taptic, state);
}

void Audio_Menu::ShowState() {
    if (auto* image = GetGameObject()->GetComponent<engine::Image>()) image->sprite = state == 1 ? open : close;
}

}  // namespace bulwark
