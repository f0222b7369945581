#pragma once
#include "services/photo/ShareTarget.h"

namespace grainfall {

/// Sharing on the desktop: the text goes on the clipboard, a toast names the file, and the file
/// opens in the desktop's picture viewer (xdg-open, started with a fixed argument list, never
/// through a shell) when there is a display to show it on.
class DesktopShare final : public ShareTarget {
 public:
  void Share(const std::string& path, const std::string& text) override;

  /// Is there a desktop to open a viewer on (a display, and not an offscreen or dummy driver)?
  static bool HasDesktop();
  /// Starts `xdg-open path` without waiting for it; false (logged) when it cannot be started.
  static bool OpenInViewer(const std::string& path);
};

}  // namespace grainfall
