#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace bulwark {

class TankMerge;
class TankMerge3D;

/// The sell pop on `PopManager.TrashcanPop`. The release of a fort over the trash can sets
/// `tankMerge` and `fortIndex` and activates it; each opening pauses the game, shows the
/// fort and its level's base price, and answers once: confirm sells that fort for that
/// price, cancel puts it back on its slot. The answer acts on the fort and price taken when
/// the pop opened, whatever `tankMerge` says by then. While the pop is active (open or
/// closing) it takes no other fort: `IsBusy`.
class TrashPop : public engine::Behaviour {
public:
    static constexpr float kOpenSeconds = 0.3f;   ///< real-time scale-in of the panel
    static constexpr float kCloseSeconds = 0.2f;  ///< real-time scale-out on cancel

    engine::Handle<engine::GameObject> trashPop;  ///< the panel that scales in and out
    engine::Handle<engine::Image> fort;           ///< the picture of the fort on offer
    engine::Handle<engine::Text> fortLv;          ///< the level written on that picture
    engine::Handle<engine::Text> gold;            ///< the sale price, formatted
    engine::Handle<engine::GameObject> confirm;
    engine::Handle<engine::GameObject> cancle;
    engine::Handle<engine::GameObject> back;      ///< on the pop; nothing is bound to it
    int fortIndex = 0;                            ///< level − 1 of the fort on offer
    engine::Handle<TankMerge3D> tankMerge;        ///< the fort on offer
    engine::Handle<TankMerge> flatFort;           ///< the fort on offer from the flat board

    void OnEnable() override;
    void Describe(nlohmann::json& out) const override;

    /// Sells the fort on offer: slot emptied and saved, the price paid, the game resumed.
    /// A pop opened without a fort pays nothing.
    void OnConfirm();
    /// Keeps the fort: the panel shrinks, then the fort goes back to its slot.
    void OnCancel();
    /// The pop is open or still closing, so it cannot take another fort.
    [[nodiscard]] bool IsBusy() const;

private:
    void ShowFortPicture();
    engine::Handle<TankMerge3D> offered_;
    engine::Handle<TankMerge> offeredFlat_;
    float price_ = 0.0f;
    bool answered_ = true;
};

}  // namespace bulwark
