/*
 * Reads promotion lists for the ad path and holds the one error line that both `IPush` and `ILog`
 * print for an operation the current platform lacks.
 */
#include "sdkbridge/IPush.h"

#include "sdkbridge/BridgeLog.h"
#include "sdkbridge/ILog.h"
#include "sdkbridge/OrvControl.h"

#include <nlohmann/json.hpp>

namespace bulwark::sdk {

std::optional<GameShowList> IPush::Parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
    GameShowList list;
    // Unreadable elements are skipped, not fatal: [{"id":1},5,{"title":"a"}] yields one entry. An
    // array with no readable entry gives an empty list, which differs from nothing.
    for (const auto& element : parsed)
        if (auto entry = GameShowData::Parse(element)) list.push_back(std::move(*entry));
    return list;
}

namespace {
void NotImplemented(const std::string& method) {
    BridgeLog::Error(method + "方法在平台(" + PlatName(OrvControl::GetPlat()) + ")没有实现");
}
}  // namespace

void IPush::printNotImpl(const std::string& method) { NotImplemented(method); }

void ILog::printNotImpl(const std::string& method) { NotImplemented(method); }

}  // namespace bulwark::sdk
