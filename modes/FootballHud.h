#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "core/Phrase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace grainfall {

/// The football scene's display: the score of the try, the balance gauge with its marker while
/// the ball rests on the bird's head, and the best score once the ball has dropped.
class FootballHud : public engine::Component {
 public:
  /// Horizontal canvas units the gauge's marker moves from the middle to an end of the arc.
  static constexpr float kGaugeHalfWidth = 250;

  struct Parts {
    engine::Node* balanceHolder = nullptr;  ///< the balance gauge, shown only while balancing
    engine::Node* balanceBall = nullptr;    ///< the gauge's marker (a UI rectangle)
    engine::Node* score = nullptr;          ///< UI text
    engine::Node* bestScore = nullptr;      ///< UI text
    engine::Node* kickHint = nullptr;       ///< how to kick, shown until the try's first points
  };
  explicit FootballHud(const Parts& parts);

  /// Shows the best score line once the try is over ("new record" or "best: N").
  void Fail(const Phrase& recordText);

  void WriteSnapshot(nlohmann::json& root) const override;

 protected:
  /// After the frame's rules, so the display shows this frame's state.
  void LateUpdate() override;

 private:
  engine::Ref<engine::Node> balanceHolder, balanceBall, score, bestScore, kickHint;
};

}  // namespace grainfall
