#include "game/progression/AccelerateMergePop.h"

#include "engine/core/Engine.h"
#include "game/foundation/ModalPop.h"

namespace bulwark {

AccelerateMergePop* AccelerateMergePop::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<AccelerateMergePop>() : nullptr;
}

void AccelerateMergePop::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void AccelerateMergePop::OnOpenBtn() {
    if (ModalPop* pop = accelerateMergePop.Get()) pop->Open(true);
}

void AccelerateMergePop::OnCloseBtn() {
    if (ModalPop* pop = accelerateMergePop.Get()) pop->Close(true);
}

}  // namespace bulwark
