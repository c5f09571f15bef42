#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace bulwark {

/// The second currency: diamonds in code, stars in every text. The balance lives only in
/// the preferences store ("star", an int, 0 when absent); every operation reads it,
/// computes, writes it back and refreshes every diamond label. Charges never refuse (the
/// balance may go negative); callers test it first and show "NoDiamond" themselves. The
/// main scene's singleton; it also opens and closes the star-gift panel.
class Diamond : public engine::Behaviour {
public:
    /// What a label shows and when.
    enum class LabelRole {
        Primary,    ///< the plain balance ("12345"); the labels below are only written while one exists
        Secondary,  ///< the plain balance, beside the primary one
        Display,    ///< the display form ("12,345"): the top bar and the currency panels
        Mesh,       ///< the plain balance on the 3D counter; written whether or not a primary exists
    };

    [[nodiscard]] static Diamond* Instance();
    /// The stored balance.
    [[nodiscard]] static int ReadBalance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    /// Shows the stored balance on every label; writes nothing.
    void UpdateDiamond();
    /// Credits `number` diamonds; the fort shop's diamond buttons re-test the balance.
    void GetDiamond(int number);
    /// Charges `number` diamonds, with no lower bound.
    void UseDiamond(int number);

    /// Opens the star-gift panel (scale in from 0 with its backdrop fading in, 0.2 s, real
    /// time); a second open while it is open or opening does nothing. Neither pauses nor counts.
    void OpenStarGift();
    /// Closes it (scale to 0 and the backdrop fading out, 0.2 s, real time).
    void CloseStarGift();
    [[nodiscard]] bool IsStarGiftOpen() const noexcept { return open_; }

    /// Shows the balance through `show` at every refresh (and refreshes every label at
    /// once), until the returned subscription ends.
    [[nodiscard]] engine::Subscription AddLabel(LabelRole role, std::function<void(const std::string&)> show);
    /// Runs `fn` after every credit (not after charges), until the subscription ends.
    [[nodiscard]] engine::Subscription AddCreditListener(std::function<void()> fn) { return credited_.Connect(std::move(fn)); }

    /// The text a label of `role` shows for `balance`.
    [[nodiscard]] static std::string LabelText(int balance, LabelRole role);

    engine::Handle<engine::GameObject> starGift;    ///< the star-gift panel
    engine::Handle<engine::GameObject> starGiftBG;  ///< its dimmed backdrop
    float starGiftBGAlpha = 200.0f / 255.0f;       ///< the backdrop's alpha when shown
    /// Applies the backdrop's alpha (the image's colour); empty until the panel has an image.
    std::function<void(float)> setStarGiftBGAlpha;

private:
    void RefreshLabels(int balance);
    void SetBackdropAlpha(float alpha);

    std::array<engine::Signal<const std::string&>, 4> labels_;  ///< by LabelRole
    engine::Signal<> credited_;
    float backdropAlpha_ = 0.0f;
    bool open_ = false;
};

}  // namespace bulwark
