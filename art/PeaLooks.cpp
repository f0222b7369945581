/*
 * Draws the pea's art in two ways: as canvas drawings, for the pod's end pieces and the pea mark,
 * and as scene nodes that dress a pod along a line of points. AddTo registers the calyx and tip as
 * looks; DressPod later refers to them by id and takes their sizes from LookLibrary. All colours
 * come from the pea's palette, so a change there reaches both.
 */
#include "art/PeaLooks.h"

#include <cmath>

#include "art/Brush.h"
#include "art/Palette.h"
#include "engine/core/Node.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "art/LookLibrary.h"

namespace art {

using engine::Canvas2D;
using engine::Color;
using engine::Vec2;

namespace {

// The calyx uses this scaled, 3.2 for the sepals and 2.8 for the round centre.
constexpr float kOutline = 4;

void Calyx(Canvas2D& c, const FruitPalette& p) {
  // Five pointed sepals fanning round the stalk, the stalk curling up out of them.
  const Color leaf = Brush::Darker(p.flesh, 0.1f);
  for (int i = 0; i < 5; ++i) {
    c.Save();
    c.Translate(50, 56);
    // The sepals stand at -80, -40, 0, 40 and 80 degrees about their shared base at (50, 56). Save
    // and Restore keep the turns from adding up.
    c.Rotate(-80.0f + 40.0f * static_cast<float>(i));
    auto sepal = [](Canvas2D& k) {
      k.MoveTo(0, 0);
      k.CurveTo(-12, 10, -8, 30, 0, 40);
      k.CurveTo(8, 30, 12, 10, 0, 0);
      k.ClosePath();
    };
    Brush::Shape(c, sepal, {-12, 0, 24, 40}, leaf, kOutline * 0.8f);
    c.Restore();
  }
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(50, 56);
    k.CurveTo(48, 36, 62, 20, 56, 6);
  }, Brush::InkColor(), 9);
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(50, 56);
    k.CurveTo(48, 36, 62, 20, 56, 6);
  }, Brush::Darker(p.flesh, 0.25f), 5);
  // Painted last to cover the place where the sepals and the stalk meet.
  Brush::Flat(c, [](Canvas2D& k) { k.Circle(50, 56, 9); }, Brush::Darker(p.flesh, 0.2f), kOutline * 0.7f);
}

void Tip(Canvas2D& c, const FruitPalette& p) {
  // The dried style left at the pod's far end: a short curl.
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(30, 56);
    k.CurveTo(30, 36, 46, 30, 44, 16);
    k.CurveTo(42, 6, 30, 8, 32, 16);
  }, Brush::InkColor(), 8);
  // The same path as the dark stroke: 4 over 8 leaves an outline of 2 on either side, so both
  // copies must change together.
  Brush::Line(c, [](Canvas2D& k) {
    k.MoveTo(30, 56);
    k.CurveTo(30, 36, 46, 30, 44, 16);
    k.CurveTo(42, 6, 30, 8, 32, 16);
  }, Brush::Lighter(p.flesh, 0.2f), 4);
}

/// The line moved sideways by `offset` (to the left of its heading).
std::vector<Vec2> Offset(const std::vector<Vec2>& line, float offset) {
  // The heading at a point runs from its previous to its next neighbour; an end point stands in
  // for the neighbour it lacks. For (0,0), (1,0), (1,1) and an offset of 1, the middle point moves
  // along (-0.71, 0.71) to about (0.29, 0.71). Corners are not lengthened, so the shifted line
  // lies closer than the offset at sharp bends.
  std::vector<Vec2> out;
  for (size_t i = 0; i < line.size(); ++i) {
    const Vec2 a = line[i > 0 ? i - 1 : i];
    const Vec2 b = line[i + 1 < line.size() ? i + 1 : i];
    const Vec2 d = (b - a).Normalized();
    out.push_back(line[i] + Vec2{-d.y, d.x} * offset);
  }
  return out;
}

// Takes the points by value, so DressPod can pass the same line several times.
void AddLine(engine::Node& pod, const char* name, std::vector<Vec2> points, float width, Color color) {
  engine::Node* n = engine::Node::Create(name, &pod);
  auto* line = n->AddComponent<engine::LineRenderer>();
  line->SetPositions(std::move(points));
  line->width = width;
  line->color = color;
}

void AddSprite(engine::Node& pod, const char* name, const char* look, Vec2 at, float rotation) {
  const Look* found = LookLibrary::Find(look);
  engine::Node* n = engine::Node::Create(name, &pod);
  n->SetLocalPosition({at.x, at.y, 0});
  n->SetLocalRotation(rotation);
  auto* sprite = n->AddComponent<engine::SpriteRenderer>();
  sprite->look = look;
  // An id that is not in the library leaves the sprite at its default size.
  if (found != nullptr) sprite->size = found->size;
}

}  // namespace

void PeaLooks::AddTo(LookSet& set) {
  const FruitPalette& p = Palette::Of("pea");
  // The reference captured here stays valid because the palette's table is static.
  set.World("pea/calyx", {0.5f, 0.5f}, {100, 100}, [&p](Canvas2D& c) { Calyx(c, p); });
  set.World("pea/tip", {0.3f, 0.3f}, {60, 60}, [&p](Canvas2D& c) { Tip(c, p); });
}

void PeaLooks::DrawMark(Canvas2D& c) {
  const FruitPalette& p = Palette::Of("pea");
  c.Save();
  c.Translate(100, 104);
  c.Rotate(-30);
  auto pod = [](Canvas2D& k) {
    k.MoveTo(-88, 0);
    k.CurveTo(-60, -44, 60, -44, 88, 0);
    k.CurveTo(60, 44, -60, 44, -88, 0);
    k.ClosePath();
  };
  // Control points at ±44 pull the curve out to three quarters of that, 33, so bounds of ±34
  // enclose the pod.
  Brush::Shape(c, pod, {-88, -34, 176, 68}, p.flesh, 6);
  auto inside = [](Canvas2D& k) {
    k.MoveTo(-70, 0);
    k.CurveTo(-46, -26, 46, -26, 70, 0);
    k.CurveTo(46, 22, -46, 22, -70, 0);
    k.ClosePath();
  };
  Brush::Flat(c, inside, Brush::Lighter(p.seedAccent, 0.2f), 0);
  // Centres 40 apart and a radius of 19 leave a gap of 2 between neighbouring peas.
  for (float x : {-40.0f, 0.0f, 40.0f}) {
    auto pea = [x](Canvas2D& k) { k.Circle(x, -2, 19); };
    Brush::Shape(c, pea, {x - 19, -21, 38, 38}, p.seed, 4, true);
  }
  // The calyx places itself in unrotated coordinates, so the pod's shift and turn must be undone
  // first.
  c.Restore();
  Calyx(c, p);
}

void PeaLooks::DressPod(engine::Node& pod, const std::vector<Vec2>& line, float peaSize) {
  // The headings at both ends need two points; a shorter line adds nothing to the pod.
  if (line.size() < 2) return;
  const FruitPalette& p = Palette::Of("pea");
  // Widths and offsets scale with the pea, except the rim's fixed 0.07. A pea of 0.5 gives a shell
  // of 0.6, a rim of 0.67 and an inside of 0.46.
  const float shell = peaSize * 1.2f;
  // Dark rim, green shell, the pale inside the peas lie in, and a lit edge along one side.
  AddLine(pod, "rim", line, shell + 0.07f, Brush::InkColor());
  AddLine(pod, "shell", line, shell, p.flesh);
  AddLine(pod, "shellShade", Offset(line, -shell * 0.22f), shell * 0.4f, Brush::Darker(p.flesh, 0.18f));
  AddLine(pod, "inside", line, peaSize * 0.92f, Brush::Lighter(p.seedAccent, 0.2f));
  AddLine(pod, "lit", Offset(line, shell * 0.36f), shell * 0.1f, Brush::Lighter(p.flesh, 0.45f).WithAlpha(0.8f));
  const Vec2 startHeading = (line[1] - line[0]).Normalized();
  const Vec2 endHeading = (line[line.size() - 1] - line[line.size() - 2]).Normalized();
  // atan2 measures from the x axis while the pictures point along y, hence the 90 degrees: a
  // direction of (0, 1) gives 0 and (1, 0) gives -90.
  auto rotationOf = [](Vec2 up) { return std::atan2(up.y, up.x) * engine::kRad2Deg - 90.0f; };
  // The calyx sits on the pod's start with its stalk pointing away; the tip curls off the end.
  AddSprite(pod, "calyx", "pea/calyx", line.front() - startHeading * (shell * 0.45f), rotationOf(-startHeading));
  AddSprite(pod, "tip", "pea/tip", line.back() + endHeading * (shell * 0.45f), rotationOf(endHeading));
}

}  // namespace art
