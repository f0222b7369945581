#pragma once
#include <string>

namespace grainfall {

/// Where a shared photo goes: the phone's share chooser, or on the desktop the clipboard, a toast
/// and the picture viewer.
class ShareTarget {
 public:
  virtual ~ShareTarget() = default;
  /// Hands over the PNG at `path` with its line of text.
  virtual void Share(const std::string& path, const std::string& text) = 0;
};

}  // namespace grainfall
