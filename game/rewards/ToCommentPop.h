#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace bulwark {

/// The rating prompt, shown when the promotion pop is claimed at league 6: it asks for a
/// review in the platform's store and pays twenty times the quick-buy price (rounded to a
/// whole number first) when it is closed after the rate button was pressed, whether or not a
/// review was written. Closing without rating pays nothing; a second press of the rate
/// button closes it, so the reward comes once.
///
/// The rate button on Android opens the game's store page through the SDK bridge; on iPhone
/// it opens the store's write-review link (a template with "{0}" for the store identifier,
/// both settings, empty by default: nothing opens then); anywhere else it only writes a
/// developer log line.
class ToCommentPop : public engine::Behaviour {
public:
    enum class StorePlatform { Android, IPhone, Other };

    // Scene data.
    engine::Handle<engine::GameObject> toCommentPop;  ///< the prompt object hidden on close
    engine::Handle<engine::Text> RewardText;          ///< the reward in the number form
    engine::Handle<engine::GameObject> claimTrans;    ///< the close button, which scales in
    engine::Handle<engine::GameObject> adTrans;       ///< the rate button, which scales in
    engine::Handle<engine::GameObject> AD_text;           ///< the rate button's first label
    engine::Handle<engine::GameObject> ADGetReward_text;  ///< its claim label, after the first press

    // Settings (read when the prompt first wakes, at its first showing; a test may change them).
    StorePlatform platform = StorePlatform::Other;  ///< Android on a device, any other on the desktop
    std::string reviewLinkTemplate;  ///< iPhone: the write-review link, "{0}" standing for the store id (BULWARK_REVIEW_LINK)
    std::string storeIdentifier;     ///< iPhone: the game's store identifier (BULWARK_STORE_ID)
    std::string applicationIdentifier = "bulwark";  ///< written in the rate button's log line

    float gold = 0.0f;           ///< the quick-buy price when the prompt showed
    float PlantCurPrice = 0.0f;  ///< the reward: 20 x `gold` rounded
    bool isAlreadyToComment = false;  ///< the rate button was pressed since the prompt showed

    static constexpr float kRewardTimesPrice = 20.0f;

    /// Reads the platform and the store settings (the prompt is built hidden, so this is at
    /// its first showing).
    void Awake() override;
    /// Each showing: the first label, not rated, the buttons scale in, the reward read.
    void OnEnable() override;
    void Describe(nlohmann::json& out) const override;

    /// The two buttons scale in from 0 in 0.2 s (out-back, unscaled), after 0.5 s and 0.6 s.
    void Show();
    /// The rate button: the first press opens the store and turns to the claim label; the
    /// second closes the prompt.
    void ToCommentBtnAction();
    /// The close button: pays the reward once when the rate button was pressed, resumes the
    /// game (unless another counting pop is open), restarts the envelope's wait at 30 s and
    /// hides the prompt.
    void ClosePopBtnAction();

    /// The iPhone write-review link for the settings, or empty when either is missing or the
    /// identifier holds anything but letters, digits, '.', '-' and '_'.
    [[nodiscard]] static std::string ReviewLink(const std::string& linkTemplate, const std::string& storeIdentifier);

private:
    void OpenStore() const;
};

}  // namespace bulwark
