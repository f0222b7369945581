#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace grainfall {

/// The feeding mode's score and combo display, on the full-field tap area that fires the cannon:
/// a touch anywhere on the field shoots at once.
class FeedingHud : public engine::Component, public engine::PointerHandler {
 public:
  /// The texts, each with an animator playing the states of FeedingHudAnimators.
  FeedingHud(engine::Node* scoreText, engine::Node* combo);

  void Shoot();
  /// Shows a new combo with its pop ("Base Layer.Combo0" to "Base Layer.Combo8").
  void Combo(int level);

  void OnPointerDown(const engine::PointerEvent& event) override;
  void WriteSnapshot(nlohmann::json& root) const override;

 protected:
  void Update() override;

 private:
  engine::Ref<engine::Node> scoreText, combo;
  int currentComboLevel = 0;
  int currentScore = 0;
};

}  // namespace grainfall
