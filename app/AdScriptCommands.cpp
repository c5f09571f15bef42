/*
 * Handles the script commands that inspect the ad store, describe the desktop host and post a
 * message to a receiver. The result has three states: true for a command that ran, false with
 * error filled in for a wrong use, and nullopt for a line that is none of these, so the caller can
 * try other commands.
 */
#include "app/AdScriptCommands.h"

#include "admodule/DataHelper.h"
#include "engine/core/Engine.h"
#include "engine/platform/HostBridge.h"
#include "sdkbridge/desktop/DesktopHost.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace bulwark::app {

namespace {

sdk::DesktopHost* Host(engine::Engine& engine) {
    // Null when the bridge's host is not the desktop one; the callers turn that into an error
    // text.
    return dynamic_cast<sdk::DesktopHost*>(engine.Get<engine::HostBridge>().GetHost());
}

// The rest of the line after the first `count` words.
std::string RestAfter(const std::string& line, const std::vector<std::string>& words, std::size_t count) {
    std::size_t at = 0;
    // Each word must occur in the line in this order, since a failed find is not checked. For
    // "post A B  x  y " and a count of 3 the result is "x  y": inner spaces survive, which joining
    // the words again would lose.
    for (std::size_t i = 0; i < count; ++i) at = line.find(words[i], at) + words[i].size();
    const auto start = line.find_first_not_of(" \t", at);
    if (start == std::string::npos) return "";
    std::string rest = line.substr(start);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ')) rest.pop_back();
    return rest;
}

// A print's JSON line; a key or text that is not UTF-8 prints with U+FFFD in its place.
std::string JsonLine(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace

std::optional<bool> RunAdScriptCommand(engine::Engine& engine, const std::vector<std::string>& words, const std::string& line,
                                       std::ostream& out, std::string& error) {
    if (words.size() >= 2 && words[0] == "print" && words[1] == "adstore") {
        if (words.size() != 3) {
            error = "usage: print adstore KEY";
            return false;
        }
        // The value stays null for a missing key, which sets it apart from a stored empty text.
        nlohmann::json j{{"adstore", words[2]}, {"value", nullptr}};
        if (ads::DataHelper::HasKey(words[2])) j["value"] = ads::DataHelper::GetString(words[2], "");
        out << JsonLine(j) << std::endl;
        return true;
    }
    if (words.size() >= 2 && words[0] == "print" && words[1] == "host") {
        if (words.size() != 2) {
            error = "usage: print host";
            return false;
        }
        sdk::DesktopHost* host = Host(engine);
        if (!host) {
            error = "print host needs --platform device";
            return false;
        }
        out << JsonLine(nlohmann::json{{"host", host->Describe()}}) << std::endl;
        return true;
    }
    if (!words.empty() && words[0] == "post") {
        // At least one word of text is required, so an empty message can't be posted.
        if (words.size() < 3) {
            error = "usage: post RECEIVER METHOD TEXT";
            return false;
        }
        sdk::DesktopHost* host = Host(engine);
        if (!host) {
            error = "post needs --platform device";
            return false;
        }
        host->PostMessage(words[1], words[2], RestAfter(line, words, 3));
        return true;
    }
    return std::nullopt;
}

}  // namespace bulwark::app
