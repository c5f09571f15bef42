/*
 * Reads promotion entries from JSON without caring whether a value came as a string or a number.
 * The text overload parses and hands over to the object overload, which insists on the id alone
 * and binds a tap handler that leads back to `OrvSDK`.
 */
#include "sdkbridge/GameShowData.h"

#include "sdkbridge/OrvSDK.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace bulwark::sdk {

namespace {

std::string Text(const nlohmann::json& object, const char* key, const std::string& fallback = "") {
    auto it = object.find(key);
    // An explicit null counts as missing. Other non-string values are dumped, so 7 reads as "7".
    if (it == object.end() || it->is_null()) return fallback;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::optional<int> Integer(const std::string& text) {
    int value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int: "12a", "7.5", " 5" and "" all give
    // nothing.
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<GameShowData> GameShowData::Parse(const nlohmann::json& object) {
    if (!object.is_object()) return std::nullopt;
    const auto id = Integer(Text(object, "id"));
    if (!id) return std::nullopt;
    GameShowData d;
    d.id = *id;
    d.title = Text(object, "title");
    d.icon = Text(object, "icon");
    d.description = Text(object, "description");
    d.downloadUrl = Text(object, "download_link");
    d.img = Text(object, "img");
    d.banner = Text(object, "banner");
    d.packageName = Text(object, "url_scheme");
    d.isHorizontal = Integer(Text(object, "screen", "0")).value_or(0) == 1;
    // The handler owns a copy taken before `clickEvt` is set, so it outlives `d` and does not
    // contain itself. Later changes to the returned entry do not reach it.
    const GameShowData copy = d;
    d.clickEvt = [copy](int position) { OrvSDK::CallPushEvent(copy, position); };
    return d;
}

std::optional<GameShowData> GameShowData::Parse(const std::string& text) {
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return Parse(parsed);
}

}  // namespace bulwark::sdk
