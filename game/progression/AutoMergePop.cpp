#include "game/progression/AutoMergePop.h"

#include "engine/core/Engine.h"
#include "game/foundation/ModalPop.h"

namespace bulwark {

AutoMergePop* AutoMergePop::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<AutoMergePop>() : nullptr;
}

void AutoMergePop::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void AutoMergePop::OnOpenBtn() {
    if (ModalPop* pop = autoMergePop.Get()) pop->Open(true);
}

void AutoMergePop::OnCloseBtn() {
    if (ModalPop* pop = autoMergePop.Get()) pop->Close(true);
}

}  // namespace bulwark
