/*
 * Shows the feeding mode's score and combo and turns touches into shots. The score is pulled:
 * Update compares the controller's figure with the last one shown and rewrites the text on a
 * change. The combo is pushed in through Combo, which plays an animator state and then sets the
 * figure.
 */
#include "modes/FeedingHud.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "modes/Feeding.h"
#include "play/looks/Looks.h"

namespace grainfall {

namespace {

/// The text of a display node: on the node itself or on a child (the combo's figure on its badge).
engine::Text* TextIn(const engine::Ref<engine::Node>& node) {
  engine::Node* n = node.Get();
  return n != nullptr ? n->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void SetText(const engine::Ref<engine::Node>& node, const std::string& value) {
  if (engine::Text* text = TextIn(node)) text->SetText(value);
}

std::string TextOf(const engine::Ref<engine::Node>& node) {
  const engine::Text* text = TextIn(node);
  return text != nullptr ? text->text() : "";
}

}  // namespace

FeedingHud::FeedingHud(engine::Node* score, engine::Node* comboText) : scoreText(score), combo(comboText) {}

void FeedingHud::Update() {
  Feeding* feeding = Feeding::Instance();
  // currentScore starts at 0, so a score of 0 neither rewrites the label nor plays the pop.
  if (feeding == nullptr || feeding->GetScore() == currentScore) return;
  currentScore = feeding->GetScore();
  SetText(scoreText, std::to_string(currentScore));
  if (engine::Node* n = scoreText.Get()) Looks::PlayState(*n, "Base Layer.FeedScoreAdded");
}

void FeedingHud::Combo(int level) {
  if (level == currentComboLevel) return;
  // States exist for 0 to 8 while the figure is not capped: a combo of 12 plays Combo8 and still
  // reads 12.
  if (engine::Node* n = combo.Get()) Looks::PlayState(*n, "Base Layer.Combo" + std::to_string(std::clamp(level, 0, 8)));
  SetText(combo, std::to_string(level));
  currentComboLevel = level;
}

void FeedingHud::Shoot() {
  if (Feeding* feeding = Feeding::Instance()) feeding->Shoot();
}

void FeedingHud::OnPointerDown(const engine::PointerEvent&) { Shoot(); }

void FeedingHud::WriteSnapshot(nlohmann::json& root) const {
  root["feedingHud"] = {{"scoreText", TextOf(scoreText)},
                        {"comboText", TextOf(combo)},
                        {"currentScore", currentScore},
                        {"currentComboLevel", currentComboLevel}};
}

}  // namespace grainfall
