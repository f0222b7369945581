/*
 * Fills the mode menu from the saved scores and passes the player's choice on to Gameplay.
 * LoadRanks reads the titles and thresholds that the constructor takes. Each showing reads both
 * scores from the preferences again and writes them with the titles RankTitle picks, so a changed
 * score appears the next time the menu is shown. The start and close methods play a click, then
 * call Gameplay if there is one; the back key goes through CloseModes.
 */
#include "screens/Modes.h"

#include <nlohmann/json.hpp>

#include "core/RestartType.h"
#include "engine/core/DataReader.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "play/flow/Gameplay.h"
#include "play/looks/Looks.h"
#include "play/ui/UiKit.h"

namespace grainfall {

namespace {

// Takes a plain string for the figures or a Phrase for the rank titles, and does nothing once the
// node is gone.
template <typename Text>
void SetText(const engine::Ref<engine::Node>& node, const Text& value) {
  if (engine::Node* n = node.Get()) UiKit::SetText(*n, value);
}

/// A rank's title in the language in use: the data names the rank ("Hatchling"), the string
/// tables its title ("rank.Hatchling").
Phrase RankPhrase(const std::string& rank) { return rank.empty() ? Phrase{} : Phrase::Of("rank." + rank); }

std::string TextOf(const engine::Ref<engine::Node>& node) {
  if (const engine::Node* n = node.Get())
    if (const auto* text = n->GetComponent<engine::Text>()) return text->text();
  return "";
}

}  // namespace

Modes::Modes(const Parts& p, Ranks r)
    : feedingScoreText(p.feedingScoreText), feedingLevelText(p.feedingLevelText), footballScoreText(p.footballScoreText),
      footballLevelText(p.footballLevelText), ranks(std::move(r)) {}

Modes::Ranks Modes::LoadRanks() {
  const engine::DataFile file = engine::DataFile::Load("ranks.json");
  const engine::DataReader reader = file.Reader();
  Ranks r;
  for (const engine::DataReader& name : reader.Array("levelNames")) r.levelNames.push_back(name.AsString());
  for (const engine::DataReader& v : reader.Array("feedingLevelValues")) r.feedingLevelValues.push_back(v.AsInt());
  for (const engine::DataReader& v : reader.Array("footballLevelValues")) r.footballLevelValues.push_back(v.AsInt());
  // More titles than thresholds are fine, as the extra ones are never reached. The lengths are
  // compared only after a clean read, so a broken file is not also blamed for them.
  if (reader.Ok() && (r.feedingLevelValues.size() > r.levelNames.size() || r.footballLevelValues.size() > r.levelNames.size()))
    reader.Fail("every threshold needs a title: `levelNames` must be at least as long as each list of values");
  if (!reader.Ok()) {
    reader.LogErrors();
    return {};
  }
  return r;
}

// A later match replaces an earlier one, so the thresholds must ascend for the highest rank to
// win. With thresholds 0, 50, 200 and a best of 120, titles 0 and 1 match in turn and title 1 is
// returned.
std::string Modes::RankTitle(int best, const std::vector<int>& thresholds, const std::vector<std::string>& names) {
  std::string title;
  for (size_t i = 0; i < thresholds.size() && i < names.size(); ++i)
    if (best >= thresholds[i]) title = names[i];
  return title;
}

void Modes::OnShown() {
  const int feeding = engine::Prefs::GetInt("feedingScore", 0);
  SetText(feedingScoreText, std::to_string(feeding));
  SetText(feedingLevelText, RankPhrase(RankTitle(feeding, ranks.feedingLevelValues, ranks.levelNames)));
  const int football = engine::Prefs::GetInt("footballScore", 0);
  SetText(footballScoreText, std::to_string(football));
  SetText(footballLevelText, RankPhrase(RankTitle(football, ranks.footballLevelValues, ranks.levelNames)));
}

void Modes::OnFrame() {
  if (engine::UiEventSystem::GetBackKeyDown()) CloseModes();
}

void Modes::Click() { Looks::Sound(GetNode(), "click"); }

void Modes::StartFeeding() {
  Click();
  if (Gameplay* g = Gameplay::Instance()) g->Restart(RT_Feeding);
}

void Modes::StartFootball() {
  Click();
  if (Gameplay* g = Gameplay::Instance()) g->Restart(RT_Football);
}

void Modes::CloseModes() {
  Click();
  if (Gameplay* g = Gameplay::Instance()) g->CloseModes();
}

// Reads the texts back from the nodes, so it records what the menu displays and not the stored
// scores.
void Modes::WriteSnapshot(nlohmann::json& root) const {
  root["modes"] = {{"feedingScore", TextOf(feedingScoreText)},
                   {"feedingLevel", TextOf(feedingLevelText)},
                   {"footballScore", TextOf(footballScoreText)},
                   {"footballLevel", TextOf(footballLevelText)}};
}

}  // namespace grainfall
