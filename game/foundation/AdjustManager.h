#pragma once
#include "engine/core/Component.h"

#include <string>

namespace bulwark {

/// The attribution service's hooks. Nothing calls them and none sends anything.
class AdjustManager : public engine::Behaviour {
public:
    /// The scene's instance; null outside the main scene.
    [[nodiscard]] static AdjustManager* Instance();

    void Awake() override;

    void Init() {}
    void AdJustEvent_AdClick(const std::string&) {}
    void AdJustEvent_AdShow(const std::string&) {}
    void AdJustEvent_GetStar(int, const std::string&) {}
    void AdJustEvent_FortLevel(int) {}
    void AdJustEvent_RankLevel(int) {}
    void AdJustEvent_DownRankLevel(int) {}
    void AdJustEvent_OfflineReward(const std::string&) {}
    void AdJustEvent_CheckIn(int, const std::string&) {}
    void AdJustEvent_UseStar(const std::string&, int) {}
    void AdJustEvent_SaleCard(int) {}
    void AdJustEvent_AtkCard(int) {}
    void AdJustEvent_Challenge(const std::string&, const std::string&) {}
    void AdJustEvent_Battle(const std::string&, const std::string&, const std::string&) {}
};

}  // namespace bulwark
