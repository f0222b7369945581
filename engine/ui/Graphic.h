#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class RectTransform;
class UiPainter;

/// Something a canvas draws inside its node's RectTransform (added when missing). Graphics draw
/// in hierarchy order, a node before its children; raycast targets take pointer events even when
/// transparent, so a clear full-screen image blocks everything under it.
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }
  /// A multiplier set by controls (a pressed or disabled button); 1 otherwise.
  void SetStateTint(Color tint) { stateTint_ = tint; }
  Color DrawColor() const { return color_ * stateTint_; }

  RectTransform& Rect() const;
  /// Does a pointer at this screen pixel hit the graphic? (Its rectangle; clipping is the caller's.)
  virtual bool HitTest(Vec2 screenPoint) const;
  /// Draws through the painter; the painter's clip is already set.
  virtual void Paint(UiPainter& painter) const = 0;

 protected:
  void Awake() override;
  /// Maps a mesh in local rect units onto the screen.
  void ToScreen(UiMesh& mesh) const;
  /// Screen pixels covered by one local unit along x and y (for baking and font sizes).
  Vec2 PixelsPerUnit() const;

 private:
  Color color_ = Color::White();
  Color stateTint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine
