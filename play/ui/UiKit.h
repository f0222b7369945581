#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace grainfall {

/// Small builders for the main scene's interface on the 1080 × 1920 canvas: placed rects,
/// pictures, captions and buttons. Positions and sizes are in canvas units.
class UiKit {
 public:
  /// Where a rect hangs in its parent: anchor point (fractions of the parent) and its pivot.
  struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 position{};
    engine::Vec2 size{100, 100};
    engine::Vec2 pivot{0.5f, 0.5f};
  };

  /// A node with a RectTransform placed at one anchor point.
  static engine::Node* Rect(const std::string& name, engine::Node* parent, const Place& place);
  /// A node stretched over its whole parent.
  static engine::Node* Stretch(const std::string& name, engine::Node* parent);
  /// A picture of `look` ("" = flat colour) on the node.
  static engine::UiImage* Image(engine::Node& node, const std::string& look, engine::Color color = engine::Color::White());
  /// A caption on the node, white with the game's ink outline unless told otherwise.
  static engine::Text* Label(engine::Node& node, const std::string& text, float fontSize,
                             engine::Color color = engine::Color::White(), float outline = 6);
  /// A button drawn by `look`, running `handler` under the name `handlerName` ("Hud.Pause").
  static engine::Node* Button(const std::string& name, engine::Node* parent, const Place& place, const std::string& look,
                              const std::string& handlerName, std::function<void()> handler);

  /// The dark ink of outlines and captions on light panels.
  static constexpr engine::Color kInk = engine::Color::Hex(0x3a2448);
};

}  // namespace grainfall
