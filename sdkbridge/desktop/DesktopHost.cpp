/*
 * Answers on the desktop the static calls that the game makes on the phone's account, analytics,
 * log and ad classes. CallStatic picks a handler by class name and the handler goes by method
 * name, with most account and ad data read from one JSON scene. A result is returned directly or
 * posted as a message to a named receiver; delayed messages wait in a queue until Update, fed with
 * real time, reaches them. Ad events go to the receiver given by setEventObjName, so that call
 * must come before LoadAd or ShowAd. A full-screen ad is handed to an AdOverlay, which comes back
 * through FinishAd.
 */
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
#include <cstdlib>
#include <iterator>
#include <type_traits>

namespace bulwark::sdk {

using engine::HostArg;
using engine::HostValue;

namespace {

// A missing argument and one of another type both read as "", so callers can't tell them from an
// empty string.
std::string ArgText(const std::vector<HostArg>& args, std::size_t i) {
    if (i >= args.size()) return "";
    if (auto* s = std::get_if<std::string>(&args[i])) return *s;
    return "";
}

// Only a 32-bit integer is accepted; a 64-bit or floating value reads as 0, as a missing one does.
std::int32_t ArgInt(const std::vector<HostArg>& args, std::size_t i) {
    if (i >= args.size()) return 0;
    if (auto* v = std::get_if<std::int32_t>(&args[i])) return *v;
    return 0;
}

// Keeps the argument's own JSON type for the records. A proxy has no JSON form, so it is written
// as its interface name in angle brackets, or null when there is none.
nlohmann::json ArgJson(const HostArg& arg) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::shared_ptr<engine::HostProxy>>)
                return v ? nlohmann::json("<" + v->InterfaceName() + ">") : nlohmann::json(nullptr);
            else return nlohmann::json(v);
        },
        arg);
}

// The invented players of the rank table.
constexpr const char* kRankNames[] = {"Ada", "Bram", "Cleo", "Dax", "Edda", "Finn", "Greta", "Hugo", "Iris", "Jonas",
                                      "Kira", "Lars", "Mira", "Nils", "Olga", "Pavel", "Quinn", "Runa", "Sven", "Tilda"};

// Without a current engine there is no bridge to post on, and the message is dropped.
void Post(const std::string& receiver, const std::string& method, const std::string& text) {
    if (engine::Engine* e = engine::Engine::Current()) e->Get<engine::HostBridge>().Post(receiver, method, text);
}

// ShowAd treats these two pools apart: they set a shown flag and report success at once, without
// an overlay.
constexpr int kBannerPool = 2;
constexpr int kFloatIconPool = 8;

}  // namespace

// Parsing is done without exceptions, so bad content is logged and the search goes on. The result
// is an object in any case, empty if nothing usable is found, which lets callers read members with
// defaults.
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

// The class names are built from settings_, so settings_ must stay declared before them. A scene
// in the settings replaces the built-in one as a whole; the two are not merged. The random source
// is seeded from the scene, and mailRead_ gets one unread flag for each mail, at the same index.
DesktopHost::DesktopHost(DesktopHostSettings settings)
    : settings_(std::move(settings)),
      account_(settings_.classes.Qualified(settings_.classes.accountClass)),
      analyticsClass_(settings_.classes.Qualified(settings_.classes.analyticsClass)),
      log_(settings_.classes.Qualified(settings_.classes.logClass)),
      ad_(settings_.classes.Qualified(settings_.classes.adClass)),
      link_(std::make_shared<Link>(Link{this})) {
    scene_ = settings_.adScene.is_object() ? settings_.adScene : DefaultAdScene();
    random_.Seed(scene_.value("seed", 1u));
    account_table_ = scene_.value("account", nlohmann::json::object());
    if (!account_table_.is_object()) account_table_ = nlohmann::json::object();
    const auto mails = account_table_.value("mails", nlohmann::json::array());
    mailRead_.assign(mails.is_array() ? mails.size() : 0, false);
    profile_["nickname"] = account_table_.value("nickname", std::string("desktop"));
}

// The link goes first, so an overlay that outlives the host finds its weak pointer expired instead
// of calling into a dead object. An ad still up is then taken down, provided an engine is running.
DesktopHost::~DesktopHost() {
    link_.reset();
    if (show_ && engine::Engine::Current())
        if (AdOverlay* overlay = show_->overlay.Get()) engine::Engine::Current()->Destroy(overlay->GetGameObject());
}

bool DesktopHost::HasClass(std::string_view className) const {
    return className == account_ || className == analyticsClass_ || className == log_ || className == ad_;
}

HostValue DesktopHost::CallStatic(std::string_view className, std::string_view method, const std::vector<HostArg>& args) {
    // Keeps only the part after the last dot: "a.b.Account" with "getUid" is noted as
    // "Account.getUid". A name without a dot stays whole, since npos + 1 wraps round to 0.
    calls_.push_back(std::string(className.substr(className.rfind('.') + 1)) + "." + std::string(method));
    if (className == account_) return Account(method, args);
    if (className == analyticsClass_) return Analytics(method, args);
    if (className == log_) return StructuredLog(method, args);
    if (className == ad_) return Ads(method, args);
    return {};
}

// Handles one account call by name. Plain getters return their value; calls with a later answer
// return nothing and use Send, which posts without the delay queue. The receiver and answer method
// come from the arguments or are fixed, so their positions must match what the game passes.
HostValue DesktopHost::Account(std::string_view method, const std::vector<HostArg>& args) {
    const std::string m(method);
    accountCalls_.push_back(m);
    const auto text = [this](const char* key, const char* fallback) { return account_table_.value(key, std::string(fallback)); };
    if (m == "initAPI") {
        // (isHorizontal, the data getter, the receiver of the platform's own messages)
        if (args.size() > 1)
            if (auto* proxy = std::get_if<std::shared_ptr<engine::HostProxy>>(&args[1])) dataGetter_ = *proxy;
        // An empty name leaves the earlier receiver in place.
        if (!ArgText(args, 2).empty()) callbackReceiver_ = ArgText(args, 2);
        nlohmann::json packList = account_table_.value("packList", nlohmann::json::object());
        // The receiver gets an object with a "param" member in every case; a pack list without one
        // is replaced whole, not completed.
        if (!packList.is_object() || !packList.contains("param")) packList = nlohmann::json{{"param", nlohmann::json::object()}};
        Send(callbackReceiver_, "onGotPackListData", packList.dump());
        Send(callbackReceiver_, "onMailCountChanged", std::to_string(UnreadMails()));
        return {};
    }
    if (m == "getUid") return text("uid", "desktop-player");
    // Read from profile_ and not from the scene, so a name set by updateUserInfo shows up here and
    // in the rank table.
    if (m == "getNickName") return profile_.value("nickname", std::string("desktop"));
    if (m == "getChannelId") return text("channel", "desktop");
    if (m == "getCountryCode") return text("country", "");
    if (m == "gethelpstr") return text("help", "");
    if (m == "getaboutstr") return text("about", "");
    if (m == "getNeverReadMailNum") return std::int32_t{UnreadMails()};
    if (m == "isInstallFB" || m == "getActivityPage") return false;
    if (m.starts_with("getRemote")) return RemoteValue(method, args);
    if (m == "getCDKeyWithCallback") {
        Send(ArgText(args, 1), "OnResult", GiftCodeAnswer(ArgText(args, 0)));
        return {};
    }
    if (m == "getAllMailListT") {
        nlohmann::json list = nlohmann::json::array();
        const auto mails = account_table_.value("mails", nlohmann::json::array());
        // The read flags were sized when the host was built, so the loop is bounded by both
        // lengths. Each mail is copied before "read" is added, which leaves the scene's own data
        // unchanged.
        for (std::size_t i = 0; i < mailRead_.size() && i < mails.size(); ++i) {
            nlohmann::json mail = mails[i];
            mail["read"] = mailRead_[i];
            list.push_back(std::move(mail));
        }
        Send(ArgText(args, 0), "OnResult", list.dump());
        return {};
    }
    if (m == "showMailDialog") {
        dialogs_.push_back({{"dialog", "mail"}, {"unread", UnreadMails()}});
        // Opening the dialog marks all mails read. The count message goes out only if there was
        // something unread, so a second opening in a row sends nothing.
        if (UnreadMails() > 0) {
            std::fill(mailRead_.begin(), mailRead_.end(), true);
            Send(callbackReceiver_, "onMailCountChanged", "0");
        }
        return {};
    }
    if (m == "updateUserInfo") {
        // (phone, nickname, answer method): the phone is kept only as its length.
        profile_["nickname"] = ArgText(args, 1);
        profile_["phoneLength"] = ArgText(args, 0).size();
        Send("SDKLinkUI", ArgText(args, 2).empty() ? "OnResult" : ArgText(args, 2), R"({"status":1})");
        return {};
    }
    if (m == "uploadRankScoreT") {
        // The best score only rises: 300 after 500 still answers with "best" 500.
        const long long score = ArgInt(args, 0);
        bestScore_ = std::max(bestScore_, score);
        Send("SDKLinkUI", ArgText(args, 1), nlohmann::json{{"status", 1}, {"best", bestScore_}}.dump());
        return {};
    }
    if (m == "getRanksDataT") {
        Send("SDKLinkUI", ArgText(args, 0), RankTable().dump());
        return {};
    }
    if (m == "shareFBWithCallback") {
        Send(ArgText(args, 0), "OnResult", text("shareAnswer", "1"));
        return {};
    }
    if (m == "sendGameRequest") {
        Send(ArgText(args, 0), "OnResult", text("gameRequestAnswer", "1"));
        return {};
    }
    if (m == "requestPermission") {
        // Only a refusal is reported, with the permission's name as its text; otherwise the game
        // hears nothing.
        if (account_table_.value("refuseStoragePermission", false)) Send("SDKLinkUI", "RefuseStoragePermission", ArgText(args, 0));
        return {};
    }
    if (m == "showActivityDialog") {
        nlohmann::json dialog{{"dialog", "activity"}};
        // The data is fetched from the game at the moment the dialog opens. Text that is not valid
        // JSON is kept as a plain string, so the record shows what was received.
        const std::string data = dataGetter_ ? dataGetter_->Invoke("GetActivityNeedDataJson") : "";
        const auto parsed = nlohmann::json::parse(data, nullptr, false);
        dialog["data"] = parsed.is_discarded() ? nlohmann::json(data) : parsed;
        dialogs_.push_back(std::move(dialog));
        return {};
    }
    if (m == "showDialog") {
        dialogs_.push_back({{"dialog", "tips"}, {"text", ArgText(args, 0)}});
        return {};
    }
    if (m == "showToastT" || m == "showTestToast") {
        toasts_.push_back({{"toast", m == "showToastT" ? "toast" : "test"}, {"text", ArgText(args, 0)}});
        return {};
    }
    if (m == "jumpToGP") {
        ++storePages_;
        return {};
    }
    if (m == "exitGame") {
        // Only raises a flag; the call itself returns normally to the game.
        if (engine::Engine* e = engine::Engine::Current()) e->Get<engine::Application>().quitRequested = true;
        return {};
    }
    // getCDKey, getAdPage, jumpToFBPage, sendJoinGroupPageShow, events: the desktop only notes them.
    BridgeLog::Debug("desktop host: account " + m);
    return {};
}

// Looks up a remote parameter by key and falls back to the caller's default, which keeps its own
// type. Without both arguments the answer is empty. The fallback also covers an unknown key, an
// entry without "value" and a type that does not match the method.
HostValue DesktopHost::RemoteValue(std::string_view method, const std::vector<HostArg>& args) const {
    if (args.size() < 2) return {};
    const HostValue fallback = std::visit(
        [](const auto& v) -> HostValue {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::shared_ptr<engine::HostProxy>>) return {};
            else return v;
        },
        args[1]);
    const auto remote = account_table_.value("remote", nlohmann::json::object());
    const auto entry = remote.is_object() ? remote.find(ArgText(args, 0)) : remote.end();
    if (!remote.is_object() || entry == remote.end() || !entry->is_object() || !entry->contains("value")) return fallback;
    const nlohmann::json& value = (*entry)["value"];
    const std::string type = entry->value("type", std::string("string"));
    // The string getter ignores the declared type and turns other values into JSON text, so true
    // comes back as "true" and 7 as "7". The getters below want both the declared type and the
    // actual one to fit.
    if (method == "getRemoteStringParam") return value.is_string() ? value.get<std::string>() : value.dump();
    if (method == "getRemoteBooleanParam" && type == "bool" && value.is_boolean()) return value.get<bool>();
    if (method == "getRemoteLongParam" && type == "long" && value.is_number_integer()) return value.get<std::int64_t>();
    if (method == "getRemoteDoubleParam" && type == "double") {
        if (value.is_number()) return value.get<double>();
        if (value.is_string()) return std::strtod(value.get<std::string>().c_str(), nullptr);  // "nan", "inf": what a broken server sends
    }
    return fallback;
}

// Unknown codes get status 0 and are not counted. A string entry is sent verbatim, an entry marked
// "once" gives its "answer" member the first time and status 0 afterwards, and another entry is
// sent whole at each use.
std::string DesktopHost::GiftCodeAnswer(const std::string& code) {
    const std::string invalid = R"({"status":0})";
    const auto codes = account_table_.value("giftCodes", nlohmann::json::object());
    // The contains check is also what makes the lookup below valid, as a const JSON object must
    // not be indexed with an absent key.
    if (!codes.is_object() || !codes.contains(code)) return invalid;
    const nlohmann::json& entry = codes[code];
    // The old count is taken before the increment, so the first use sees 0.
    const int uses = codesUsed_[code]++;
    if (entry.is_string()) return entry.get<std::string>();  // a malformed answer, sent as it is
    if (entry.is_object() && entry.value("once", false)) return uses == 0 ? entry.value("answer", nlohmann::json::object()).dump() : invalid;
    return entry.dump();
}

// The record holds the text after Redact, while the receiver gets it in full; keep the two apart
// when changing either.
void DesktopHost::Send(const std::string& receiver, const std::string& method, const std::string& text) {
    sent_.push_back({{"receiver", receiver}, {"method", method}, {"text", BridgeLog::Redact(text)}});
    Post(receiver, method, text);
}

int DesktopHost::UnreadMails() const { return static_cast<int>(std::count(mailRead_.begin(), mailRead_.end(), false)); }

// Builds a table of invented players with evenly falling scores and works out the player's own
// place beside it. With the defaults the scores run 9500, 9050, 8600 and so on down to 950 for the
// twentieth. The player is given in "self" and not inserted among the rows.
nlohmann::json DesktopHost::RankTable() const {
    const auto rank = account_table_.value("rank", nlohmann::json::object());
    const int count = rank.is_object() ? rank.value("players", 20) : 20;
    const long long top = rank.is_object() ? rank.value("topScore", 9500LL) : 9500LL;
    const long long step = rank.is_object() ? rank.value("step", 450LL) : 450LL;
    nlohmann::json players = nlohmann::json::array();
    int place = 1;
    for (int i = 0; i < count; ++i) {
        // Scores stop at 0 however long the table is: with the defaults, i = 22 would give 9500 -
        // 9900 = -400. Names start over after the last one.
        const long long score = std::max(0LL, top - step * i);
        players.push_back({{"rank", i + 1}, {"name", kRankNames[i % std::size(kRankNames)]}, {"score", score}});
        // Place is one more than the number of strictly better rows. A best of 9100 has only 9500
        // above it and gets place 2; an equal score does not push the player down.
        if (score > bestScore_) ++place;
    }
    // A negative best score means no place: rank 0 and score 0 are reported.
    nlohmann::json self{{"rank", bestScore_ < 0 ? 0 : place},
                        {"name", profile_.value("nickname", std::string("desktop"))},
                        {"score", std::max(0LL, bestScore_)}};
    return {{"status", 1}, {"players", players}, {"self", self}};
}

nlohmann::json DesktopHost::DescribeAccount() const {
    return {{"calls", accountCalls_}, {"sent", sent_},         {"toasts", toasts_},          {"dialogs", dialogs_},
            {"storePages", storePages_}, {"profile", profile_}, {"unreadMails", UnreadMails()}, {"bestScore", bestScore_},
            {"dataGetter", dataGetter_ != nullptr}};
}

HostValue DesktopHost::Analytics(std::string_view method, const std::vector<HostArg>& args) {
    nlohmann::json event{{"method", std::string(method)}, {"args", nlohmann::json::array()}};
    for (const auto& a : args) event["args"].push_back(ArgJson(a));
    BridgeLog::Debug("desktop host: analytics " + event.dump());
    analytics_.push_back(std::move(event));
    return {};
}

// Gathers a record over several calls: initLogT opens it with a type, each "set" call adds a
// field, and sendLog files it. Opening a new record discards one not yet sent, and setters with no
// open record are ignored.
HostValue DesktopHost::StructuredLog(std::string_view method, const std::vector<HostArg>& args) {
    if (method == "initLogT") {
        openRecord_ = nlohmann::json{{"type", ArgInt(args, 0)}};
    } else if (method == "sendLog") {
        // The type must be the one given to initLogT. On a mismatch the open record is kept, so a
        // later sendLog with the right type can still file it.
        if (openRecord_.is_null() || openRecord_.value("type", -1) != ArgInt(args, 0)) {
            engine::Log::Warning("desktop host: sendLog without a matching initLogT");
            return {};
        }
        BridgeLog::Debug("desktop host: log " + openRecord_.dump());
        logRecords_.push_back(std::move(openRecord_));
        // Null is the mark for "no open record" that both the setters and sendLog test.
        openRecord_ = nullptr;
    } else if (!openRecord_.is_null() && method.size() > 3 && method.substr(0, 3) == "set" && !args.empty()) {
        // Derives the field from the setter's name: "setLevel" becomes "level". The length check
        // above ensures that a first letter is there to lower.
        std::string field(method.substr(3));
        field[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(field[0])));
        openRecord_[field] = ArgJson(args[0]);
    }
    return {};
}

// Counts the call, then handles it by name. Queries return their value straight away, while
// getAdConfig, LoadAd and ShowAd return nothing and answer through messages.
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
        // The answer goes through the delay queue, so it arrives in a later Update, by default 0.3
        // seconds on. The text is fixed now, at the time of the call.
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
    // The height is 0 while no banner is shown, whatever the scene says.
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

// A string member is passed on unparsed, so a scene can hold text that is not valid JSON; other
// values are serialised. A missing or null member gives "".
std::string DesktopHost::ConfigText(const char* member) const {
    auto it = scene_.find(member);
    if (it == scene_.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Draws a delay from the channel's "loadSeconds" pair, or from 0.2 to 1.5 when the pair is absent
// or malformed. Each call advances the seeded random source, so adding or reordering calls shifts
// the delays that follow.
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

// Answers each unit separately, after its own delay, with success or with the failure its network
// is set to give. The pool is only recorded; the answer is matched to its request by the echoed
// "revert".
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
        // Without a "revert" there is nothing to echo, so such a unit is left out of the record
        // too.
        if (!unit.is_object() || !unit.contains("revert")) continue;
        const std::string channel = unit.value("channel", "");
        const std::string id = unit.value("unit", "");
        record["units"].push_back(id);
        // A silent unit is already recorded at this point, and it takes no draw from the random
        // source.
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

// Negative delays count as 0. The serial keeps messages with the same due time in the order they
// were queued.
void DesktopHost::Later(double delaySeconds, std::string receiver, std::string method, std::string text) {
    pending_.push_back(Pending{now_ + std::max(0.0, delaySeconds), nextSerial_++, std::move(receiver), std::move(method), std::move(text)});
}

// Advances the host's clock and delivers what has come due. Due messages are moved out of pending_
// before the first is posted, so a handler that queues another can't disturb the loop; the new one
// waits for a later Update.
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
    // One long frame can make several messages due together; they still go out by time, so one due
    // at 0.4 precedes one due at 0.9 that was queued earlier.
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
    out["account"] = DescribeAccount();
    return out;
}

// The receiver is read here, also for a delayed event, so a later setEventObjName does not
// redirect messages already queued. The count goes up on queuing, which means eventsSent includes
// events still pending.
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

// Starts one ad. Banner and float icon succeed at once and get no onClose; other pools open the
// overlay, and their result follows from FinishAd. Only one overlay runs at a time.
void DesktopHost::ShowAd(int position, const std::string& unitJson) {
    const auto unit = nlohmann::ordered_json::parse(unitJson, nullptr, false);
    if (unit.is_discarded() || !unit.is_object() || !unit.contains("revert")) {
        engine::Log::Warning("desktop host: ShowAd with a unit that is not a JSON object with a revert");
        return;
    }
    // Copied out because the echo is needed again when the ad ends, long after this unit is gone.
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
    // The running ad is left alone and the new request alone fails, with its own echo.
    if (show_) {
        PostAdEvent("onPlayFail", revert, 4, "another ad is playing");
        return;
    }
    engine::Engine* e = engine::Engine::Current();
    if (!e) return;
    AdOverlay* overlay = AdOverlay::Create(*e, link_, settings_.adAnswer, settings_.adSeconds, settings_.autoSkipSeconds, label);
    // Stored before the pause is raised, so code that reacts to the pause already finds the ad
    // showing.
    show_ = Show{position, revert, engine::Handle<AdOverlay>(overlay)};
    // A phone's full-screen ad sends the game to the background until it closes: the game
    // pauses behind the overlay as it would there (its overlay runs on unscaled time).
    e->RaiseApplicationPause(true);
    PostAdEvent("onStartShow", revert, 0, "");
}

// Ends the current ad: the game is resumed first, then gets the result, then onClose. Called with
// no ad up it does nothing, so a result can't be reported twice.
void DesktopHost::FinishAd(bool watched) {
    if (!show_) return;
    Show show = std::move(*show_);
    // Cleared before the events go out, so a handler that starts the next ad is not refused
    // because of this one. The local copy keeps the echo and the overlay's handle for the steps
    // below.
    show_.reset();
    if (engine::Engine* e = engine::Engine::Current()) e->RaiseApplicationPause(false);
    if (watched) PostAdEvent("onPlaySuccess", show.revert, 0, "");
    else PostAdEvent("onPlayFail", show.revert, 6, "skipped");
    PostAdEvent("onClose", show.revert, 0, "");
    if (AdOverlay* overlay = show.overlay.Get())
        if (engine::Engine* e = engine::Engine::Current()) e->Destroy(overlay->GetGameObject());
}

// Null when no ad is up, and also when the overlay's object has gone before the ad was finished.
AdOverlay* DesktopHost::GetOverlay() const { return show_ ? show_->overlay.Get() : nullptr; }

}  // namespace bulwark::sdk
