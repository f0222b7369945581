/*
 * Draws the separate parts a bird is put together from: body, head, eyes, beak, limbs, crests,
 * hats, masks, patterns and weapons. Each function paints one part in its own small design box
 * with y running down, and AddTo registers it as "bird/..." with that box. Parts painted in the
 * pale feather colour are meant to be tinted by a skin, while hats, weapons and the like bring
 * their own colours. All parts share one scale, so their design sizes can be compared directly.
 */
#include "art/BirdLooks.h"

#include <array>
#include <cmath>

#include "art/Brush.h"
#include "art/Palette.h"

namespace art {

using engine::Canvas2D;
using engine::Color;
using engine::Vec2;

namespace {

// Full outline width in design units. Smaller parts use a fraction of it so that their lines don't
// look heavy.
constexpr float kOutline = 5.0f;
// Tinted parts: light enough that a skin's colour shows at full strength in the lit part.
const Color kFeather = Color::Hex(0xf2f0f4);
const Color kWhite = Color::Hex(0xfdfcff);

// The curve's last end point is its start (105, 12), which closes the outline. The rectangle
// passed to Shape follows the outline's extent, 8 to 202 across and 12 to 194 down, so reshaping
// the body means updating both.
void Body(Canvas2D& c) {
  auto body = [](Canvas2D& k) {
    Brush::ClosedCurve(k, {105, 12}, {{168, 12, 204, 62, 202, 112}, {200, 164, 160, 194, 105, 194},
        {50, 194, 8, 164, 8, 110}, {8, 58, 44, 12, 105, 12}});
  };
  Brush::Shape(c, body, {8, 12, 194, 182}, kFeather, kOutline);
}

void Belly(Canvas2D& c) {
  Brush::Shape(c, [](Canvas2D& k) { k.Ellipse(65, 55, 60, 50); }, {5, 5, 120, 100}, kWhite, 0);
  Brush::Line(c, [](Canvas2D& k) {
    // Three shallow feather marks, each a curve that sags in the middle.
    for (float x : {45.0f, 70.0f, 95.0f}) {
      k.MoveTo(x - 8, 60);
      k.QuadTo(x, 68, x + 8, 60);
    }
  }, Color{0.6f, 0.55f, 0.65f, 0.35f}, 3);
}

void Head(Canvas2D& c) {
  auto head = [](Canvas2D& k) { k.Ellipse(85, 78, 78, 72); };
  Brush::Shape(c, head, {7, 6, 156, 144}, kFeather, kOutline);
}

// lookX shifts the pupils sideways by up to 35% of each eye's half width, so values from -1 to 1
// keep them inside the white. At 0.5 the left pupil moves from x = 38 to about 42.7 and the right
// one from 92 to about 97.3.
void Eyes(Canvas2D& c, float lookX) {
  // Two big eyes turned a little towards the beak (right), with large pupils and glints.
  for (auto [x, rx] : {std::pair{38.0f, 27.0f}, std::pair{92.0f, 30.0f}}) {
    Brush::Shape(c, [x, rx](Canvas2D& k) { k.Ellipse(x, 40, rx, 34); }, {x - rx, 6, rx * 2, 68}, kWhite, kOutline * 0.9f);
    float px = x + lookX * rx * 0.35f;
    Brush::Flat(c, [px](Canvas2D& k) { k.Ellipse(px, 44, 15, 19); }, Color::Hex(0x2a1b2e), 0);
    // The glints are placed from the pupil's x, so they travel with the gaze.
    Brush::Flat(c, [px](Canvas2D& k) { k.Ellipse(px - 5, 36, 6, 7); }, Color::White(), 0);
    Brush::Flat(c, [px](Canvas2D& k) { k.Circle(px + 5, 52, 2.8f); }, Color::White(), 0);
  }
}

// The arcs are centred on x = 38 and 92 like the open eyes, and the part has the same box, so it
// can take their place without moving the face.
void EyesClosed(Canvas2D& c) {
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(16, 46);
    k.QuadTo(38, 22, 60, 46);
    k.MoveTo(66, 46);
    k.QuadTo(92, 20, 118, 46);
  }, Brush::InkColor(), 7);
}

void EyesDizzy(Canvas2D& c) {
  for (float x : {38.0f, 92.0f}) {
    Brush::Shape(c, [x](Canvas2D& k) { k.Ellipse(x, 40, 27, 32); }, {x - 27, 8, 54, 64}, kWhite, kOutline * 0.9f);
    std::vector<Vec2> spiral;
    // Samples a spiral of 41 points. The angle grows to 4.2 pi, a little over two turns, while the
    // radius grows from 0 to 20 across and 22 down, which stays inside the white of 27 by 32.
    for (int i = 0; i <= 40; ++i) {
      float t = static_cast<float>(i) / 40;
      float a = t * 4.2f * engine::kPi;
      spiral.push_back({x + std::cos(a) * 20 * t, 40 + std::sin(a) * 22 * t});
    }
    // Copies the points into the drawing function and joins them with short straight lines, close
    // enough together to read as a curve.
    Brush::Line(c, [spiral](Canvas2D& k) {
      k.MoveTo(spiral[0].x, spiral[0].y);
      for (Vec2 p : spiral) k.LineTo(p.x, p.y);
    }, Brush::InkColor(), 4);
  }
}

void Cheeks(Canvas2D& c) {
  Brush::Glow(c, 18, 14, 16, Color::Hex(0xff7a9a, 0.7f));
  Brush::Glow(c, 112, 14, 16, Color::Hex(0xff7a9a, 0.7f));
}

void BeakUpper(Canvas2D& c) {
  auto beak = [](Canvas2D& k) {
    Brush::ClosedCurve(k, {8, 14}, {{40, 2, 76, 10, 92, 36}, {80, 44, 50, 50, 8, 48}, {2, 40, 2, 22, 8, 14}});
  };
  Brush::Shape(c, beak, {4, 6, 88, 44}, kFeather, kOutline, true);
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(30, 22, 4, 3); }, Color{0.2f, 0.1f, 0.1f, 0.6f}, 0);
}

void BeakLower(Canvas2D& c) {
  auto jaw = [](Canvas2D& k) {
    Brush::ClosedCurve(k, {6, 6}, {{30, 6, 56, 8, 66, 10}, {52, 30, 26, 32, 6, 26}, {2, 18, 2, 10, 6, 6}});
  };
  // Slightly darker than the upper beak, so the two halves stay apart when both get the same tint.
  Brush::Shape(c, jaw, {3, 6, 63, 26}, Brush::Darker(kFeather, 0.12f), kOutline);
}

void Wing(Canvas2D& c) {
  auto wing = [](Canvas2D& k) {
    k.MoveTo(30, 8);
    k.CurveTo(70, 4, 88, 40, 82, 70);
    k.CurveTo(76, 94, 52, 104, 38, 98);
    // The straight steps from here to (16, 76) zigzag to cut the feather tips into the wing's
    // lower edge; the rest of the outline is curved.
    k.LineTo(30, 86);
    k.LineTo(22, 92);
    k.LineTo(16, 76);
    k.CurveTo(6, 52, 6, 12, 30, 8);
    k.ClosePath();
  };
  Brush::Shape(c, wing, {6, 6, 82, 96}, Brush::Darker(kFeather, 0.06f), kOutline);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(30, 50);
    k.QuadTo(50, 62, 66, 56);
    k.MoveTo(32, 70);
    k.QuadTo(48, 80, 62, 76);
  }, Color{0.3f, 0.25f, 0.35f, 0.35f}, 3);
}

void Tail(Canvas2D& c) {
  for (auto [angle, length] : {std::pair{-40.0f, 62.0f}, std::pair{-10.0f, 72.0f}, std::pair{20.0f, 60.0f}}) {
    c.Save();
    c.Translate(72, 70);
    // A feather is drawn along the x axis, so the 90 degrees turn it upwards and angle leans it
    // from there. At -40 the 62-long feather ends near (32, 22), up and to the left of the shared
    // root at (72, 70).
    c.Rotate(angle - 90);
    auto feather = [length](Canvas2D& k) {
      Brush::ClosedCurve(k, {0, -10}, {{length * 0.6f, -16, length, -8, length, 0},
          {length, 8, length * 0.6f, 16, 0, 10}});
    };
    Brush::Shape(c, feather, {0, -14, length, 28}, kFeather, kOutline);
    c.Restore();
  }
}

void Leg(Canvas2D& c) {
  Color leg = kFeather;
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(22, 4);
    k.LineTo(22, 44);
  }, Brush::InkColor(), 13);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(22, 4);
    k.LineTo(22, 44);
  }, leg, 6);
  auto foot = [](Canvas2D& k) {
    k.MoveTo(8, 46);
    k.CurveTo(14, 38, 30, 38, 40, 44);
    k.CurveTo(46, 48, 46, 54, 40, 56);
    k.LineTo(6, 56);
    k.CurveTo(2, 54, 2, 50, 8, 46);
    k.ClosePath();
  };
  // The foot comes last and covers the lower end of the leg, which runs down to y = 44.
  Brush::Shape(c, foot, {3, 40, 43, 16}, leg, kOutline * 0.8f);
}

void CrestTuft(Canvas2D& c) {
  for (auto [x, angle] : {std::pair{26.0f, -30.0f}, std::pair{40.0f, 0.0f}, std::pair{54.0f, 28.0f}}) {
    c.Save();
    // Each feather is drawn upwards from its root at the origin, so the turn leans it about the
    // root. Positions and angles grow together from left to right, which spreads the tuft.
    c.Translate(x, 62);
    c.Rotate(angle);
    Brush::Shape(c, [](Canvas2D& k) {
      Brush::ClosedCurve(k, {-7, 0}, {{-10, -30, -2, -50, 4, -54}, {8, -40, 10, -20, 7, 0}});
    }, {-10, -54, 20, 54}, kFeather, kOutline * 0.8f);
    c.Restore();
  }
}

void CrestMohawk(Canvas2D& c) {
  auto crest = [](Canvas2D& k) {
    // Both ends of the curve lie at y = 90, so the crest closes with a flat base to sit on the
    // head.
    Brush::ClosedCurve(k, {10, 90}, {{0, 50, 30, 10, 70, 6}, {56, 24, 60, 36, 66, 40}, {76, 30, 90, 30, 98, 34},
        {82, 46, 84, 70, 90, 90}});
  };
  Brush::Shape(c, crest, {4, 6, 94, 84}, kFeather, kOutline);
}

void CrestComb(Canvas2D& c) {
  auto comb = [](Canvas2D& k) {
    Brush::ClosedCurve(k, {8, 60}, {{4, 34, 18, 20, 28, 30}, {30, 8, 50, 4, 54, 26}, {62, 8, 84, 12, 80, 34},
        {96, 34, 98, 54, 88, 60}});
  };
  // The comb has a fixed red instead of the feather colour.
  Brush::Shape(c, comb, {4, 6, 94, 54}, Color::Hex(0xf0343c), kOutline, true);
}

void CrestPeacock(Canvas2D& c) {
  for (float angle : {-34.0f, -12.0f, 12.0f, 34.0f}) {
    c.Save();
    // The four plumes share this root near the bottom of the box and fan out around it; the stem
    // is drawn first so that the eye covers its upper end.
    c.Translate(50, 92);
    c.Rotate(angle);
    Brush::Line(c, [](Canvas2D& k) {
      k.MoveTo(0, 0);
      k.LineTo(0, -62);
    }, Brush::InkColor(), 4);
    Brush::Shape(c, [](Canvas2D& k) { k.Ellipse(0, -70, 9, 12); }, {-9, -82, 18, 24}, Color::Hex(0x2fb8c8), 3.5f);
    Brush::Flat(c, [](Canvas2D& k) { k.Circle(0, -70, 4.5f); }, Color::Hex(0x2a3fa0), 0);
    c.Restore();
  }
}

void TailPeacock(Canvas2D& c) {
  // A fan of eye feathers behind the bird.
  for (int i = 0; i < 7; ++i) {
    // Seven plumes run from -78 to 78 degrees in steps of 26, with the fourth upright. At 128 long
    // from x = 130 the outermost tips reach about x = 5 and 255, which just fits the 260-wide box;
    // more length or spread would need a wider one.
    float angle = -78 + static_cast<float>(i) * 26;
    c.Save();
    c.Translate(130, 150);
    c.Rotate(angle);
    auto plume = [](Canvas2D& k) {
      Brush::ClosedCurve(k, {0, 0}, {{-30, -40, -34, -100, 0, -128}, {34, -100, 30, -40, 0, 0}});
    };
    Brush::Shape(c, plume, {-34, -128, 68, 128}, Color::Hex(0x2fae7a), kOutline);
    // The eye is built from the outside in, each smaller shape over the last, so these three calls
    // have to keep their order.
    Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(0, -96, 16, 20); }, Color::Hex(0x2fb8c8), 3);
    Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(0, -94, 8, 11); }, Color::Hex(0x2a3fa0), 0);
    Brush::Flat(c, [](Canvas2D& k) { k.Circle(-2, -98, 3); }, Color::Hex(0xffd84a), 0);
    c.Restore();
  }
}

void HatCrown(Canvas2D& c) {
  auto crown = [](Canvas2D& k) {
    // The zigzag's middle tip, at y = 8, is the highest, with the outer two at y = 22.
    Brush::Polygon(k, {{10, 80}, {6, 22}, {30, 46}, {50, 8}, {70, 46}, {94, 22}, {90, 80}});
  };
  Brush::Shape(c, crown, {6, 8, 88, 72}, Palette::Gold(), kOutline, true);
  for (auto [x, color] : {std::pair{30.0f, 0xe8343a}, std::pair{50.0f, 0x3fa9f5}, std::pair{70.0f, 0x5fd34a}}) {
    Brush::Shape(c, [x](Canvas2D& k) { k.Circle(x, 64, 7); }, {x - 7, 57, 14, 14}, Color::Hex(color), 3, true);
  }
}

void HatPirate(Canvas2D& c) {
  auto hat = [](Canvas2D& k) {
    Brush::ClosedCurve(k, {4, 70}, {{10, 30, 40, 8, 70, 8}, {100, 8, 130, 30, 136, 70}, {100, 58, 40, 58, 4, 70}});
  };
  Brush::Shape(c, hat, {4, 8, 132, 62}, Color::Hex(0x3a3450), kOutline);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(12, 62);
    k.CurveTo(44, 52, 96, 52, 128, 62);
  }, Palette::Gold(), 5);
  c.Save();
  // Puts the origin on the emblem, so the skull and bones below are given as offsets around (0, 0)
  // and can be moved together here.
  c.Translate(70, 32);
  Brush::Flat(c, [](Canvas2D& k) { k.Ellipse(0, -2, 12, 11); }, Palette::Bone(), 2.5f);
  Brush::Flat(c, [](Canvas2D& k) {
    k.Circle(-4.5f, -2, 3);
    k.Circle(4.5f, -2, 3);
  }, Brush::InkColor(), 0);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(-14, 10);
    k.LineTo(14, 18);
    k.MoveTo(14, 10);
    k.LineTo(-14, 18);
  }, Palette::Bone(), 4);
  c.Restore();
}

// Rim and spots are darkened from the dome's colour, so a new camouflage needs just one colour.
void HatHelmet(Canvas2D& c, Color color) {
  auto helmet = [](Canvas2D& k) {
    Brush::ClosedCurve(k, {6, 66}, {{6, 16, 40, 6, 66, 6}, {96, 6, 128, 20, 128, 66}});
  };
  Brush::Shape(c, helmet, {6, 6, 122, 60}, color, kOutline);
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(0, 60, 136, 14, 7); }, {0, 60, 136, 14}, Brush::Darker(color, 0.2f), kOutline);
  Brush::Flat(c, [](Canvas2D& k) {
    k.Circle(40, 34, 6);
    k.Circle(84, 26, 8);
    k.Circle(100, 48, 5);
  }, Brush::Darker(color, 0.35f), 0);
}

void HatBeret(Canvas2D& c) {
  auto beret = [](Canvas2D& k) {
    Brush::ClosedCurve(k, {6, 56}, {{0, 20, 50, 4, 90, 10}, {126, 16, 132, 40, 118, 56}, {80, 62, 40, 62, 6, 56}});
  };
  Brush::Shape(c, beret, {2, 6, 128, 54}, Color::Hex(0xd83a4a), kOutline);
  Brush::Shape(c, [](Canvas2D& k) { k.Circle(96, 30, 9); }, {87, 21, 18, 18}, Palette::Gold(), 3, true);
}

// The brim is drawn last because it overlaps the tube, which ends at y = 72 while the brim starts
// at 66. The ribbon ends at 62 and stays clear of it.
void HatTop(Canvas2D& c) {
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(24, 6, 72, 66, 8); }, {24, 6, 72, 66}, Color::Hex(0x34304a), kOutline);
  Brush::Flat(c, [](Canvas2D& k) { k.Rect(26, 50, 68, 12); }, Color::Hex(0xe8343a), 0);
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(4, 66, 112, 14, 7); }, {4, 66, 112, 14}, Color::Hex(0x34304a), kOutline);
}

void HatCap(Canvas2D& c) {
  auto cap = [](Canvas2D& k) {
    k.MoveTo(8, 60);
    k.CurveTo(8, 14, 90, 6, 104, 52);
    // The outline runs on from the dome into the peak on the right, so dome and peak are one
    // filled shape without a line between them.
    k.LineTo(140, 58);
    k.CurveTo(144, 64, 140, 70, 132, 70);
    k.LineTo(8, 70);
    k.ClosePath();
  };
  Brush::Shape(c, cap, {8, 10, 134, 60}, Color::Hex(0x3fa9f5), kOutline);
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(50, 16, 6); }, Color::White(), 3);
}

void BandNinja(Canvas2D& c, Color color, bool tails) {
  // A band across the eyes; the eyes are drawn over it.
  auto band = [](Canvas2D& k) {
    k.MoveTo(6, 22);
    k.CurveTo(60, 6, 120, 6, 170, 20);
    k.LineTo(170, 58);
    k.CurveTo(120, 46, 60, 46, 6, 60);
    k.ClosePath();
  };
  Brush::Shape(c, band, {6, 8, 164, 52}, color, kOutline);
  // The knot's loose end hangs at the left, behind the head of a bird that faces right. Just the
  // red band asks for it.
  if (tails) {
    auto tail = [](Canvas2D& k) {
      k.MoveTo(8, 30);
      k.CurveTo(-4, 40, -10, 60, 0, 78);
      k.LineTo(10, 60);
      k.CurveTo(10, 50, 12, 44, 14, 40);
      k.ClosePath();
    };
    c.Save();
    c.Translate(4, 0);
    Brush::Shape(c, tail, {-10, 30, 24, 48}, color, kOutline * 0.8f);
    c.Restore();
  }
}

void Eyepatch(Canvas2D& c) {
  // The strap runs across the whole part and passes under the patch, so it has to be drawn first.
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(4, 14);
    k.LineTo(96, 60);
  }, Brush::InkColor(), 5);
  Brush::Shape(c, [](Canvas2D& k) { k.Ellipse(70, 44, 24, 26); }, {46, 18, 48, 52}, Color::Hex(0x2e2a3a), kOutline * 0.8f);
}

void Glasses(Canvas2D& c) {
  // The lens centres nearly match the eyes' 38 and 92. With radius 28 both rims meet at x = 66,
  // where the bridge is drawn. The glass has an alpha of 0.25 so the eyes show through.
  for (float x : {38.0f, 94.0f}) {
    Brush::Flat(c, [x](Canvas2D& k) { k.Circle(x, 40, 28); }, Color{0.8f, 0.95f, 1.0f, 0.25f}, 0);
    Brush::Line(c, [x](Canvas2D& k) { k.Circle(x, 40, 28); }, Color::Hex(0x6a3a2a), 7);
  }
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(64, 34);
    k.QuadTo(66, 28, 68, 34);
  }, Color::Hex(0x6a3a2a), 6);
}

void Brows(Canvas2D& c) {
  // Stern brows for the armed birds.
  for (auto [x0, y0, x1, y1] : {std::array{10.0f, 10.0f, 56.0f, 26.0f}, std::array{70.0f, 26.0f, 122.0f, 8.0f}}) {
    Brush::Line(c, [=](Canvas2D& k) {
      k.MoveTo(x0, y0);
      k.LineTo(x1, y1);
    }, Brush::InkColor(), 11);
  }
}

void PatternSpots(Canvas2D& c) {
  // Pale, slightly transparent spots, laid out by hand in a box a little smaller than the body's,
  // 200 × 160 against 210 × 206.
  Brush::Flat(c, [](Canvas2D& k) {
    k.Circle(50, 40, 14);
    k.Circle(140, 50, 11);
    k.Circle(80, 110, 12);
    k.Circle(160, 120, 9);
    k.Circle(40, 130, 10);
  }, Color{1, 1, 1, 0.9f}, 0);
}

void PatternStripes(Canvas2D& c) {
  Brush::Line(c, [](Canvas2D& k) {
    for (float y : {40.0f, 80.0f, 120.0f}) {
      k.MoveTo(20, y);
      // Both control points lie 16 above the ends, so a stripe rises 12 at its middle and follows
      // the roundness of the body.
      k.CurveTo(70, y - 16, 130, y - 16, 180, y);
    }
  }, Color{1, 1, 1, 0.9f}, 12);
}

// Drawn with the muzzle to the right, as are the other guns. The barrel starts at x = 116, 4 units
// inside the receiver, so no gap shows at the joint; the curved magazine and the grip are laid
// over the receiver's lower edge.
void Rifle(Canvas2D& c) {
  Color metal = Color::Hex(0x4a4858), wood = Color::Hex(0xb86a34);
  Brush::Shape(c, [](Canvas2D& k) {
    Brush::Polygon(k, {{4, 24}, {40, 20}, {44, 46}, {10, 54}});
  }, {4, 20, 40, 34}, wood, kOutline);
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(38, 14, 82, 20, 5); }, {38, 14, 82, 20}, metal, kOutline);
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(116, 19, 40, 9, 3); }, {116, 19, 40, 9}, metal, kOutline * 0.8f);
  Brush::Shape(c, [](Canvas2D& k) {
    k.MoveTo(72, 32);
    k.CurveTo(76, 44, 80, 52, 92, 56);
    k.LineTo(98, 48);
    k.CurveTo(90, 44, 86, 40, 86, 32);
    k.ClosePath();
  }, {72, 32, 26, 24}, metal, kOutline * 0.8f);
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(46, 30, 14, 22, 4); }, {46, 30, 14, 22}, wood, kOutline * 0.8f);
}

void Pistol(Canvas2D& c) {
  Color metal = Color::Hex(0x3e3c4c);
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(6, 6, 62, 20, 5); }, {6, 6, 62, 20}, metal, kOutline);
  Brush::Shape(c, [](Canvas2D& k) {
    Brush::Polygon(k, {{10, 24}, {30, 24}, {26, 48}, {8, 48}});
  }, {8, 24, 22, 24}, Brush::Lighter(metal, 0.15f), kOutline);
  // With y running down, the arc from 0 to 180 degrees is the lower half of the circle, which
  // forms the trigger guard under the slide.
  Brush::Line(c, [](Canvas2D& k) { k.Arc(36, 28, 6, 0, 180); }, Brush::InkColor(), 3);
}

void Shotgun(Canvas2D& c) {
  Color metal = Color::Hex(0x4a4858), wood = Color::Hex(0xa8582a);
  Brush::Shape(c, [](Canvas2D& k) {
    Brush::Polygon(k, {{4, 20}, {48, 16}, {50, 34}, {8, 42}});
  }, {4, 16, 46, 26}, wood, kOutline);
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(46, 12, 118, 12, 5); }, {46, 12, 118, 12}, metal, kOutline);
  // The wooden fore-end starts at y = 24, exactly where the barrel's underside lies, so moving one
  // means moving the other.
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(80, 24, 50, 12, 5); }, {80, 24, 50, 12}, wood, kOutline);
}

void Knife(Canvas2D& c) {
  Brush::Shape(c, [](Canvas2D& k) {
    k.MoveTo(34, 10);
    k.LineTo(76, 10);
    k.CurveTo(88, 12, 88, 20, 84, 26);
    k.LineTo(34, 26);
    k.ClosePath();
  }, {34, 10, 54, 16}, Color::Hex(0xdfe6ee), kOutline * 0.8f, true);
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(4, 8, 30, 20, 6); }, {4, 8, 30, 20}, Color::Hex(0x5a3a2a), kOutline * 0.8f);
  // The guard spans x = 30 to 37 and is drawn last to hide the joint at x = 34, where handle and
  // blade meet.
  Brush::Shape(c, [](Canvas2D& k) { k.RoundedRect(30, 4, 7, 28, 3); }, {30, 4, 7, 28}, Palette::Gold(), kOutline * 0.6f);
}

void MuzzleFlash(Canvas2D& c) {
  Brush::Glow(c, 30, 30, 30, Color::Hex(0xfff08a, 0.9f));
  auto star = [](Canvas2D& k) {
    std::vector<Vec2> points;
    // Fourteen points alternate between radius 28 and 12 and make a star with seven tips.
    // Stretching x by 1.2 lengthens it along the barrel: the first tip lies at 30 + 33.6 = 63.6,
    // just within the 64-wide rectangle given to Shape.
    for (int i = 0; i < 14; ++i) {
      float a = static_cast<float>(i) * engine::kPi / 7;
      float r = (i % 2 == 0) ? 28.0f : 12.0f;
      points.push_back({30 + std::cos(a) * r * 1.2f, 30 + std::sin(a) * r});
    }
    k.Polygon(points);
  };
  Brush::Shape(c, star, {0, 2, 64, 56}, Color::Hex(0xffb020), 3.5f);
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(30, 30, 9); }, Color::Hex(0xfff6c0), 0);
}

}  // namespace

void BirdLooks::AddTo(LookSet& set) {
  // Registers one part, working out its world size from its design box so that every part has the
  // same scale. A part can therefore be given a larger box without changing its proportions to the
  // rest.
  auto part = [&set](std::string id, Vec2 design, std::function<void(Canvas2D&)> draw) {
    set.World("bird/" + id, design / kDesignPerUnit, design, std::move(draw));
  };
  part("body", {210, 206}, Body);
  part("belly", {130, 110}, Belly);
  part("head", {170, 156}, Head);
  // The three eye parts share one box of 130 × 80, so a switch between them leaves the eyes in
  // place.
  part("eyes", {130, 80}, [](Canvas2D& c) { Eyes(c, 0.5f); });
  part("eyes_closed", {130, 80}, EyesClosed);
  part("eyes_dizzy", {130, 80}, EyesDizzy);
  part("cheeks", {130, 30}, Cheeks);
  part("beak_upper", {96, 54}, BeakUpper);
  part("beak_lower", {70, 36}, BeakLower);
  part("wing", {92, 106}, Wing);
  part("tail", {110, 100}, Tail);
  part("leg", {48, 60}, Leg);
  part("crest_tuft", {80, 66}, CrestTuft);
  part("crest_mohawk", {100, 96}, CrestMohawk);
  part("crest_comb", {100, 64}, CrestComb);
  part("crest_peacock", {100, 96}, CrestPeacock);
  part("tail_peacock", {260, 170}, TailPeacock);
  part("hat_crown", {100, 86}, HatCrown);
  part("hat_pirate", {140, 76}, HatPirate);
  // The lambdas fix the colour, so one drawing serves both helmets; the bands below do the same
  // with a colour and the loose end.
  part("hat_helmet", {136, 80}, [](Canvas2D& c) { HatHelmet(c, Color::Hex(0x6b8a3a)); });
  part("hat_helmet_sand", {136, 80}, [](Canvas2D& c) { HatHelmet(c, Color::Hex(0xc8a060)); });
  part("hat_beret", {134, 66}, HatBeret);
  part("hat_top", {120, 84}, HatTop);
  part("hat_cap", {146, 76}, HatCap);
  part("band_ninja", {176, 80}, [](Canvas2D& c) { BandNinja(c, Color::Hex(0x2e2a3a), false); });
  part("band_red", {176, 80}, [](Canvas2D& c) { BandNinja(c, Color::Hex(0xe8343a), true); });
  part("band_bandit", {176, 80}, [](Canvas2D& c) { BandNinja(c, Color::Hex(0x1f1b26), false); });
  part("mask_eyepatch", {100, 76}, Eyepatch);
  part("mask_glasses", {132, 76}, Glasses);
  part("mask_brows", {132, 36}, Brows);
  part("pattern_spots", {200, 160}, PatternSpots);
  part("pattern_stripes", {200, 160}, PatternStripes);
  part("weapon_ak47", {160, 60}, Rifle);
  part("weapon_glock", {74, 52}, Pistol);
  part("weapon_shotgun", {168, 46}, Shotgun);
  part("weapon_knife", {92, 36}, Knife);
  part("muzzle_flash", {70, 60}, MuzzleFlash);
}

}  // namespace art
