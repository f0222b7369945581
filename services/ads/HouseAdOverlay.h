#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace grainfall {

class SDKManager;
class ScalingButton;

/// The desktop's ads: in-game house advertisements for the game's own modes and skins, drawn on
/// a canvas of their own above the game. A rewarded video is a card with a visible countdown of
/// real seconds: watched to the end it answers success, closed early failure. Native ads, the
/// interstitial and the banner are house panels that the player closes (or that close themselves).
class HouseAdOverlay : public engine::Component {
 public:
  static constexpr float kVideoSeconds = 5;
  static constexpr float kNativeSeconds = 8;
  static constexpr int kSortingOrder = 29000;

  /// Builds the overlay under `holder` (the bridge's persistent node).
  static HouseAdOverlay* Create(engine::Node& holder, engine::Ref<SDKManager> answerTo);

  /// Starts a video; one already playing keeps playing (it answers once for both requests).
  void StartVideo();
  /// Closes the video before its end: the answer is a failure.
  void CloseVideo();
  void ShowNative(int slot);
  void ShowInter();
  void CloseInter();
  /// The back key over an ad: closes the video (early: no reward) or the interstitial on top;
  /// false when neither shows.
  bool CloseOnBackKey();
  void ShowBanner(bool show);

  bool IsVideoVisible() const;
  /// Is a finger holding the video's close button down?
  bool IsCloseHeld() const;
  bool IsInterVisible() const;
  bool IsNativeVisible() const;
  bool IsBannerVisible() const;
  float VideoSecondsLeft() const { return videoLeft; }

 protected:
  void Update() override;

 private:
  void Build();
  engine::Node* Card(const std::string& name, bool fullScreen);
  void FillAd(engine::Node& card, int ad);
  void Answer(bool success);
  void ShowCountdown();

  engine::Ref<SDKManager> sdk;
  engine::Ref<engine::Node> video, inter, native, banner;
  engine::Ref<engine::Text> countdown;
  engine::Ref<ScalingButton> closeVideo;
  float videoLeft = 0;
  float nativeLeft = 0;
  /// The scene load the native ad was shown in.
  uint64_t nativeScene = 0;
};

}  // namespace grainfall
