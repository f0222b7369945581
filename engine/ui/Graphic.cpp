/*
 * Ties a graphic to its node's RectTransform, whose matrix serves hit tests, mesh placement and
 * pixel density.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { RectTransform::Of(GetNode()); }

RectTransform& Graphic::Rect() const { return RectTransform::Of(GetNode()); }

bool Graphic::HitTest(Vec2 screenPoint) const { return Rect().ContainsScreenPoint(screenPoint); }

void Graphic::ToScreen(UiMesh& mesh) const {
  Affine2 m = Rect().LocalToScreen();
  for (UiVertex& v : mesh.vertices) v.position = m.Apply(v.position);
}

Vec2 Graphic::PixelsPerUnit() const {
  // Measures how long a unit step along each local axis becomes, so rotation does not alter the
  // result.
  Affine2 m = Rect().LocalToScreen();
  return {Vec2{m.a, m.b}.Length(), Vec2{m.c, m.d}.Length()};
}

}  // namespace engine
