#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bulwark::sdk {

/// One cross-promotion entry of the publisher (another game to advertise).
struct GameShowData {
    int id = 0;
    std::string title, icon, description, downloadUrl, img, banner;
    bool isHorizontal = false;
    std::string logoFilePath;  ///< never filled
    /// Reports a tap on the entry at a position (`OrvSDK::CallPushEvent`).
    std::function<void(int position)> clickEvt;
    std::string packageName;

    /// An entry from a JSON object ("id" must hold an integer); nothing when it cannot be read.
    [[nodiscard]] static std::optional<GameShowData> Parse(const nlohmann::json& object);
    [[nodiscard]] static std::optional<GameShowData> Parse(const std::string& text);
};

using GameShowList = std::vector<GameShowData>;
/// The answer of a promotion request: the entries, or nothing.
using GameShowCallback = std::function<void(const std::optional<GameShowList>&)>;

}  // namespace bulwark::sdk
