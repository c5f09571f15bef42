/*
 * Runs the rating prompt from its showing to its close. Each showing clears the rated mark and
 * fixes the reward from the current quick-buy price; the rate button sets the mark and opens the
 * store, and closing pays only if the mark is set. A second press of the rate button goes through
 * the same close, so payment has a single place. Closing also hands time back to the game and
 * restarts the envelope's wait.
 */
#include "game/rewards/ToCommentPop.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/utility/TarkoLog.h"
#include "game/rewards/EnvelopePanel.h"
#include "sdkbridge/OrvSDK.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace bulwark {

namespace {

constexpr float kScaleSeconds = 0.2f;
constexpr float kClaimDelay = 0.5f;
constexpr float kRateDelay = 0.6f;
constexpr const char* kPlaceholder = "{0}";

void PlayClick() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

// An unset variable gives a null pointer, from which a string must not be built; it becomes an
// empty string here.
std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Any running tween is killed first, so a quick reopening doesn't leave two of them fighting over
// the scale. The scale is zeroed at once, which keeps the button invisible through its delay.
// `SetUpdate(true)` lets it grow while the game is paused.
void ScaleIn(engine::GameObject* go, float delay) {
    if (!go) return;
    engine::Transform* t = go->GetTransform();
    engine::Tweens::Kill(t);
    t->SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::DoScale(t, 1.0f, kScaleSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true).SetDelay(delay);
}

}  // namespace

void ToCommentPop::Awake() {
    engine::Engine* e = engine::Engine::Current();
    // Without an engine the platform is `Other`. This choice never gives `IPhone`, and it
    // overwrites the fields, so a value set by hand must come after the first showing.
    platform = e && !e->Get<engine::Application>().isEditor ? StorePlatform::Android : StorePlatform::Other;
    reviewLinkTemplate = Setting("BULWARK_REVIEW_LINK");
    storeIdentifier = Setting("BULWARK_STORE_ID");
    // Falls back to its own object, so that closing has something to hide when the scene names
    // none.
    if (!toCommentPop) toCommentPop = GetGameObject();
}

void ToCommentPop::OnEnable() {
    if (engine::GameObject* go = AD_text.Get()) go->SetActive(true);
    if (engine::GameObject* go = ADGetReward_text.Get()) go->SetActive(false);
    isAlreadyToComment = false;
    Show();
    gold = ShootShop3D::QuickBuyPrice();
    // Rounded before the multiplication: a price of 12.4 gives 12 x 20 = 240, not 248. The amount
    // shown is the one paid, even if the price moves while the prompt is open.
    PlantCurPrice = std::round(gold) * kRewardTimesPrice;
    if (engine::Text* text = RewardText.Get()) text->text = Conversion::StringUnit(PlantCurPrice);
}

void ToCommentPop::Show() {
    ScaleIn(claimTrans.Get(), kClaimDelay);
    ScaleIn(adTrans.Get(), kRateDelay);
}

void ToCommentPop::ToCommentBtnAction() {
    if (isAlreadyToComment) {
        ClosePopBtnAction();
        return;
    }
    // Marked before the store opens and whatever comes of it: a missing link or a platform without
    // a store still earns the reward.
    isAlreadyToComment = true;
    PlayClick();
    TarkoLog::Log("五星好评", applicationIdentifier);
    OpenStore();
    if (engine::GameObject* go = AD_text.Get()) go->SetActive(false);
    if (engine::GameObject* go = ADGetReward_text.Get()) go->SetActive(true);
}

void ToCommentPop::OpenStore() const {
    switch (platform) {
        case StorePlatform::Android:
            sdk::OrvSDK::jumpToGP();
            break;
        case StorePlatform::IPhone: {
            const std::string link = ReviewLink(reviewLinkTemplate, storeIdentifier);
            if (link.empty()) {
                TarkoLog::Log("no store review link set");
                break;
            }
            if (engine::Engine* e = engine::Engine::Current()) e->Get<engine::Application>().OpenUrl(link);
            break;
        }
        case StorePlatform::Other:
            TarkoLog::Log("默认关闭");
            break;
    }
}

// Fills the first "{0}" of the template: "app-{0}-write" with "42" gives "app-42-write". An empty
// template has no placeholder and so ends in the same empty result, which `OpenStore` takes as
// nothing to open.
std::string ToCommentPop::ReviewLink(const std::string& linkTemplate, const std::string& storeIdentifier) {
    const std::size_t at = linkTemplate.find(kPlaceholder);
    if (at == std::string::npos || storeIdentifier.empty()) return {};
    // The parameter is an `unsigned char` because `std::isalnum` is undefined for negative values,
    // which a plain `char` may hold.
    const bool plain = std::all_of(storeIdentifier.begin(), storeIdentifier.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == '_';
    });
    if (!plain) return {};
    std::string link = linkTemplate;
    link.replace(at, std::char_traits<char>::length(kPlaceholder), storeIdentifier);
    return link;
}

void ToCommentPop::ClosePopBtnAction() {
    PlayClick();
    if (isAlreadyToComment) {
        // Cleared before paying, so another close without a new press of the rate button pays
        // nothing.
        isAlreadyToComment = false;
        if (Gold* balance = Gold::Instance()) balance->GetGold(PlantCurPrice);
    }
    // The achievement page that the same promotion opened stays paused behind the prompt.
    if (Gold::PopCount() == 0) engine::Time::SetTimeScale(1.0f);
    EnvelopePanel::setTime(EnvelopePanel::kWait);
    if (GamePrefs::GetInt(RecorderKey::league) == 2) EnvelopePanel::doDelay();
    // Hidden last; the next showing runs `OnEnable` again and sets up a new reward.
    if (engine::GameObject* go = toCommentPop.Get()) go->SetActive(false);
}

void ToCommentPop::Describe(nlohmann::json& out) const {
    out["toCommentPop"] = {{"gold", gold}, {"PlantCurPrice", PlantCurPrice}, {"isAlreadyToComment", isAlreadyToComment}};
}

}  // namespace bulwark
