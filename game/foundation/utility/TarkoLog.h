#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace bulwark {

/// The developer log: formats any number of values as " [value] " items (arrays as
/// "Array:" and lists as "List:" with their items, missing values as "Null"), appends the
/// local time "[时间: mm:ss.ffff]", mirrors the line into the overlay (`TarkoToolView`)
/// when one exists and writes it to the engine's log. On from the start; `Close` silences it.
///
/// Main thread only: every call reuses one line builder (threads queue work, never log).
class TarkoLog {
public:
    TarkoLog() = delete;

    template <typename... Values>
    static void Log(const Values&... values) {
        Compose(Level::Normal, values...);
    }
    template <typename... Values>
    static void Error(const Values&... values) {
        Compose(Level::Error, values...);
    }

    [[nodiscard]] static bool IsOpen() noexcept { return isOpen; }
    static void Open() noexcept { isOpen = true; }
    static void Close() noexcept { isOpen = false; }

    /// Whether lines carry the time stamp (true from the start).
    static inline bool hasTime = true;
    /// The line last composed (what the overlay and the engine's log were given).
    [[nodiscard]] static const std::string& LastLine() noexcept { return strBuild; }

    /// Appends one value as an item; public so tests and the overlay agree on the format.
    template <typename T>
    static void AppendItem(std::string& out, const T& value);

private:
    enum class Level { Normal, Warning, Error };

    template <typename T>
    struct IsList : std::false_type {};
    template <typename T, typename A>
    struct IsList<std::list<T, A>> : std::true_type {};
    template <typename T>
    struct IsArray : std::false_type {};
    template <typename T, typename A>
    struct IsArray<std::vector<T, A>> : std::true_type {};
    template <typename T, std::size_t N>
    struct IsArray<std::array<T, N>> : std::true_type {};

    template <typename... Values>
    static void Compose(Level level, const Values&... values) {
        if (!isOpen || sizeof...(Values) == 0) return;
        strBuild.clear();
        (AppendItem(strBuild, values), ...);
        Finish(level);
    }
    template <typename T>
    static void AppendValue(std::string& out, const T& value);
    /// Adds the time stamp, mirrors the line into the overlay and writes the engine's log.
    static void Finish(Level level);

    static inline bool isOpen = true;
    static inline std::string strBuild;
};

template <typename T>
void TarkoLog::AppendItem(std::string& out, const T& value) {
    out += " [";
    AppendValue(out, value);
    out += "] ";
}

template <typename T>
void TarkoLog::AppendValue(std::string& out, const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::nullptr_t>) {
        out += "Null";
    } else if constexpr (std::is_same_v<V, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (std::is_pointer_v<V>) {
        if (!value) out += "Null";
        else AppendValue(out, *value);
    } else if constexpr (requires { typename V::element_type; value.get(); }) {  // smart pointers
        if (!value) out += "Null";
        else AppendValue(out, *value);
    } else if constexpr (requires { value.has_value(); *value; }) {  // optional
        if (!value.has_value()) out += "Null";
        else AppendValue(out, *value);
    } else if constexpr (IsArray<V>::value || IsList<V>::value) {
        out += IsArray<V>::value ? "Array:" : "List:";
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ",";
            first = false;
            AppendItem(out, element);
        }
    } else {
        std::ostringstream text;
        text << value;
        out += text.str();
    }
}

}  // namespace bulwark
