#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>

namespace bulwark {

/// The main scene's challenge bonus pop: the attack bonus the passed challenge levels give the
/// forts, now and at the next stage, and the progress inside the stage. Hidden below fort
/// level 10.
class ChallengePop : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> mask;
    engine::Handle<engine::GameObject> challenge;  ///< the pop's panel
    engine::Handle<engine::Image> slider;
    engine::Handle<engine::Text> curX;
    engine::Handle<engine::Text> nextX;
    std::array<int, 5> addtion{};

    void Start() override;

    void OpenChallenge();
    void CloseChallenge();
    void UpdateUI();

    /// The two texts for "maxUnLockLv" `a`, in Chinese or English.
    static void BonusTexts(int a, bool chinese, const std::array<int, 5>& addtion, std::string& cur, std::string& next);
    /// Whether the system language takes the Chinese texts (Chinese or Simplified Chinese).
    [[nodiscard]] static bool SystemChinese();
};

}  // namespace bulwark
