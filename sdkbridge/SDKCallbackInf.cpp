/*
 * Receives text messages from the platform, checks their form and turns them into typed calls on
 * the game's callback or into entries in the bridge state. A message enters through the handler
 * registered in `Awake`, is routed by name in `HandleMessage`, and is parsed in full before the
 * game hears of it. Gift codes take the same path as rewards once their status is accepted. Two
 * routes lead to the game: the `callback` field, which may be empty, and the bridge state's
 * `mInf`, used for the invalid-code tip.
 */
#include "sdkbridge/SDKCallbackInf.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "sdkbridge/BridgeLog.h"
#include "sdkbridge/BridgeState.h"
#include "sdkbridge/SDKCallback.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <optional>

namespace bulwark::sdk {

namespace {

// Accepts a text only when the whole of it is one integer that fits an `int`. "12" gives 12, while
// "", " 12", "+12", "12a" and an overflowing number give nothing, so a caller never acts on a
// half-read value.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return value;
}

// Makes a status comparable whether the server sends text or a number: both "0" and 0 come back as
// "0". A missing status gives "", which the callers do not treat as a refusal.
std::string StatusText(const nlohmann::json& object) {
    auto it = object.find("status");
    if (it == object.end()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// One line for a message that is dropped: who got it, which message, why.
void Dropped(std::string_view receiver, std::string_view method, std::string_view reason) {
    BridgeLog::Error(std::string(receiver) + " " + std::string(method) + " dropped: " + std::string(reason));
}

// Returns a shared pointer, so the callback stays alive while the caller uses it. It is null when
// there is no bridge state or no callback has been set there.
std::shared_ptr<SDKCallback> FacadeCallback() {
    BridgeState* s = GetBridgeState();
    return s ? s->mInf : nullptr;
}

}  // namespace

void SDKCallbackInf::Awake() {
    engine::Engine* e = engine::Engine::Current();
    // The receiver is registered under the object's name at this moment, so the object must
    // already carry the name the platform addresses.
    receiver_ = e->Get<engine::HostBridge>().AddReceiver(
        GetGameObject()->GetName(), [this](std::string_view method, const std::string& text) { HandleMessage(method, text); });
}

// The registered handler captures `this`, so the registration has to end before the component goes
// away.
void SDKCallbackInf::OnDestroy() { receiver_.Reset(); }

// Names are matched exactly, including case: "UseUIMode" is known, "useUIMode" is dropped.
void SDKCallbackInf::HandleMessage(std::string_view method, const std::string& text) {
    if (method == "onMailCountChanged") onMailCountChanged(text);
    else if (method == "UseUIMode") UseUIMode(text);
    else if (method == "jumpPage") jumpPage(text);
    else if (method == "giveUserReward") giveUserReward(text);
    else if (method == "reduceUserItems") reduceUserItems(text);
    else if (method == "onGotCDKey") onGotCDKey(text);
    else if (method == "onGotPackListData") onGotPackListData(text);
    else if (method == "commonMethod") commonMethod(text);
    else Dropped(kObjectName, method, "no such message");
}

void SDKCallbackInf::onMailCountChanged(const std::string& text) {
    BridgeLog::Debug("SDKCallbackInf onMailCountChanged:" + text);
    auto count = ParseInt(text);
    if (!count) return Dropped(kObjectName, "onMailCountChanged", "the count is not an integer");
    if (callback) callback->OnMailCountChanged(*count);
}

void SDKCallbackInf::UseUIMode(const std::string& text) {
    BridgeLog::Debug("SDKCallbackInf UseUIMode:" + text);
    auto mode = ParseInt(text);
    if (!mode) return Dropped(kObjectName, "UseUIMode", "the mode is not an integer");
    if (callback) callback->UseUIMode(*mode);
}

void SDKCallbackInf::jumpPage(const std::string& text) {
    BridgeLog::Debug("jumpPage : " + text);
    if (callback) callback->JumpPage(text);
}

// Rewards are all or nothing: every element is checked before the single call to the game, so one
// malformed entry drops the whole message. An empty text or a status of "0" ends quietly, without
// a dropped-message line.
void SDKCallbackInf::giveUserReward(const std::string& data, std::string_view via) {
    BridgeLog::Debug("SDKCallbackInf giveUserReward:" + data);
    if (data.empty()) return;
    const auto parsed = nlohmann::json::parse(data, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return Dropped(via, "giveUserReward", "解析出来的数据 = (not a JSON object)");
    if (StatusText(parsed) == "0") return;  // the server granted nothing
    auto list = parsed.find("data");
    if (list == parsed.end() || !list->is_array()) return Dropped(via, "giveUserReward", "\"data\" is missing or not an array");
    for (const auto& element : *list) {
        // Every reward needs three parts; a short one would pay a half-read item.
        const std::string text = element.is_string() ? element.get<std::string>() : element.dump();
        // Two underscores separate three parts: "1_20_5" passes and "1_20" does not. Only the
        // separators are counted here; reading the parts is left to `ParseRewardItems`.
        if (std::count(text.begin(), text.end(), '_') < 2) return Dropped(via, "giveUserReward", "a reward has fewer than three parts");
    }
    if (callback) callback->OnGotServerData(data, ParseRewardItems(*list));
}

void SDKCallbackInf::reduceUserItems(const std::string& items, std::string_view via) {
    BridgeLog::Debug("SDKCallbackInf reduceUserItems:" + items);
    if (items.empty()) return;
    const std::size_t cut = items.find('_');
    if (cut == std::string::npos) return Dropped(via, "reduceUserItems", "not an item id and a count");
    const std::string_view rest = std::string_view(items).substr(cut + 1);
    const auto itemId = ParseInt(std::string_view(items).substr(0, cut));
    // Anything after a second underscore is ignored. For "12_5_9" the cut is at 2, the rest is
    // "5_9" and the count is 5; for "12_5" no further underscore is found, so the whole rest is
    // the count.
    const auto count = ParseInt(rest.substr(0, rest.find('_')));
    if (!itemId || !count) return Dropped(via, "reduceUserItems", "the item id or the count is not an integer");
    ORewardItem item;
    item.itemId = *itemId;
    item.count = *count;
    item.type = ORewardType::ConsumeItem;
    if (callback) callback->OnGotServerData(items, {item});
}

void SDKCallbackInf::onGotCDKey(const std::string& data) {
    BridgeLog::Debug("SDKCallbackInf onGotCDKey");
    // Empty input is kept away from the parser and becomes a JSON null, which `readable` then
    // rejects.
    const auto parsed = data.empty() ? nlohmann::json() : nlohmann::json::parse(data, nullptr, false);
    const bool readable = !data.empty() && !parsed.is_discarded() && parsed.is_object();
    // Both an unreadable answer and a status of "0" show the player the same tip, but only the
    // unreadable one is logged as dropped.
    if (!readable || StatusText(parsed) == "0") {
        if (!readable) Dropped(kObjectName, "onGotCDKey", "not a JSON object");
        if (auto inf = FacadeCallback()) inf->ShowTips("Invalid Code");
        return;
    }
    // The raw text is handed on, so `giveUserReward` parses it again and applies its own checks to
    // the item list.
    giveUserReward(data);
}

// Entries are merged key by key into the server data, so keys absent from this message keep their
// earlier values. Subscribers are told at the end even when the text was empty or malformed, and
// they get the raw text, so they must cope with both.
void SDKCallbackInf::onGotPackListData(const std::string& data) {
    BridgeLog::Debug("SDKCallbackInf onGotPackListData");
    BridgeState* s = GetBridgeState();
    if (!s) return;
    if (!data.empty()) {
        const auto parsed = nlohmann::json::parse(data, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            Dropped(kObjectName, "onGotPackListData", "not a JSON object; the server parameters stay");
        } else {
            // The raw text is kept as soon as it proves to be an object, even if "param" then
            // turns out to be unusable.
            s->serverControlData = data;
            auto param = parsed.find("param");
            if (param == parsed.end() || !param->is_object()) {
                Dropped(kObjectName, "onGotPackListData", "\"param\" is missing or not an object; the server parameters stay");
            } else {
                for (auto it = param->begin(); it != param->end(); ++it) {
                    if (it.key().empty() || it->is_null()) continue;  // a null says nothing about the key
                    // Text values are stored without quotes and others as JSON text: "a" is stored
                    // as a, 5 as 5 and true as true.
                    const std::string value = it->is_string() ? it->get<std::string>() : it->dump();
                    s->serverDynamicData[it.key()] = value;
                    BridgeLog::Debug(it.key() + "=> " + BridgeLog::Mask(value));
                }
            }
        }
    }
    if (!s->onGotPackageListData.empty()) {
        BridgeLog::Debug("call event");
        // Walking a copy keeps the loop valid when a handler changes the subscriptions; such a
        // change takes effect from the next message.
        auto handlers = s->onGotPackageListData;  // a handler may subscribe or remove one
        for (auto& h : handlers) h.second(data);
    }
}

// The message is only unpacked and logged; no call to the game follows. A missing "method" or
// "param" is logged as an empty text, and a param that is not text as its JSON form.
void SDKCallbackInf::commonMethod(const std::string& data) {
    const auto parsed = nlohmann::json::parse(data, nullptr, false);
    std::string method, param;
    if (parsed.is_discarded() || !parsed.is_object()) return Dropped(kObjectName, "commonMethod", "not a JSON object");
    {
        if (auto m = parsed.find("method"); m != parsed.end()) method = m->is_string() ? m->get<std::string>() : m->dump();
        if (auto p = parsed.find("param"); p != parsed.end()) param = p->is_string() ? p->get<std::string>() : p->dump();
    }
    BridgeLog::Debug("SDKCallbackInf commonMethod:" + method + "," + param);
}

}  // namespace bulwark::sdk
