#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace testutil {

struct RunResult {
    int status = -1;
    std::string out;
};

/// Runs the game binary with `args` (a shell-quoted string); stdout is captured.
inline RunResult RunGame(const std::string& args) {
    RunResult r;
    const std::string cmd = std::string("'") + BULWARK_BINARY + "' " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

/// A fresh folder under the test temp dir.
inline std::filesystem::path FreshDir(const std::string& name) {
    auto dir = std::filesystem::path(::testing::TempDir()) / ("bulwark-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
    return path;
}

/// The JSON lines of a script's output (the `print` answers), in order.
inline std::vector<nlohmann::json> JsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() == '{') lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace testutil
