#pragma once
#include "engine/core/Component.h"

#include <string>

namespace bulwark {

/// The slot of an ad network's rewarded video. Nothing calls it and it shows nothing.
class AdMobManager : public engine::Behaviour {
public:
    /// The scene's instance; null outside the main scene.
    [[nodiscard]] static AdMobManager* Instance();

    void Awake() override;

    void RequestRewardBasedVideo() {}

    std::string appId;     ///< the network's application identifier (a setting; none here)
    std::string adUnitId;  ///< the network's rewarded-unit identifier (a setting; none here)
};

}  // namespace bulwark
