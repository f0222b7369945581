#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "core/RewardedVideoRequest.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "screens/DragScroller.h"
#include "screens/ShownScreen.h"

namespace engine {
class Node;
}

namespace grainfall {

class LevelIcon;

/// The level select: 260 level icons in 13 blocks of 20 on a map scrolled by the finger (or the
/// mouse wheel) with inertia; each block's header sticks to the top of the screen while its block
/// scrolls past, growing as it arrives. Unlocked levels start at a tap; the first locked one is
/// offered for a rewarded video.
class LevelScreen : public ShownScreen {
 public:
  static constexpr int kBlocks = 13;
  static constexpr float kBlockHeight = 1400;
  static constexpr float kHeaderHeight = 200;

  struct Settings {
    float minScroll = -960;
    /// The last block's header reaches the top (a window too short for the block scrolls on
    /// until its last level shows).
    float maxScroll = (kBlocks - 1) * kBlockHeight - 960;
    engine::Color colorTopLocked = engine::Color::Hex(0x8a8f9c);
  };
  struct Parts {
    engine::Node* levelHolder = nullptr;
    std::vector<engine::Node*> iconHolders;  ///< one place per level, in level order
    std::vector<engine::Node*> tops;         ///< the 13 block headers
    engine::Template originalLevelIcon;      ///< builds a node with a LevelIcon
  };
  LevelScreen(const Parts& parts, const Settings& settings);

  void OnLevelClicked(int n);
  void OnPointerDown();
  void OnPointerUp();
  void CloseLevels();
  void VideoCallback(bool success);

  float Scroll() const { return scroller.Position(); }
  void WriteSnapshot(nlohmann::json& root) const override;
  std::string_view SnapshotSection() const override { return "levelScreen"; }

 protected:
  void OnShown() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void BuildIcons();
  void Click();
  /// Is the pointer on this screen (and not on a dialog or an ad above it)?
  bool PointerOnScreen() const;
  engine::Vec2 PointerInCanvasUnits() const;
  float CanvasScale() const;
  void PlaceHeaders(float y);
  void HideIconsUnderTheStuckHeader();
  float MaxScroll() const;

  engine::Ref<engine::Node> levelHolder;
  std::vector<engine::Ref<engine::Node>> iconHolders;
  std::vector<engine::Ref<engine::Node>> tops;
  engine::Template originalLevelIcon;
  std::vector<engine::Ref<LevelIcon>> icons;
  Settings settings;
  DragScroller scroller;
  int currentLevelSelected = -1;
  RewardedVideoRequest unlockVideo;
  engine::Vec3 startTopPosition{};
  std::vector<engine::Vec3> startLocalPositions;
  int blocksAmount = 0;
  bool built = false;
};

}  // namespace grainfall
