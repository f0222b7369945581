/*
 * Hands a finished photo to the desktop in fixed steps: text to the clipboard, picture copied into
 * the Pictures folder, toast, then viewer. Share drives the other methods, and each step may fail
 * without stopping the next, so the toast's wording and the path to open start from the original
 * file and change only once the copy succeeds. The folder is worked out from the environment and
 * the user-dirs file on each call; nothing is cached.
 */
#include "services/photo/DesktopShare.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>
#include <thread>

#include "core/Strings.h"
#include "engine/core/Log.h"
#include "engine/ui/Toast.h"
#include "services/photo/Clipboard.h"

extern char** environ;

namespace grainfall {

namespace {

std::optional<std::filesystem::path> Home() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return std::nullopt;
  return std::filesystem::path(home);
}

/// XDG_PICTURES_DIR from the user-dirs file: a line `XDG_PICTURES_DIR="$HOME/Pictures"`, whose
/// value is a quoted path that is absolute or starts with $HOME. Anything else is ignored.
std::optional<std::filesystem::path> PicturesFromUserDirs(const std::filesystem::path& home) {
  // A relative or empty XDG_CONFIG_HOME is passed over in favour of ~/.config.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path dirs =
      (config != nullptr && *config == '/' ? std::filesystem::path(config) : home / ".config") / "user-dirs.dirs";
  std::ifstream in(dirs);
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=\"";
  while (std::getline(in, line)) {
    // The size test drops a line that is just the key, whose own quote would pass for the closing
    // one and make the length below wrap around. In `XDG_PICTURES_DIR="$HOME/Pictures"` the key
    // takes 18 of 33 characters, leaving a 14-character value.
    if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // relative_path drops the leading slash of "/Pictures"; joined as an absolute path it would
    // replace `home`.
    if (value.rfind("$HOME", 0) == 0) return home / std::filesystem::path(value.substr(5)).relative_path();
    if (!value.empty() && value.front() == '/') return std::filesystem::path(value);
  }
  return std::nullopt;
}

bool IsFolder(const std::filesystem::path& p) {
  // The error_code overload turns a missing or unreadable path into false instead of an exception.
  std::error_code error;
  return std::filesystem::is_directory(p, error);
}

}  // namespace

std::optional<std::filesystem::path> DesktopShare::PicturesFolder() {
  const std::optional<std::filesystem::path> home = Home();
  if (!home) return std::nullopt;
  if (std::optional<std::filesystem::path> named = PicturesFromUserDirs(*home); named && IsFolder(*named)) return named;
  if (IsFolder(*home / "Pictures")) return *home / "Pictures";
  return std::nullopt;
}

std::string DesktopShare::Readable(const std::filesystem::path& folder) {
  const std::string shown = folder.lexically_normal().string();
  const std::optional<std::filesystem::path> home = Home();
  if (!home) return shown;
  std::string prefix = home->lexically_normal().string();
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  if (shown == prefix) return "~";
  // The character after the prefix must be a slash: with home /home/player, /home/player/Pictures
  // becomes ~/Pictures while /home/player2/Pictures stays as it is.
  if (shown.size() <= prefix.size() || shown.compare(0, prefix.size(), prefix) != 0 || shown[prefix.size()] != '/')
    return shown;
  std::string readable(1, '~');
  readable.append(shown, prefix.size(), std::string::npos);
  return readable;
}

void DesktopShare::Share(const std::string& path, const std::string& text) {
  const bool copied = Clipboard::SetText(text);
  std::string where = Strings::Format("toast.photoSavedGameFolder",
                                      {{"folder", Readable(std::filesystem::path(path).parent_path())}});
  std::string shown = path;
  if (std::optional<std::filesystem::path> pictures = PicturesFolder()) {
    const std::filesystem::path copy = *pictures / kPicturesName;
    std::error_code error;
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, error);
    if (!error) {
      where = Strings::Format("toast.photoSavedPictures", {{"folder", Readable(*pictures)}});
      shown = copy.string();
    } else {
      engine::Log::Warning("cannot copy the photo into " + pictures->string() + ": " + error.message() +
                           "; it stays in " + path);
    }
  }
  engine::Toast::Show(copied ? where + "\n" + Strings::Get("toast.shareTextCopied") : where, 3.5f);
  if (HasDesktop()) OpenInViewer(shown);
}

// An offscreen or dummy driver wins over a set DISPLAY, so no viewer starts in such a run.
bool DesktopShare::HasDesktop() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) return false;
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

bool DesktopShare::OpenInViewer(const std::string& path) {
  std::string program = "xdg-open";
  // argv needs writable characters, hence the local copies.
  std::string file = path;
  char* argv[] = {program.data(), file.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself; 0 says only that the process started, not that a
  // picture opened.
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
