#include "sdkbridge/desktop/DesktopHost.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "sdkbridge/BridgeLog.h"
#include "sdkbridge/desktop/AdOverlay.h"

#include <cctype>

namespace bulwark::sdk {

using engine::HostArg;
using engine::HostValue;

namespace {

std::string ArgText(const std::vector<HostArg>& args, std::size_t i) {
    if (i >= args.size()) return "";
    if (auto* s = std::get_if<std::string>(&args[i])) return *s;
    return "";
}

std::int32_t ArgInt(const std::vector<HostArg>& args, std::size_t i) {
    if (i >= args.size()) return 0;
    if (auto* v = std::get_if<std::int32_t>(&args[i])) return *v;
    return 0;
}

nlohmann::json ArgJson(const HostArg& arg) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, arg);
}

void Post(const std::string& receiver, const std::string& method, const std::string& text) {
    if (engine::Engine* e = engine::Engine::Current()) e->Get<engine::HostBridge>().Post(receiver, method, text);
}

}  // namespace

DesktopHost::DesktopHost(DesktopHostSettings settings)
    : settings_(std::move(settings)),
      account_(settings_.classes.Qualified(settings_.classes.accountClass)),
      analyticsClass_(settings_.classes.Qualified(settings_.classes.analyticsClass)),
      log_(settings_.classes.Qualified(settings_.classes.logClass)),
      ad_(settings_.classes.Qualified(settings_.classes.adClass)),
      link_(std::make_shared<Link>(Link{this})) {}

DesktopHost::~DesktopHost() {
    link_.reset();
    if (show_ && engine::Engine::Current())
        if (AdOverlay* overlay = show_->overlay.Get()) engine::Engine::Current()->Destroy(overlay->GetGameObject());
}

bool DesktopHost::HasClass(std::string_view className) const {
    return className == account_ || className == analyticsClass_ || className == log_ || className == ad_;
}

HostValue DesktopHost::CallStatic(std::string_view className, std::string_view method, const std::vector<HostArg>& args) {
    calls_.push_back(std::string(className.substr(className.rfind('.') + 1)) + "." + std::string(method));
    if (className == account_) return Account(method, args);
    if (className == analyticsClass_) return Analytics(method, args);
    if (className == log_) return StructuredLog(method, args);
    if (className == ad_) return Ads(method, args);
    return {};
}

HostValue DesktopHost::Account(std::string_view method, const std::vector<HostArg>& args) {
    if (method == "getUid") return settings_.uid;
    if (method == "getNickName") return std::string("desktop");
    if (method == "getChannelId") return std::string("desktop");
    if (method == "getNeverReadMailNum") return std::int32_t{0};
    if (method == "getCountryCode") return std::string("");
    if (method == "isInstallFB" || method == "getActivityPage") return false;
    if (method == "getRemoteStringParam") return ArgText(args, 1);
    if (method == "getRemoteBooleanParam" || method == "getRemoteLongParam" || method == "getRemoteDoubleParam") {
        if (args.size() < 2) return {};
        return std::visit([](const auto& v) -> HostValue { return v; }, args[1]);
    }
    if (method == "getCDKeyWithCallback") {
        const std::string code = ArgText(args, 0);
        auto it = settings_.giftCodes.find(code);
        const std::string answer = it != settings_.giftCodes.end() ? it->second : R"({"status":0})";
        Post(ArgText(args, 1), "OnResult", answer);
        return {};
    }
    if (method == "exitGame") {
        if (engine::Engine* e = engine::Engine::Current()) e->Get<engine::Application>().quitRequested = true;
        return {};
    }
    // initAPI, showMailDialog, jumpToGP, toasts, events: the desktop only notes them.
    BridgeLog::Debug("desktop host: account " + std::string(method));
    return {};
}

HostValue DesktopHost::Analytics(std::string_view method, const std::vector<HostArg>& args) {
    nlohmann::json event{{"method", std::string(method)}, {"args", nlohmann::json::array()}};
    for (const auto& a : args) event["args"].push_back(ArgJson(a));
    BridgeLog::Debug("desktop host: analytics " + event.dump());
    analytics_.push_back(std::move(event));
    return {};
}

HostValue DesktopHost::StructuredLog(std::string_view method, const std::vector<HostArg>& args) {
    if (method == "initLogT") {
        openRecord_ = nlohmann::json{{"type", ArgInt(args, 0)}};
    } else if (method == "sendLog") {
        if (openRecord_.is_null() || openRecord_.value("type", -1) != ArgInt(args, 0)) {
            engine::Log::Warning("desktop host: sendLog without a matching initLogT");
            return {};
        }
        BridgeLog::Debug("desktop host: log " + openRecord_.dump());
        logRecords_.push_back(std::move(openRecord_));
        openRecord_ = nullptr;
    } else if (!openRecord_.is_null() && method.size() > 3 && method.substr(0, 3) == "set" && !args.empty()) {
        std::string field(method.substr(3));
        field[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(field[0])));
        openRecord_[field] = ArgJson(args[0]);
    }
    return {};
}

HostValue DesktopHost::Ads(std::string_view method, const std::vector<HostArg>& args) {
    if (method == "setEventObjName") {
        eventReceiver_ = ArgText(args, 0);
        return {};
    }
    if (method == "ShowAd") {
        ShowAd(ArgInt(args, 0), ArgText(args, 1));
        return {};
    }
    if (method == "hasAdType") return true;
    if (method == "isBannerShown") return bannerShown_;
    if (method == "getBannerHeight") return std::int32_t{bannerShown_ ? 100 : 0};
    if (method == "hideBanner") {
        bannerShown_ = false;
        return {};
    }
    if (method == "checkIsVIP") return false;
    if (method == "getDefaultAdConfig") return std::string("");
    BridgeLog::Debug("desktop host: ads " + std::string(method));
    return {};
}

void DesktopHost::PostAdEvent(const std::string& method, const nlohmann::json& revert, int code, const std::string& msg) {
    Post(eventReceiver_, method, nlohmann::json{{"revert", revert}, {"code", code}, {"msg", msg}}.dump());
}

void DesktopHost::ShowAd(int position, const std::string& unitJson) {
    const auto unit = nlohmann::json::parse(unitJson, nullptr, false);
    if (unit.is_discarded() || !unit.is_object() || !unit.contains("revert")) {
        engine::Log::Warning("desktop host: ShowAd with a unit that is not a JSON object with a revert");
        return;
    }
    const nlohmann::json revert = unit["revert"];
    const int pool = revert.value("pool", 0);
    if (pool == 2) {  // banners show at once and report a play, so that the game lays itself out
        bannerShown_ = true;
        PostAdEvent("onStartShow", revert, 0, "");
        PostAdEvent("onPlaySuccess", revert, 0, "");
        return;
    }
    if (show_) {
        PostAdEvent("onPlayFail", revert, 4, "another ad is playing");
        return;
    }
    engine::Engine* e = engine::Engine::Current();
    if (!e) return;
    AdOverlay* overlay = AdOverlay::Create(*e, link_, settings_.adAnswer, settings_.adSeconds, settings_.autoSkipSeconds);
    show_ = Show{position, revert, engine::Handle<AdOverlay>(overlay)};
    PostAdEvent("onStartShow", revert, 0, "");
}

void DesktopHost::FinishAd(bool watched) {
    if (!show_) return;
    Show show = std::move(*show_);
    show_.reset();
    if (watched) PostAdEvent("onPlaySuccess", show.revert, 0, "");
    else PostAdEvent("onPlayFail", show.revert, 6, "skipped");
    PostAdEvent("onClose", show.revert, 0, "");
    if (AdOverlay* overlay = show.overlay.Get())
        if (engine::Engine* e = engine::Engine::Current()) e->Destroy(overlay->GetGameObject());
}

AdOverlay* DesktopHost::GetOverlay() const { return show_ ? show_->overlay.Get() : nullptr; }

}  // namespace bulwark::sdk
