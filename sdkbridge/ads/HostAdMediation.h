#pragma once
#include "engine/platform/HostBridge.h"
#include "sdkbridge/ads/IAdMediation.h"

#include <cstdint>
#include <map>
#include <string>

namespace bulwark::sdk {

/// A direct route from the ad section to the platform's ad layer, standing where the ad
/// mediation will sit: every request is shown at once (no pools, limits or preloading).
///
/// It speaks the platform's ad protocol: "ShowAd" (position, unit JSON) on the ad class,
/// and the events "onStartShow", "onPlaySuccess" / "onPlayFail" and "onClose" sent to the
/// receiver "__dynamic_event__" with the unit's echo object. Each request carries its own
/// serial in the echo, so each play result answers the request it belongs to, once; a
/// result for an unknown or already answered request is dropped. Without the platform's ad
/// class a request is refused at once.
class HostAdMediation : public IAdMediation {
public:
    static constexpr const char* kEventReceiver = "__dynamic_event__";
    static constexpr int kBannerPool = 2;

    void InitSDK() override;
    void ShowAd(int position, BoolCallback callback) override;
    void ShowBanner(int position, const std::string& bgColorArgb, bool bottom, BoolCallback callback) override;
    void HideBanner() override;
    [[nodiscard]] int GetBannerHeight() override;
    [[nodiscard]] bool HasBannerShow() override;
    [[nodiscard]] bool IsAdOnScreen() const override;

    /// The unit JSON of a request (what "ShowAd" carries).
    [[nodiscard]] static std::string UnitJson(int pool, std::uint64_t serial, bool bottom, const std::string& bgColor);
    [[nodiscard]] std::size_t GetPendingCount() const noexcept { return pending_.size(); }

private:
    struct Pending {
        int position = 0;
        BoolCallback callback;
    };
    void Show(int position, int pool, bool bottom, const std::string& bgColor, BoolCallback callback);
    void HandleEvent(std::string_view method, const std::string& text);
    [[nodiscard]] const std::string& AdClass() const;

    std::string adClass_;
    engine::HostBridge::Receiver receiver_;
    std::map<std::uint64_t, Pending> pending_;
    // Shows reported started and not yet closed, with the host that showed them: a host that
    // went away takes its shows with it.
    std::map<std::uint64_t, const engine::HostPlatform*> onScreen_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace bulwark::sdk
