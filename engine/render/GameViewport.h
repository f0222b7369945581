#pragma once

namespace engine {

/// The part of the window the game draws into, in window pixels (origin top-left).
struct ViewportRect {
  int x = 0, y = 0, width = 1, height = 1;
  bool operator==(const ViewportRect&) const = default;
};

/// How the portrait game sits in a window of any shape. The interface is laid out for 9:16: a
/// window that is wider gets a centred 9:16 column with black bars at the sides (pillarbox), so
/// every screen fits whole; a window as tall or taller keeps all of it (the interface follows
/// the width and its margins rule takes the extra height).
class GameViewport {
 public:
  static constexpr int kAspectWidth = 9;
  static constexpr int kAspectHeight = 16;

  static ViewportRect Fit(int windowWidth, int windowHeight);
};

}  // namespace engine
