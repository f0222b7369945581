#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/RenderTexture.h"

namespace engine {

/// An orthographic view of the world centred on its node (rotation follows the node, scale does
/// not). Draws into the screen or into a RenderTexture; the render system draws cameras with
/// targets first, then screen cameras, each group by ascending depth.
class Camera : public Component {
 public:
  enum class Clear { SolidColor, Nothing };

  /// Half the view height in world units.
  float orthographicSize = 5.0f;
  Color backgroundColor = Color::Hex(0x1e2a3a);
  Clear clearMode = Clear::SolidColor;
  int depth = 0;
  /// Renderers whose renderLayer bit is set here are drawn.
  uint32_t cullingMask = 0xffffffffu;
  /// Null: the screen.
  RenderTexturePtr target;

  /// Screen pixels per world unit for a target of that height.
  float PixelsPerUnit(int targetHeight) const;
  /// World → target pixels (origin top-left, y down) for a target of that size.
  Affine2 WorldToPixels(int targetWidth, int targetHeight) const;
  /// A point on the screen (pixels, y up from the bottom-left, as input gives it) in the world,
  /// using the engine's Screen size.
  Vec2 ScreenToWorld(Vec2 screenPoint) const;
  Vec2 WorldToScreen(Vec2 worldPoint) const;
  /// Half extents of the view in world units for the Screen's aspect.
  Vec2 HalfExtents() const;
};

}  // namespace engine
