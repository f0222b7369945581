#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The engine's log in three levels, written through spdlog to stderr. Tests may capture it.
/// Safe to call from any thread; capture callbacks run on the calling thread.
class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  /// Silences the console output (headless bots and benchmarks); captures still see every line.
  static void SetQuiet(bool quiet);
};

/// Records every log line while alive (for tests). Captures nest; the newest sees all lines.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  /// True when some line of that level contains the text.
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<Line> lines_;
  LogCapture* previous_ = nullptr;
};

}  // namespace engine
