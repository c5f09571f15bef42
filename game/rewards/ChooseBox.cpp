/*
 * Switches chest models by list position: Choose compares every slot with the index in one pass,
 * so an index past the list hides them all, while PlayAni does nothing for one.
 */
#include "game/rewards/ChooseBox.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

namespace bulwark {

void ChooseBox::Awake() { instance = this; }

void ChooseBox::Choose(BoxType index) {
    const auto i = static_cast<std::size_t>(index);
    for (std::size_t k = 0; k < boxs.size(); ++k)
        if (engine::GameObject* box = boxs[k].Get()) box->SetActive(k == i);
}

void ChooseBox::PlayAni(BoxType index) {
    const auto i = static_cast<std::size_t>(index);
    if (i >= anis.size()) return;
    if (engine::Animator* ani = anis[i].Get(); ani && ani->HasState(kOpenState)) ani->Play(kOpenState);
}

}  // namespace bulwark
