/*
 * Mirrors the Football controller onto UI nodes. LateUpdate polls its state, score and gauge
 * position each frame and stores none of them, so the controller need not announce changes; the
 * best score line is the exception and is pushed in through Fail. WriteSnapshot reports what the
 * nodes show rather than what the controller holds.
 */
#include "modes/FootballHud.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/Football.h"
#include "play/ui/UiKit.h"

namespace grainfall {

namespace {

void SetText(const engine::Ref<engine::Node>& node, const std::string& value) {
  if (engine::Node* n = node.Get())
    if (auto* text = n->GetComponent<engine::Text>()) text->SetText(value);
}

std::string TextOf(const engine::Ref<engine::Node>& node) {
  if (const engine::Node* n = node.Get())
    if (const auto* text = n->GetComponent<engine::Text>()) return text->text();
  return "";
}

// A node that is active itself but sits under a hidden parent counts as not shown, and so does a
// missing one.
bool IsShown(const engine::Ref<engine::Node>& node) {
  const engine::Node* n = node.Get();
  return n != nullptr && n->IsActiveInHierarchy();
}

}  // namespace

FootballHud::FootballHud(const Parts& p)
    : balanceHolder(p.balanceHolder), balanceBall(p.balanceBall), score(p.score), bestScore(p.bestScore),
      kickHint(p.kickHint) {}

void FootballHud::Fail(const Phrase& recordText) {
  if (engine::Node* n = bestScore.Get()) UiKit::SetText(*n, recordText);
}

void FootballHud::LateUpdate() {
  Football* football = Football::Instance();
  if (football == nullptr) return;
  const bool balancing = football->GetState() == Football::FS_Balance;
  if (engine::Node* n = balanceHolder.Get()) n->SetActive(balancing);
  if (engine::Node* n = score.Get()) n->SetActive(!balancing);
  if (engine::Node* n = balanceBall.Get()) {
    engine::RectTransform& rect = engine::RectTransform::Of(*n);
    // Position 0 is the middle of the gauge; 0.5 puts the marker at 0.5 * 250 = 125. The height
    // stays as the scene laid it out.
    rect.SetAnchoredPosition({football->GetBalancePosition() * kGaugeHalfWidth, rect.anchoredPosition().y});
  }
  SetText(score, std::to_string(football->GetScore()));
  // The tasks survived decide, not the score: the hint comes back at each wait for a kick until
  // one task is survived.
  if (engine::Node* n = kickHint.Get())
    n->SetActive(football->GetState() == Football::FS_WaitingForKick && football->GetTasksSurvived() == 0);
}

void FootballHud::WriteSnapshot(nlohmann::json& root) const {
  float marker = 0;
  if (const engine::Node* n = balanceBall.Get())
    if (const auto* rect = n->GetComponent<engine::RectTransform>()) marker = rect->anchoredPosition().x;
  root["footballHud"] = {{"balanceVisible", IsShown(balanceHolder)},
                         {"scoreVisible", IsShown(score)},
                         {"score", TextOf(score)},
                         {"bestScore", TextOf(bestScore)},
                         {"bestScoreVisible", IsShown(bestScore) && !TextOf(bestScore).empty()},
                         {"balanceBallX", marker},
                         {"kickHintVisible", IsShown(kickHint)}};
}

}  // namespace grainfall
