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

/// The in-game achievement list of the local profile: every achievement of the build with its
/// medal, gold once unlocked (with the day), grey while locked. It opens in place of the menu it
/// was called from and goes back to it with its back button or the back key.
class AchievementsScreen : public OverlayScreen {
 public:
  static constexpr int kRows = 11;

  struct Row {
    engine::Node* medal = nullptr;   ///< UiImage
    engine::Node* title = nullptr;   ///< UI text
    engine::Node* status = nullptr;  ///< UI text
  };
  explicit AchievementsScreen(std::vector<Row> rows, engine::Node* summary);

  /// Builds the screen into `screen` (a hidden node under the main canvas) and adds the component.
  static AchievementsScreen& Build(engine::Node& screen);
  /// Opens the screen of the loaded scene in place of the menu shown; logged when there is none.
  static void OpenInScene();

  void WriteSnapshot(nlohmann::json& root) const override;
  std::string_view SnapshotSection() const override { return "achievements"; }

 protected:
  void OnShown() override;

 private:
  struct RowRefs {
    engine::Ref<engine::Node> medal, title, status;
  };
  struct Shown {
    std::string title;
    bool unlocked = false;
  };

  std::vector<RowRefs> rows;
  engine::Ref<engine::Node> summary;
  std::vector<Shown> shown;
};

}  // namespace grainfall
