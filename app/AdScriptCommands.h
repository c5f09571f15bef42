#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace bulwark::app {

/// The headless script's ad commands (see README "A headless script"):
///   print adstore KEY        the ad module's stored text of KEY (null when absent)
///   print host               what the desktop host has seen (device only)
///   post RECEIVER METHOD TEXT   a message the host sends to RECEIVER (device only; TEXT is
///                            the rest of the line)
/// nullopt when `words` is none of them; false with `error` set when it failed.
std::optional<bool> RunAdScriptCommand(engine::Engine& engine, const std::vector<std::string>& words, const std::string& line,
                                       std::ostream& out, std::string& error);

}  // namespace bulwark::app
