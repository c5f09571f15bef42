#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace bulwark {

/// The UFO's offer pop: four crates or 60 s of five-fold sunflower income for a video, and on
/// the guided first tap free crates. It pauses the game while open but is not a counting pop.
class EventPop : public engine::Behaviour {
public:
    static constexpr int kVideoPlacement = -7;

    int type = 1;  ///< 1 crates, 2 earnings
    engine::Handle<engine::GameObject> package, earnings;
    engine::Handle<engine::GameObject> back;
    engine::Handle<engine::GameObject> adbtn_package, adbtn_earnings;
    engine::Handle<engine::GameObject> free_package, free_earning;
    engine::Handle<engine::GameObject> starbtn_package, starbtn_earnings;

    void OnEnable() override;
    void OnDisable() override;
    void Describe(nlohmann::json& out) const override;

    void OnAdBtn_Package();
    void OnAdBtn_Earning();
    void OnFreeBtn_Package();
    void OnBackBtn();
    void Show();
    void RandomBtn();
    void Reset();

private:
    void Claim(int offer);
    bool pending_ = false;  ///< a video asked for and not answered yet
};

}  // namespace bulwark
