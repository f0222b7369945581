#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "services/photo/ShareTarget.h"

namespace grainfall {

/// Sharing on the desktop: a copy of the photo goes into the player's Pictures folder when they
/// have one, the text goes on the clipboard, a toast says in words where the photo went, and the
/// photo opens in the desktop's picture viewer (xdg-open, started with a fixed argument list,
/// never through a shell) when there is a display to show it on.
class DesktopShare final : public ShareTarget {
 public:
  /// The copy's name in the Pictures folder; each share replaces it, as the photo itself is.
  static constexpr const char* kPicturesName = "grainfall_photo.png";

  void Share(const std::string& path, const std::string& text) override;

  /// The player's Pictures folder: XDG_PICTURES_DIR of the user-dirs file, else ~/Pictures; none
  /// when it does not exist (nothing is created in a home folder uninvited).
  static std::optional<std::filesystem::path> PicturesFolder();
  /// `folder` as a player reads it: the home folder shown as "~".
  static std::string Readable(const std::filesystem::path& folder);

  /// Is there a desktop to open a viewer on (a display, and not an offscreen or dummy driver)?
  static bool HasDesktop();
  /// Starts `xdg-open path` without waiting for it; false (logged) when it cannot be started.
  static bool OpenInViewer(const std::string& path);
};

}  // namespace grainfall
