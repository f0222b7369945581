/*
 * Converts points between the world, a target's y-down pixels and the screen's y-up points.
 * WorldToPixels builds the matrix from the node's pose and PixelsPerUnit; the two screen
 * conversions use it or its inverse at the Screen's current size and flip y themselves.
 */
#include "engine/render/Camera.h"

#include "engine/core/Node.h"
#include "engine/core/Screen.h"

namespace engine {

float Camera::PixelsPerUnit(int targetHeight) const {
  // Size 5 on a target 1000 high gives 100 pixels per unit. The floor avoids dividing by zero or a
  // negative size.
  return static_cast<float>(targetHeight) / (2.0f * std::max(orthographicSize, 1e-4f));
}

Affine2 Camera::WorldToPixels(int targetWidth, int targetHeight) const {
  const float ppu = PixelsPerUnit(targetHeight);
  const Node& node = GetNode();
  Affine2 view = Affine2::Trs(node.GetPosition().xy(), node.GetRotation(), {1, 1}).Inverse();
  // Negative ppu turns y downwards, and the offset puts the camera's centre mid-target.
  Affine2 toPixels{ppu, 0, 0, -ppu, targetWidth * 0.5f, targetHeight * 0.5f};
  return toPixels * view;
}

Vec2 Camera::ScreenToWorld(Vec2 screenPoint) const {
  Vec2 topLeftPixels{screenPoint.x, static_cast<float>(Screen::height) - screenPoint.y};
  return WorldToPixels(Screen::width, Screen::height).Inverse().Apply(topLeftPixels);
}

Vec2 Camera::WorldToScreen(Vec2 worldPoint) const {
  Vec2 pixels = WorldToPixels(Screen::width, Screen::height).Apply(worldPoint);
  return {pixels.x, static_cast<float>(Screen::height) - pixels.y};
}

Vec2 Camera::HalfExtents() const {
  // A Screen of height 0 counts as square.
  float aspect = Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.0f;
  return {orthographicSize * aspect, orthographicSize};
}

}  // namespace engine
