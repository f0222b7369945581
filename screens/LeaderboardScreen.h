#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "screens/OverlayScreen.h"

namespace engine {
class Node;
}

namespace grainfall {

/// The in-game feeding leaderboard of the local profile: the best scores, best first, the
/// player's own best highlighted. It opens over the screen it was called from and goes back
/// to it with its back button or the back key.
class LeaderboardScreen : public OverlayScreen {
 public:
  static constexpr int kRows = 8;

  struct Row {
    engine::Node* root = nullptr;  ///< UiImage: the row's plate
    engine::Node* rank = nullptr;  ///< UI texts below
    engine::Node* name = nullptr;
    engine::Node* score = nullptr;
    engine::Node* date = nullptr;
  };
  struct Parts {
    std::vector<Row> rows;
    engine::Node* empty = nullptr;  ///< the note shown while there is no score
    engine::Node* player = nullptr; ///< UI text: who is signed in
  };
  explicit LeaderboardScreen(const Parts& parts);

  /// Builds the screen into `screen` (a hidden node under the main canvas) and adds the component.
  static LeaderboardScreen& Build(engine::Node& screen);
  /// Opens the screen of the loaded scene in place of the menu shown; logged when there is none.
  static void OpenInScene();

  void WriteSnapshot(nlohmann::json& root) const override;
  std::string_view SnapshotSection() const override { return "leaderboard"; }

 protected:
  void OnShown() override;

 private:
  struct Shown {
    std::string name;
    long long score = 0;
    bool mine = false;
  };

  struct RowRefs {
    engine::Ref<engine::Node> root, rank, name, score, date;
  };

  std::vector<RowRefs> rows;
  engine::Ref<engine::Node> empty, player;
  std::vector<Shown> shown;
};

}  // namespace grainfall
