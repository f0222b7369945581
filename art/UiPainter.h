#pragma once
#include <string>

#include "art/Brush.h"

namespace art {

/// Drawing pieces shared by the interface looks: panels, buttons with a drop shadow, stars, the
/// worm coin and white glyphs.
class UiPainter {
 public:
  /// A rounded panel: cream face, warm edge, drop shadow.
  static void Panel(engine::Canvas2D& c, Box box, float radius);
  /// A rounded button face with a darker base lip and drop shadow.
  static void Button(engine::Canvas2D& c, Box box, float radius, engine::Color color);
  /// A five-pointed star in the box; `full` gold, else an empty dimmed socket.
  static void Star(engine::Canvas2D& c, Box box, bool full);
  /// The game's coin: a worm curled into a ring, `gold` for the shining kind.
  static void WormCoin(engine::Canvas2D& c, Box box, bool gold);
  /// A white glyph with an ink outline: "play", "pause", "home", "levels", "birds", "restart",
  /// "close", "sound", "music", "next", "back".
  static void Glyph(engine::Canvas2D& c, Box box, const std::string& name);
  /// A ribbon banner across the box.
  static void Ribbon(engine::Canvas2D& c, Box box, engine::Color color);
};

}  // namespace art
