#pragma once
#include "engine/storage/PrefKey.h"
#include "engine/storage/Prefs.h"

#include <optional>
#include <string>

namespace bulwark {

/// The running game's reads and writes of its preferences, through the typed keys of
/// `RecorderKey` and `IndexedKey` only: a key's type and its default are the ones it was
/// declared with, so no call site can mistake either.
class GamePrefs {
public:
    GamePrefs() = delete;

    /// The running engine's store (for commits; keys go through the calls below).
    [[nodiscard]] static engine::Prefs& Store();

    [[nodiscard]] static int GetInt(engine::IntKey key);
    [[nodiscard]] static float GetFloat(engine::FloatKey key);
    /// A float key at its full 64 bits (time stamps keep their seconds).
    [[nodiscard]] static double GetDouble(engine::FloatKey key);
    [[nodiscard]] static std::string GetString(engine::TextKey key);
    static void SetInt(engine::IntKey key, int value);
    static void SetFloat(engine::FloatKey key, float value);
    /// A float key at its full 64 bits.
    static void SetDouble(engine::FloatKey key, double value);
    static void SetString(engine::TextKey key, const std::string& value);

    [[nodiscard]] static bool HasKey(engine::IntKey key);
    [[nodiscard]] static bool HasKey(engine::FloatKey key);
    [[nodiscard]] static bool HasKey(engine::TextKey key);
    /// The type the store holds under the key (an old or foreign save may hold another one),
    /// or nothing when it is absent.
    [[nodiscard]] static std::optional<engine::Prefs::Type> TypeOf(engine::IntKey key);
    [[nodiscard]] static std::optional<engine::Prefs::Type> TypeOf(engine::FloatKey key);

    /// A number kept as text ("Gold", "GlodCost", "PiggyGold"): the parse of the stored text,
    /// the parse of the key's default when absent, and 0 (with a log line naming the key
    /// and the text) when the stored text is not a number. The store is left as it is.
    [[nodiscard]] static float GetNumberText(engine::TextKey key);

    /// While a save wipe tears the scene down, components that save when they are disabled
    /// must not write their old values into the store about to be emptied: writes are dropped
    /// between `HoldWrites(true)` and `HoldWrites(false)`.
    static void HoldWrites(bool hold);
    [[nodiscard]] static bool WritesHeld();
};

}  // namespace bulwark
