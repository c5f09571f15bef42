#include "sdkbridge/desktop/DesktopHost.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "sdkbridge/BridgeLog.h"
#include "engine/resources/Embedded.h"
#include "sdkbridge/desktop/AdOverlay.h"

#include <algorithm>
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

constexpr int kBannerPool = 2;
constexpr int kFloatIconPool = 8;

}  // namespace

nlohmann::json DefaultAdScene() {
    for (const auto& file : engine::GameEmbeddedFiles()) {
        if (std::string_view(file.path) != "DesktopHost/AdHost") continue;
        auto j = nlohmann::json::parse(reinterpret_cast<const char*>(file.data), reinterpret_cast<const char*>(file.data) + file.size,
                                       nullptr, false);
        if (!j.is_discarded() && j.is_object()) return j;
        engine::Log::Error("desktop host: the built-in ad scene is not a JSON object");
    }
    return nlohmann::json::object();
}

DesktopHost::DesktopHost(DesktopHostSettings settings)
    : settings_(std::move(settings)),
      account_(settings_.classes.Qualified(settings_.classes.accountClass)),
      analyticsClass_(settings_.classes.Qualified(settings_.classes.analyticsClass)),
      log_(settings_.classes.Qualified(settings_.classes.logClass)),
      ad_(settings_.classes.Qualified(settings_.classes.adClass)),
      link_(std::make_shared<Link>(Link{this})) {
    scene_ = settings_.adScene.is_object() ? settings_.adScene : DefaultAdScene();
    random_.Seed(scene_.value("seed", 1u));
}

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
    ++adCalls_[std::string(method)];
    if (method == "setEventObjName") {
        eventReceiver_ = ArgText(args, 0);
        return {};
    }
    if (method == "ShowAd") {
        ShowAd(ArgInt(args, 0), ArgText(args, 1));
        return {};
    }
    if (method == "hasAdType") {
        const auto networks = scene_.find("networks");
        return networks != scene_.end() && networks->is_object() && networks->contains(ArgText(args, 0));
    }
    if (method == "getAdConfig") {
        Later(scene_.value("configDelaySeconds", 0.3), ArgText(args, 0), ArgText(args, 1).empty() ? "OnResult" : ArgText(args, 1),
              ConfigText("config"));
        return {};
    }
    if (method == "getDefaultAdConfig") return ConfigText("defaultConfig");
    if (method == "LoadAd") {
        LoadAd(ArgInt(args, 0), ArgText(args, 1));
        return {};
    }
    if (method == "isBannerShown") return bannerShown_;
    if (method == "getBannerHeight") return std::int32_t{bannerShown_ ? scene_.value("bannerHeight", 100) : 0};
    if (method == "hideBanner") {
        bannerShown_ = false;
        return {};
    }
    if (method == "CloseFloatIcon") {
        floatIconShown_ = false;
        return {};
    }
    if (method == "checkIsVIP") return scene_.value("vip", false);
    if (method == "sendQVLog" || method == "sendFirebaseLog" || method == "sendFacebookLog" || method == "log") {
        nlohmann::json record{{"method", std::string(method)}, {"args", nlohmann::json::array()}};
        for (const auto& a : args) record["args"].push_back(ArgJson(a));
        adLogs_.push_back(std::move(record));
        return {};
    }
    BridgeLog::Debug("desktop host: ads " + std::string(method));
    return {};
}

std::string DesktopHost::ConfigText(const char* member) const {
    auto it = scene_.find(member);
    if (it == scene_.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

double DesktopHost::LoadSeconds(const std::string& channel) {
    double low = 0.2, high = 1.5;
    if (auto networks = scene_.find("networks"); networks != scene_.end() && networks->is_object())
        if (auto net = networks->find(channel); net != networks->end() && net->is_object())
            if (auto range = net->find("loadSeconds"); range != net->end() && range->is_array() && range->size() == 2 &&
                                                       (*range)[0].is_number() && (*range)[1].is_number()) {
                low = (*range)[0].get<double>();
                high = (*range)[1].get<double>();
            }
    return static_cast<double>(random_.Range(static_cast<float>(low), static_cast<float>(high)));
}

void DesktopHost::LoadAd(int pool, const std::string& unitsJson) {
    const auto units = nlohmann::ordered_json::parse(unitsJson, nullptr, false);
    if (units.is_discarded() || !units.is_array()) {
        engine::Log::Warning("desktop host: LoadAd with units that are not a JSON array");
        return;
    }
    nlohmann::json record{{"pool", pool}, {"units", nlohmann::json::array()}};
    const auto silent = scene_.value("silentUnits", nlohmann::json::array());
    const auto networks = scene_.value("networks", nlohmann::json::object());
    for (const auto& unit : units) {
        if (!unit.is_object() || !unit.contains("revert")) continue;
        const std::string channel = unit.value("channel", "");
        const std::string id = unit.value("unit", "");
        record["units"].push_back(id);
        if (std::find(silent.begin(), silent.end(), id) != silent.end()) continue;  // never answers
        const nlohmann::json net = networks.is_object() ? networks.value(channel, nlohmann::json::object()) : nlohmann::json::object();
        const double delay = LoadSeconds(channel);
        if (net.is_object() && net.value("failLoads", false))
            PostAdEvent("onLoadFail", unit["revert"], net.value("code", 3), net.value("msg", std::string("no fill")), delay);
        else
            PostAdEvent("onLoadSuccess", unit["revert"], 0, "", delay);
    }
    loads_.push_back(std::move(record));
}

void DesktopHost::Later(double delaySeconds, std::string receiver, std::string method, std::string text) {
    pending_.push_back(Pending{now_ + std::max(0.0, delaySeconds), nextSerial_++, std::move(receiver), std::move(method), std::move(text)});
}

void DesktopHost::Update(double realDelta) {
    now_ += realDelta;
    if (pending_.empty()) return;
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now_) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.serial < b.serial; });
    for (auto& p : due) Post(p.receiver, p.method, p.text);
}

void DesktopHost::PostMessage(const std::string& receiver, const std::string& method, const std::string& text) {
    Post(receiver, method, text);
}

nlohmann::json DesktopHost::Describe() const {
    nlohmann::json out;
    out["adCalls"] = adCalls_;
    out["adLogs"] = adLogs_;
    out["loads"] = loads_;
    out["shows"] = shows_;
    out["eventsSent"] = eventsSent_;
    out["pendingMessages"] = pending_.size();
    out["eventReceiver"] = eventReceiver_;
    out["bannerShown"] = bannerShown_;
    out["floatIconShown"] = floatIconShown_;
    out["showing"] = show_.has_value();
    out["analytics"] = analytics_.size();
    out["logRecords"] = logRecords_.size();
    return out;
}

void DesktopHost::PostAdEvent(const std::string& method, const nlohmann::ordered_json& revert, int code, const std::string& msg,
                              double delaySeconds) {
    // The echo goes back exactly as it came, members in their order.
    nlohmann::ordered_json event;
    event["revert"] = revert;
    event["code"] = code;
    event["msg"] = msg;
    ++eventsSent_;
    if (delaySeconds > 0.0) Later(delaySeconds, eventReceiver_, method, event.dump());
    else Post(eventReceiver_, method, event.dump());
}

void DesktopHost::ShowAd(int position, const std::string& unitJson) {
    const auto unit = nlohmann::ordered_json::parse(unitJson, nullptr, false);
    if (unit.is_discarded() || !unit.is_object() || !unit.contains("revert")) {
        engine::Log::Warning("desktop host: ShowAd with a unit that is not a JSON object with a revert");
        return;
    }
    const nlohmann::ordered_json revert = unit["revert"];
    const int pool = revert.value("pool", 0);
    const std::string label = unit.value("channel", std::string()) + " / " + unit.value("unit", std::string());
    shows_.push_back({{"position", position}, {"pool", pool}, {"unit", unit.value("unit", std::string())}});
    if (pool == kBannerPool || pool == kFloatIconPool) {  // shown at once with a play, so the game lays itself out
        (pool == kBannerPool ? bannerShown_ : floatIconShown_) = true;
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
    AdOverlay* overlay = AdOverlay::Create(*e, link_, settings_.adAnswer, settings_.adSeconds, settings_.autoSkipSeconds, label);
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
