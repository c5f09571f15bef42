/*
 * Loads the saved switch when enabled and flips it on a press; both paths end in one refresh of
 * the sprite and the interface sounds.
 */
#include "game/foundation/Taptic_Menu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/foundation/BuyBtnAudio.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

namespace bulwark {

void Taptic_Menu::OnEnable() {
    state = GamePrefs::GetInt(RecorderKey::audioSwitch);
    if (state == 1) engine::Log::Debug("sound effects on");
    ShowState();
}

void Taptic_Menu::OnTapticBtn() {
    // Any value but 1 counts as off, so a stored 5 shows as off and the next press makes it 1.
    state = state == 1 ? 0 : 1;
    ShowState();
    GamePrefs::SetInt(RecorderKey::audioSwitch, state);
}

void Taptic_Menu::ShowState() {
    if (auto* image = GetGameObject()->GetComponent<engine::Image>()) image->sprite = state == 1 ? open : close;
    if (auto* audio = BuyBtnAudio::Instance()) audio->audioSourceClose = state == 1;
}

}  // namespace bulwark
