/*
 * Each toast looks up its text by translation key at the moment of the call and hands it to
 * TipPop, so no text is kept here. Instance gives null without a running engine.
 */
#include "game/foundation/Popup.h"

#include "engine/core/Engine.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/TipPop.h"

namespace bulwark {

Popup* Popup::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Popup>() : nullptr;
}

void Popup::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void Popup::BossPopup() { TipPop::GenerateTip(LanguageManager::Translate("PopUp")); }

void Popup::BossCooling() { TipPop::GenerateTip(LanguageManager::Translate("WaitCooling")); }

void Popup::InsufficientMaterial() { TipPop::GenerateTip(LanguageManager::Translate("Insufficient")); }

}  // namespace bulwark
