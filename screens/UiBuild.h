#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class UiImage;
}  // namespace engine

namespace grainfall {

/// Small builders for the menu screens' UI nodes, in canvas units of the 1080×1920 reference.
class UiBuild {
 public:
  /// A node placed by a point anchor (0..1 of the parent) with its pivot at the centre.
  static engine::Node* Node(const std::string& name, engine::Node* parent, engine::Vec2 anchor, engine::Vec2 position,
                            engine::Vec2 size);
  /// A node stretched over the whole parent.
  static engine::Node* Fill(const std::string& name, engine::Node* parent);
  static engine::UiImage* Image(engine::Node& node, const std::string& look, engine::Color color = engine::Color::White());
  static engine::Text* Label(engine::Node& node, const std::string& text, float size,
                             engine::Color color = engine::Color::White(), float outline = 0);
  /// A labelled child text filling the node.
  static engine::Text* Caption(engine::Node& node, const std::string& text, float size,
                               engine::Color color = engine::Color::White(), float outline = 0);
  /// A button with a look, bound to `handlerName` ("StartScreen.Play") running `handler`.
  static engine::Button* Button(engine::Node& node, const std::string& look, const std::string& handlerName,
                                std::function<void()> handler);
  static engine::RectTransform& Rect(engine::Node& node);
  /// Gives a RigView node the bird's rig on a child scaled so the bird (feet at its origin, about
  /// 3.7 rig units tall with its crest) stands on the bottom of the node's rect and fills its height.
  static void BirdRig(engine::Node& node, float rectHeight);
};

}  // namespace grainfall
