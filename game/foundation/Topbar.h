#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace bulwark {

/// The currency bar: the gold and diamond balances (their currencies write the texts), a "+"
/// beside each that opens the store page, and the loading of the achievement table when the
/// main scene is built.
class Topbar : public engine::Behaviour {
public:
    /// The main scene's bar, or null outside it.
    [[nodiscard]] static Topbar* Instance();

    // Scene data.
    engine::Handle<engine::Text> curGoldTxt;     ///< the gold balance (the display form)
    engine::Handle<engine::Text> curDiamondTxt;  ///< the diamond balance (the display form)
    engine::Handle<engine::Button> addGoldBtn;
    engine::Handle<engine::Button> addDiamondBtn;
    engine::Handle<engine::GameObject> storePop;  ///< "Canvas/StorePage", looked up at the start when unset

    /// The store page's object name under "Canvas".
    static constexpr const char* kStorePageName = "StorePage";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    /// Opens the store page (a counting pop that pauses, 0.2 s); a press while it is open or
    /// opening, or when the scene has no store page, does nothing but click.
    void OpenStorePop();

private:
    engine::MemberSubscription gold_;
    engine::MemberSubscription diamond_;
};

}  // namespace bulwark
