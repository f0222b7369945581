#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/LookBinding.h"

namespace grainfall {

/// The frost round the screen while a freeze runs. The freeze shows and hides its overlay node
/// (`freeze`); the frost beside it follows: it fades in when the node is shown and thaws away
/// when it is hidden, in real time, so a freeze's half speed does not slow it. (It fades in place:
/// pieces sliding in from their own edges would part where the side bands meet the others.)
/// The middle of the screen stays clear: the frost is drawn in pieces along the rim (see
/// art/FrostLooks.h), so a taller screen lengthens the side bands and leaves the corners whole.
/// Each piece is baked at exactly the pixels it covers and sized to whole pixels: a picture that
/// lands texel for pixel lets the renderer leave its empty middle out, where a scaled one is
/// drawn whole.
class FreezeOverlay : public engine::Component {
 public:
  /// Seconds the frost takes to grow in, and to thaw away.
  static constexpr float kGrowTime = 0.35f;
  static constexpr float kThawTime = 0.5f;

  /// Builds the hidden overlay node `freeze` on the canvas, with the frost that follows it, and
  /// answers the node.
  static engine::Node* Build(engine::Node* canvas);

  FreezeOverlay(engine::Node* shown, std::array<engine::Node*, 4> pieces);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  struct Piece {
    engine::Ref<engine::Node> node;
    engine::LookBinding look;
  };

  void Apply();
  /// Sizes the pieces to whole pixels of the screen they are shown on and bakes them at that size.
  void FitToScreen();

  engine::Ref<engine::Node> overlay_;
  std::array<Piece, 4> pieces_;  ///< top, bottom, left, right
  float shown_ = 0;
  float applied_ = -1;  ///< the eased amount the pieces were last set to; none yet
  engine::Vec2 fittedWindow_{0, 0};  ///< the window size in pixels the pieces were last fitted to
};

}  // namespace grainfall
