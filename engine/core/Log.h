#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// The one logging facility. Lines go to standard error (and to any extra sinks);
/// `minLevel` filters what is printed, sinks see every line.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
    static void Info(std::string_view m) { Write(LogLevel::Info, m); }
    static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    static void Error(std::string_view m) { Write(LogLevel::Error, m); }

    /// Adds a sink that sees every line; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetMinLevel(LogLevel level);
    [[nodiscard]] static LogLevel MinLevel();
};

/// Builds a log line from streamable parts: `LogLine() << "slot " << i`.
class LogLine {
public:
    explicit LogLine(LogLevel level = LogLevel::Info) : level_(level) {}
    ~LogLine() { Log::Write(level_, stream_.str()); }
    template <typename T>
    LogLine& operator<<(const T& v) {
        stream_ << v;
        return *this;
    }

private:
    LogLevel level_;
    std::ostringstream stream_;
};

}  // namespace engine
