/*
 * Builds the mesh of an image, whole or filled partway along an axis or around the centre, and
 * hands it to the painter with its look and pixel size. Paint first fits the rect to the look's
 * proportions if asked, then builds the mesh in the rect's own units, and moves it to the screen
 * last. Texture coordinates follow positions, so a partial fill uncovers the picture instead of
 * squeezing it.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine {

namespace {

/// A point given in the rect's normalised square [-1, 1]² as a vertex of the rect.
UiVertex SquarePoint(const UiRect& rect, Vec2 n, Color color) {
  Vec2 uv{(n.x + 1) * 0.5f, (n.y + 1) * 0.5f};
  return {{rect.min.x + rect.size.x * uv.x, rect.min.y + rect.size.y * uv.y}, uv, color};
}

/// Where a ray from the centre at `degrees` meets the border of the square [-1, 1]².
Vec2 SquareBorder(float degrees) {
  Vec2 d{std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
  // Dividing by the larger component pushes the point out to the border: at 45 degrees (0.707,
  // 0.707) becomes (1, 1). That component is never below about 0.7, so the division holds.
  float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return d / m;
}

float RadialStartDegrees(UiImage::FillOrigin origin) {
  switch (origin) {
    case UiImage::FillOrigin::Right: return 0;
    case UiImage::FillOrigin::Top: return 90;
    case UiImage::FillOrigin::Left: return 180;
    case UiImage::FillOrigin::Bottom: return -90;
  }
  return -90;
}

void AddRadialFill(UiMesh& mesh, const UiRect& rect, Color color, const UiImage::FillSettings& fill) {
  float start = RadialStartDegrees(fill.origin);
  // BuildFillMesh calls this only for amounts between 0 and 1, both excluded, so the sweep is less
  // than a full turn.
  float sweep = 360 * fill.amount;
  float direction = fill.clockwise ? -1.0f : 1.0f;
  std::vector<float> corners;  // sweep distance of each corner passed on the way
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Degrees travelled from the start to this corner. Clockwise from the top (90), corner 45 lies
    // at 45, and corner 135 gives -45, which wraps to 315. Adding 720 keeps fmod's operand
    // positive.
    float along = std::fmod((corner - start) * direction + 720.0f, 360.0f);
    // Without a vertex at each corner passed, the outline would cut straight across it.
    if (along > 0 && along < sweep) corners.push_back(along);
  }
  // The corners were visited in a fixed order, but the fan needs them in sweep order.
  std::sort(corners.begin(), corners.end());
  std::vector<UiVertex> fan{SquarePoint(rect, {0, 0}, color), SquarePoint(rect, SquareBorder(start), color)};
  for (float along : corners) fan.push_back(SquarePoint(rect, SquareBorder(start + direction * along), color));
  fan.push_back(SquarePoint(rect, SquareBorder(start + direction * sweep), color));
  mesh.AddConvexPolygon(fan);  // a fan from the centre: valid for any sweep
}

void AddQuad(UiMesh& mesh, const UiRect& rect, Vec2 uvMin, Vec2 uvMax, Color color) {
  // The uv range also selects the part of the rect: 0 to 0.25 across covers the left quarter of
  // both.
  Vec2 lo = rect.min + Vec2{rect.size.x * uvMin.x, rect.size.y * uvMin.y};
  Vec2 hi = rect.min + Vec2{rect.size.x * uvMax.x, rect.size.y * uvMax.y};
  mesh.AddConvexPolygon({{lo, uvMin, color},
                         {{lo.x, hi.y}, {uvMin.x, uvMax.y}, color},
                         {hi, uvMax, color},
                         {{hi.x, lo.y}, {uvMax.x, uvMin.y}, color}});
}

}  // namespace

UiMesh UiImage::BuildFillMesh(UiRect rect, Color color, const FillSettings& fill) {
  UiMesh mesh;
  float a = Clamp01(fill.amount);
  if (a <= 0) return mesh;
  if (a >= 1) {
    AddQuad(mesh, rect, {0, 0}, {1, 1}, color);
    return mesh;
  }
  switch (fill.method) {
    case FillMethod::Horizontal:
      if (fill.origin == FillOrigin::Right)
        AddQuad(mesh, rect, {1 - a, 0}, {1, 1}, color);
      else
        AddQuad(mesh, rect, {0, 0}, {a, 1}, color);
      break;
    case FillMethod::Vertical:
      if (fill.origin == FillOrigin::Top)
        AddQuad(mesh, rect, {0, 1 - a}, {1, 1}, color);
      else
        AddQuad(mesh, rect, {0, 0}, {1, a}, color);
      break;
    case FillMethod::Radial360: AddRadialFill(mesh, rect, color, fill); break;
  }
  return mesh;
}

UiRect UiImage::FitAspect(UiRect rect, Vec2 lookSize, Vec2 pivot) {
  // Without a usable size there are no proportions to keep, so the rect stays whole.
  if (lookSize.x <= 0 || lookSize.y <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return rect;
  float lookAspect = lookSize.x / lookSize.y;
  Vec2 size = rect.size;
  // For a square look, a rect 200 by 100 becomes 100 by 100, and a pivot of 0.5 leaves 50 free on
  // each side.
  if (rect.size.x / rect.size.y > lookAspect)
    size.x = rect.size.y * lookAspect;
  else
    size.y = rect.size.x / lookAspect;
  Vec2 spare = rect.size - size;
  return {rect.min + Vec2{spare.x * pivot.x, spare.y * pivot.y}, size};
}

void UiImage::Paint(UiPainter& painter) const {
  Color color = DrawColor();
  if (color.a <= 0) return;
  UiRect area = Rect().rect();
  if (preserveAspect_ && !look_.empty()) area = FitAspect(area, painter.LookSize(look_), Rect().pivot());
  UiMesh mesh = BuildFillMesh(area, color, {fillMethod_, fillOrigin_, fillAmount_, fillClockwise_});
  if (mesh.Empty()) return;
  Vec2 ppu = PixelsPerUnit();
  ToScreen(mesh);
  // The size is that of the whole area, not the filled part, so an animated fill keeps asking for
  // the same one.
  painter.DrawBoundLook(mesh, binding_, look_, {area.size.x * ppu.x, area.size.y * ppu.y});
}

}  // namespace engine
