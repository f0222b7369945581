#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "screens/ShownScreen.h"

namespace engine {
class Node;
}

namespace grainfall {

/// The mode menu: the best feeding and football scores with their rank titles, and the ways
/// into the two modes.
class Modes : public ShownScreen {
 public:
  /// Rank titles and the score each needs, per mode; title i goes with threshold i of either list.
  struct Ranks {
    std::vector<std::string> levelNames;
    std::vector<int> feedingLevelValues;
    std::vector<int> footballLevelValues;
  };
  struct Parts {
    engine::Node* feedingScoreText = nullptr;
    engine::Node* feedingLevelText = nullptr;
    engine::Node* footballScoreText = nullptr;
    engine::Node* footballLevelText = nullptr;
  };
  Modes(const Parts& parts, Ranks ranks);

  /// Reads data/ranks.json; a missing or broken file is logged and answers no titles.
  static Ranks LoadRanks();
  /// The title of the last threshold in list order that `best` reaches; "" when none.
  static std::string RankTitle(int best, const std::vector<int>& thresholds, const std::vector<std::string>& names);

  void StartFeeding();
  void StartFootball();
  void CloseModes();

  void WriteSnapshot(nlohmann::json& root) const override;

 protected:
  void OnShown() override;
  void OnFrame() override;

 private:
  void Click();

  engine::Ref<engine::Node> feedingScoreText, feedingLevelText, footballScoreText, footballLevelText;
  Ranks ranks;
};

}  // namespace grainfall
