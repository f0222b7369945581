#pragma once
#include <string>

namespace grainfall {

/// The system clipboard (SDL's, which needs the video subsystem of a running window).
class Clipboard {
 public:
  /// Puts `text` on the clipboard; false (logged) when there is no clipboard to write.
  static bool SetText(const std::string& text);
  /// The clipboard's text, "" when empty or unavailable.
  static std::string GetText();
};

}  // namespace grainfall
