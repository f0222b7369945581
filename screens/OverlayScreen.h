#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "screens/ShownScreen.h"

namespace grainfall {

/// A screen that opens in place of the menu screens shown beside it and gives them back when it
/// closes, with its back button or the back key (the leaderboard and the achievement list).
class OverlayScreen : public ShownScreen {
 public:
  /// Shows this screen in place of the menu screens shown beside it, until it closes.
  void Open();
  /// The back button and the back key.
  void Close();

 protected:
  void OnFrame() override;

 private:
  std::vector<engine::Ref<engine::Node>> coveredScreens;
};

}  // namespace grainfall
