#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace grainfall {

/// A creature circling a fruit: a good one pays 3 coins when pecked, a bad one loses the level.
class Insect : public engine::Component {
 public:
  Insect(bool good, engine::Node* body, engine::Node* arrow) : isGood(good), bodyAnimation(body), tutorArrow(arrow) {}

  /// Distance from `point` over the insect's radius in the world; infinity once eaten.
  float HowIsPointIn(engine::Vec3 point) const;
  /// Only the first time: eaten, hidden, its burst and sound.
  void WasEaten();
  bool IsGood() const { return isGood; }
  bool IsEaten() const { return eaten; }
  bool IsArrowShown() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool isGood = true;
  engine::Ref<engine::Node> bodyAnimation;
  engine::Ref<engine::Node> tutorArrow;
  bool eaten = false;
};

}  // namespace grainfall
