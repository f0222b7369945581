/*
 * Sends each message to two places: the current capture, if there is one, and then an spdlog
 * logger on stderr. The three level functions all pass through Write. A mutex guards the capture
 * pointer, while the quiet flag is atomic and read without it.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>

namespace engine {
namespace {

std::mutex& CaptureMutex() {
  static std::mutex mutex;
  return mutex;
}
LogCapture* currentCapture = nullptr;
std::atomic<bool> quiet{false};

spdlog::logger& Logger() {
  // Built once, on first use: spdlog registers loggers by name and throws when a name is
  // registered twice.
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_mt("grainfall");
    l->set_pattern("[%l] %v");
    return l;
  }();
  return *logger;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::SetQuiet(bool q) { quiet = q; }

void Log::Write(LogLevel level, std::string_view message) {
  {
    std::lock_guard lock(CaptureMutex());
    if (currentCapture != nullptr) currentCapture->lines_.push_back({level, std::string(message)});
  }
  // Runs after the capture has its copy, so quiet drops only console lines, and errors still
  // print.
  if (quiet && level != LogLevel::Error) return;
  switch (level) {
    case LogLevel::Info: Logger().info("{}", message); break;
    case LogLevel::Warning: Logger().warn("{}", message); break;
    case LogLevel::Error: Logger().error("{}", message); break;
  }
}

LogCapture::LogCapture() {
  std::lock_guard lock(CaptureMutex());
  // Captures form a stack through previous_, so they must be destroyed in reverse order of
  // creation.
  previous_ = currentCapture;
  currentCapture = this;
}

LogCapture::~LogCapture() {
  std::lock_guard lock(CaptureMutex());
  currentCapture = previous_;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& line : lines_)
    if (line.level == level && line.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& line : lines_) n += line.level == level ? 1 : 0;
  return n;
}

}  // namespace engine
