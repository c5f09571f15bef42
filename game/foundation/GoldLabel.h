#pragma once
#include "engine/core/Component.h"
#include "game/foundation/Gold.h"

namespace bulwark {

/// Shows the gold balance on the text component of its object from its first frame on.
class GoldLabel : public engine::Behaviour {
public:
    Gold::LabelForm form = Gold::LabelForm::Plain;
    void Start() override;

private:
    engine::MemberSubscription showing_;
};

}  // namespace bulwark
