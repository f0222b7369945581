#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "core/RewardedVideoRequest.h"
#include "engine/core/Ref.h"
#include "screens/DragScroller.h"
#include "screens/ShownScreen.h"

namespace engine {
class Node;
}

namespace grainfall {

/// The skins screen: a scrolled list of the 22 birds, owned ones in colour, the others as
/// silhouettes with a price (or the videos still to watch). A tap wears an owned bird, buys an
/// affordable one or watches a video for a video bird; a button watches a video for 10 coins. A
/// newly won bird is shown on a card with rays and sparkle, closed by a page turn.
class Skins : public ShownScreen {
 public:
  struct Settings {
    float minScrollVideo = 0;
    float maxScroll = 3200;  ///< at least; a short window scrolls on until the last row shows
  };
  struct Parts {
    engine::Node* skinHolder = nullptr;
    std::vector<engine::Node*> birdHolders;   ///< each holds a RigView bird
    std::vector<engine::Node*> priceHolders;  ///< each holds a price tag with a UI text child "price"
    std::vector<engine::Node*> yellowBacks;
    engine::Node* newSkinScreen = nullptr;
    engine::Node* newSkinCard = nullptr;  ///< the object the show moves (the card's animator)
    engine::Node* newSkinSkeleton = nullptr;
    engine::Node* transition = nullptr;
    engine::Node* rays = nullptr;
  };
  Skins(const Parts& parts, const Settings& settings);

  void OnSkinClicked(int n);
  void VideoTapped();
  void OnPointerDown();
  void OnPointerUp();
  void CloseSkins();
  void VideoForVideoSkinWatched(int n);
  void VideoGiftCallback(bool success);

  bool IsShowRunning() const;
  void WriteSnapshot(nlohmann::json& root) const override;
  std::string_view SnapshotSection() const override { return "skins"; }

 protected:
  void OnShown() override;
  void OnFrame() override;

 private:
  engine::Routine NewSkinCoroutine(int n);
  void PoseBirds();
  float MaxScroll() const;
  /// Ends the new-bird show at once, as it would end: the birds posed anew, the card put away.
  void EndShow();
  void PoseBird(int i, bool worn);
  void ShowOwnership(int i);
  void SetTag(int i, int value);
  void Sound(const char* name);
  bool PointerOnScreen() const;
  engine::Vec2 PointerInCanvasUnits() const;

  engine::Ref<engine::Node> skinHolder, newSkinScreen, newSkinCard, newSkinSkeleton, transition, rays;
  std::vector<engine::Ref<engine::Node>> birdHolders, priceHolders, yellowBacks;
  Settings settings;
  DragScroller scroller;
  engine::RoutineHandle show;
  RewardedVideoRequest video;  ///< a video skin's or the coin gift's: one open at a time, paid once
};

}  // namespace grainfall
