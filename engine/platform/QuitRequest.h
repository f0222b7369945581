#pragma once

namespace engine {

/// The game's wish to close: asked by a screen (the back key on the first screen, a quit button),
/// honoured by the main loop at the end of the frame.
class QuitRequest {
 public:
  static void Ask() { asked_ = true; }
  static bool IsAsked() { return asked_; }
  static void Clear() { asked_ = false; }

 private:
  static inline bool asked_ = false;
};

}  // namespace engine
