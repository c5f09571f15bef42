#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace bulwark {

/// The store page: a full-screen page that the currency bars open and `Back` closes, with
/// its exchange sub-page, where diamonds become gold.
///
/// Both open as counting pops that pause the game (the page's count is taken by its
/// opener: `Open` here, or a page's currency panel that passes its own count on) and
/// scale in and out in 0.2 s of real time. A press that asks again for what a running
/// tween is already doing is ignored, so each opening counts once and each closing gives
/// one back.
class StorePage : public engine::Behaviour {
public:
    static constexpr float kTweenSeconds = 0.2f;

    engine::Handle<engine::GameObject> exchangePage;  ///< the exchange sub-page
    engine::Handle<engine::Button> exchangeBtn;       ///< opens the exchange
    int num = 1;                                      ///< the diamonds the exchange needs at least

    /// The currency bar's "+": click, pause, count 1 and scale the page in.
    void Open();
    /// Closes the page and gives back the count its opener took.
    void Back();
    void OpenExchangePage();
    void CloseExchangePage();
    /// The exchange button's balance test: "NoDiamond" below `num` diamonds.
    void ExchangeBtnClick();

    /// Marks the page as shown by an opener that counted for it (a currency panel).
    void NoteOpenedElsewhere() noexcept { state_ = State::Open; }

    enum class State { Closed, Opening, Open, Closing };
    [[nodiscard]] State GetState() const noexcept { return state_; }
    [[nodiscard]] State GetExchangeState() const noexcept { return exchangeState_; }

private:
    State state_ = State::Closed;
    State exchangeState_ = State::Closed;
};

}  // namespace bulwark
