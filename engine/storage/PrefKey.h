#pragma once
#include <string>
#include <string_view>

namespace engine {

/// A preferences key with its type and the value a read gives while it is absent. Code that
/// reads and writes the store through keys of this type cannot mistake a type or repeat a
/// default at each call: both live where the key is declared. `T` is int, double (a float
/// key) or std::string_view (a text key).
template <typename T>
struct PrefKey {
    std::string_view name;
    T fallback{};

    /// The key as the store spells it, for code that reads the store by name (tests, tools).
    operator std::string() const { return std::string(name); }
};

/// A key built at run time from a base and an index or a name ("plantform" + 3); it owns its
/// name and reads as the `PrefKey` it stands for while it lives.
template <typename T>
struct BuiltPrefKey {
    std::string name;
    T fallback{};

    operator PrefKey<T>() const { return {name, fallback}; }
    operator std::string() const { return name; }
};

using IntKey = PrefKey<int>;
using FloatKey = PrefKey<double>;
using TextKey = PrefKey<std::string_view>;

}  // namespace engine
