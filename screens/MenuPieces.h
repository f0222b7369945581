#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {
class Button;
class SkeletonData;
class Text;
class UiImage;
}  // namespace engine

namespace grainfall {

/// Builders for the final and settings screens' UI nodes, in units of the 1080 × 1920 canvas
/// (positions from the parent's centre, y up).
class MenuPieces {
 public:
  /// A node of that size centred at `position` in its parent.
  static engine::Node* Place(const std::string& name, engine::Node* parent, engine::Vec2 position, engine::Vec2 size);
  /// A node stretched over its whole parent.
  static engine::Node* Fill(const std::string& name, engine::Node* parent);
  /// Makes a screen node ready for UI: stretched over the canvas it lies in, or, when no node
  /// above it is a canvas yet, a canvas of its own (the 1080 × 1920 reference).
  static void ScreenRoot(engine::Node& node);
  static engine::UiImage* Image(engine::Node& node, const std::string& look);
  /// A text in the game's style: white with an ink outline, centred.
  static engine::Text* Label(engine::Node& node, const std::string& text, float size);
  /// A pressable image bound to `handlerName`, shrinking while held (ScalingButton).
  static engine::Button* Button(engine::Node& node, const std::string& look, const std::string& handlerName,
                                std::function<void()> handler);
  /// A UI skeleton of `rig` drawn on the node, `scale` canvas units per rig unit.
  static engine::Node* Rig(const std::string& name, engine::Node* parent, engine::Vec2 position,
                           std::shared_ptr<const engine::SkeletonData> rig, float scale = 1, std::string skin = "");
  /// Registers the game's looks with the render system's cache, when there is one (windowed and
  /// screenshot runs); headless runs draw nothing and need none.
  static void RegisterLooks();
};

}  // namespace grainfall
