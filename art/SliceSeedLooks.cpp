/*
 * Draws the looks of one fruit's ring slices and registers them in a look set under the fruit's
 * name. AddTo wraps each drawing in a callback that carries its own colours, and the drawings
 * share one slice outline, pulled in by a different inset for each state. Colours come from the
 * caller, so a new fruit needs no new drawing code.
 */
#include "art/SliceSeedLooks.h"

#include <algorithm>

#include "art/Brush.h"
#include "art/Palette.h"
#include "art/SeedLooks.h"

namespace art {

using engine::Canvas2D;
using engine::Color;

namespace {

constexpr float kOutline = 4;
constexpr Box kBox{4, 6, 76, 92};

/// A slice of the ring: wide at its outer end (the top), narrow towards the centre, rounded.
void SlicePath(Canvas2D& c, float inset = 0) {
  // The inset pulls the outline inwards: with 3, the top left corner moves from (10, 8) to (13,
  // 11). The side points at y = 22 move only sideways.
  const float i = inset;
  c.MoveTo(10 + i, 8 + i);
  c.CurveTo(30, 2 + i, 54, 2 + i, 74 - i, 8 + i);
  c.CurveTo(80 - i, 10 + i, 80 - i, 16 + i, 78 - i, 22);
  c.LineTo(62 - i, 92 - i);
  c.CurveTo(58 - i, 100 - i, 26 + i, 100 - i, 22 + i, 92 - i);
  c.LineTo(6 + i, 22);
  c.CurveTo(4 + i, 16 + i, 4 + i, 10 + i, 10 + i, 8 + i);
  c.ClosePath();
}

void Plain(Canvas2D& c, const SliceColours& s, Color skin) {
  Brush::Shape(c, [](Canvas2D& k) { SlicePath(k); }, kBox, s.flesh, kOutline, true);
  // The peel or rind across the outer end, and a few pips or fibres in the flesh.
  c.Save();
  c.BeginPath();
  SlicePath(c);
  // The bands below are plain rectangles as wide as the design box; the clip gives them the
  // slice's rounded corners.
  c.Clip();
  Brush::Flat(c, [](Canvas2D& k) { k.Rect(0, 0, 84, 20); }, skin, 0);
  // Covers y 17 to 21, across the peel's lower edge at 20, so the seam has a dark line.
  Brush::Flat(c, [](Canvas2D& k) { k.Rect(0, 17, 84, 4); }, Brush::Darker(skin, 0.25f), 0);
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(30, 8, 12, 4); }, Color{1, 1, 1, 0.45f}, 0);
  c.Restore();
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(42, 30);
    k.LineTo(42, 84);
  }, Brush::Darker(s.flesh, 0.18f).WithAlpha(0.7f), 3);
  Brush::Flat(c, [](Canvas2D& k) {
    k.Ellipse(34, 62, 4, 7);
    k.Ellipse(50, 62, 4, 7);
  }, Brush::Darker(s.flesh, 0.45f), 2);
}

void Bad(Canvas2D& c, const SliceColours& s) {
  Brush::Shape(c, [](Canvas2D& k) { SlicePath(k, 3); }, kBox, s.bad, kOutline);
  const Color crease = Brush::Darker(s.bad, 0.6f);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(16, 20);
    k.CurveTo(28, 14, 36, 24, 46, 16);
    k.MoveTo(50, 20);
    k.CurveTo(58, 14, 64, 24, 72, 18);
    k.MoveTo(26, 80);
    k.CurveTo(34, 74, 42, 86, 56, 78);
  }, crease, 3);
  SeedLooks::DrawSkull(c, 42, 50, 34);
}

void Empty(Canvas2D& c, const SliceColours& s) {
  Brush::Flat(c, [](Canvas2D& k) { SlicePath(k, 6); }, s.hollow, kOutline * 0.7f);
  c.Save();
  c.BeginPath();
  SlicePath(c, 6);
  // Paint has no path of its own, so this clip keeps the shadow inside the hollow. The shadow
  // fades from half strength at y = 6 to nothing at y = 70.
  c.Clip();
  c.SetLinearGradient({42, 6}, {42, 70}, {{0, Color{0.08f, 0.04f, 0.12f, 0.5f}}, {1, Color{0.08f, 0.04f, 0.12f, 0}}});
  c.Paint();
  c.Restore();
  Brush::Flat(c, [](Canvas2D& k) {
    k.Circle(30, 74, 4);
    k.Circle(52, 82, 3);
  }, s.flesh, 2);
}

void Socket(Canvas2D& c, const SliceColours& s) {
  // Moves the flesh 35% towards the hollow colour: a channel of 1.0 with a hollow of 0.2 becomes
  // 0.72.
  Brush::Shape(c, [](Canvas2D& k) { SlicePath(k, 2); }, kBox, Color::Lerp(s.flesh, s.hollow, 0.35f), kOutline);
}

}  // namespace

void SliceSeedLooks::AddTo(LookSet& set, const SliceColours& colours) {
  const std::string f = colours.fruit + "/slice_";
  for (size_t i = 0; i < 3; ++i) {
    // There must be at least one skin. The last one fills the missing looks: two skins give looks
    // 1, 2 and 3 the skins 0, 1 and 1.
    const Color skin = colours.skins[std::min(i, colours.skins.size() - 1)];
    // The colours are captured by value, so the callback does not depend on the caller's object
    // staying alive.
    set.World(f + "normal" + std::to_string(i + 1), kWorldSize, kDesignSize,
              [colours, skin](Canvas2D& c) { Plain(c, colours, skin); });
  }
  set.World(f + "bad", kWorldSize, kDesignSize, [colours](Canvas2D& c) { Bad(c, colours); });
  set.World(f + "empty", kWorldSize, kDesignSize, [colours](Canvas2D& c) { Empty(c, colours); });
  set.World(f + "socket", kWorldSize, kDesignSize, [colours](Canvas2D& c) { Socket(c, colours); });
}

}  // namespace art
