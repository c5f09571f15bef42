#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine {
class Text;
}

namespace bulwark {

class ModalPop;

/// The random-coin offer: a collected sunflower pile sometimes offers its gold once, or three
/// times for a rewarded video (placement -6). The pile opens it (`Open`, then `Refresh`)
/// and gets the multiplier through the callback once the pop has closed.
///
/// One opening closes once: a claim or a video answer while the pop is closing or closed
/// (or while a video it asked for is still on screen) is ignored, so the callback, and with
/// it the pile's payment, runs exactly once per opening.
class RadomCoinPop : public engine::Behaviour {
public:
    using Callback = std::function<void(int times)>;
    static constexpr int kVideoPlacement = -6;

    /// The scene's pop; null outside the main scene.
    [[nodiscard]] static RadomCoinPop* Instance();

    void Awake() override;
    void Describe(nlohmann::json& out) const override;

    /// Shows the pop as the pile does: counted in `Gold::PopCount`, the game paused, scaled
    /// up from 0 in 0.3 s (out-back, real time). Ignored while it shows.
    void Open();
    /// Shows `num` (money form) and keeps it and `callback` for the close.
    void Refresh(float num, Callback callback);
    /// The claim button: closes with 1.
    void GetClick();
    /// The video button: closes with 3 after a watched video, or shows "NetBad" and closes
    /// with 1.
    void ADClick();
    /// Closes the pop (0.3 s, in-back, real time); when it has closed the game resumes, the
    /// pop count drops and the callback gets `times`. Ignored unless the pop shows.
    void Close(int times);

    [[nodiscard]] bool IsShowing() const;

    engine::Handle<engine::Text> coinNum;  ///< the offered amount
    engine::Handle<ModalPop> pop;          ///< how it opens and closes (on the same object)
    float num = 0.0f;                      ///< the offered amount
    Callback callback;                     ///< gets the multiplier at the close

private:
    /// Takes the pop's close (the pop may be set after this component woke).
    void Hook();
    void Closed();

    int closingTimes_ = 1;
    bool waitingVideo_ = false;
};

}  // namespace bulwark
