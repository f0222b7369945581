#include "services/photo/DesktopShare.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "core/Strings.h"
#include "engine/core/Log.h"
#include "engine/ui/Toast.h"
#include "services/photo/Clipboard.h"

extern char** environ;

namespace grainfall {

void DesktopShare::Share(const std::string& path, const std::string& text) {
  const bool copied = Clipboard::SetText(text);
  engine::Toast::Show(Strings::Format(copied ? "toast.photoSavedTextCopied" : "toast.photoSaved", {{"path", path}}), 3.0f);
  if (HasDesktop()) OpenInViewer(path);
}

bool DesktopShare::HasDesktop() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) return false;
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

bool DesktopShare::OpenInViewer(const std::string& path) {
  std::string program = "xdg-open";
  std::string file = path;
  char* argv[] = {program.data(), file.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (error != 0) {
    engine::Log::Info(std::string("cannot open the photo in a viewer (xdg-open: ") + std::strerror(error) + ")");
    return false;
  }
  // Reaped in the background so that no zombie is left; xdg-open returns quickly.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace grainfall
