#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/RenderContext.h"

namespace engine {

/// Base of every component the render system draws. Draw order: sorting layer, then sorting
/// order, then z (a larger world z is farther and drawn first), then creation order.
class Renderer : public Component {
 public:
  int sortingLayer = 0;
  int sortingOrder = 0;
  /// Bit index (0..31) tested against a camera's culling mask.
  int renderLayer = 0;

  /// Draws through the context for the camera being rendered. Called only while active and enabled.
  virtual void Draw(RenderContext& context) = 0;

 protected:
  Renderer() = default;
};

}  // namespace engine
