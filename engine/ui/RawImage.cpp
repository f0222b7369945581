/*
 * Draws a texture as one tinted quad, built in local units and then mapped to the screen.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine {

void RawImage::Paint(UiPainter& painter) const {
  Color color = DrawColor();
  if (!texture_ || color.a <= 0) return;
  UiRect r = Rect().rect();
  Vec2 uvMin = uvRect_.min, uvMax = uvRect_.Max();
  UiMesh mesh;
  // Corners run lower-left, upper-left, upper-right, lower-right, each paired with the matching
  // corner of the uv rect.
  mesh.AddConvexPolygon({{r.min, uvMin, color},
                         {{r.min.x, r.Max().y}, {uvMin.x, uvMax.y}, color},
                         {r.Max(), uvMax, color},
                         {{r.Max().x, r.min.y}, {uvMax.x, uvMin.y}, color}});
  ToScreen(mesh);
  painter.DrawTexture(mesh, texture_.get());
}

}  // namespace engine
