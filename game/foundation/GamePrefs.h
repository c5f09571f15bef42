#pragma once
#include <string>
#include <string_view>

namespace engine {
class Prefs;
}

namespace bulwark {

/// Reads and writes of the running game's preferences with the catalogue's defaults
/// (`RecorderKey::Catalogue`). A read of a key the catalogue does not know, or with another
/// type than the catalogue gives, logs once and uses the type's zero.
class GamePrefs {
public:
    GamePrefs() = delete;

    /// The running engine's store.
    [[nodiscard]] static engine::Prefs& Store();

    [[nodiscard]] static int GetInt(std::string_view key);
    [[nodiscard]] static float GetFloat(std::string_view key);
    [[nodiscard]] static std::string GetString(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, const std::string& value);
    [[nodiscard]] static bool HasKey(std::string_view key);

    /// A number kept as text ("Gold", "GlodCost", "PiggyGold"): the parse of the stored text,
    /// the parse of the catalogue default when absent, and 0 (with a log line naming the key
    /// and the text) when the stored text is not a number. The store is left as it is.
    [[nodiscard]] static float GetNumberText(std::string_view key);
};

}  // namespace bulwark
