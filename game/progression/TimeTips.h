#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace engine {
class Text;
}

namespace bulwark {

/// A label elsewhere on screen that mirrors a boost countdown every frame: the speed-up
/// pop's countdown text while speed-up runs (else "00:00"), or the auto-merge pop's while
/// auto-merge runs ("00:00" written once when it ends).
class TimeTips : public engine::Behaviour {
public:
    enum class TimeType { DoubleAttack = 0, AutoMerge = 1 };

    TimeType tt = TimeType::DoubleAttack;
    engine::Handle<engine::Text> timeTips;  ///< the label
    bool isDone = true;
    engine::Signal<> onFinish;  ///< read by nothing
    int passTime = 0;           ///< read by nothing

    void Start() override;
    void Update() override;
};

}  // namespace bulwark
