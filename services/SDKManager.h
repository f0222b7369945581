#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "core/RewardedVideoRequest.h"
#include "engine/core/Component.h"
#include "services/ads/AdService.h"

namespace grainfall {

/// The game's one door to advertising: rewarded videos that pay for revives, skins and levels,
/// native ads, interstitials and the banner. Lives on the persistent node "sdkManager"; the ad
/// service answers a video through VideoSuccessCallBack / VideoFailourCallBack, and exactly one
/// of the two stored actions then runs.
class SDKManager : public engine::Component {
 public:
  using Action = std::function<void()>;
  static constexpr float kNativeCooldownSeconds = 60;

  /// The single bridge, created on first use with the desktop house-ad service.
  static SDKManager* Instance();
  /// Once when the game loads: makes the bridge and hands the level HUD its video requests.
  static void InitSDk();

  /// Replaces the ad service (tests bring a double); null goes back to the house ads.
  void SetService(std::unique_ptr<AdService> service);
  AdService& Service();

  /// Shows a rewarded video; the matching action runs when the service answers. A second call
  /// before the answer replaces both actions. A service that cannot show one: the toast
  /// "暂无视频广告" and neither action runs.
  void Video(Action success, Action failour);
  /// The way screens ask for a video through their RewardedVideoRequest.
  static RewardedVideoRequest::Asker VideoAsker();
  /// A native ad in `index`, at most once per 60 seconds.
  void Native(int index);
  void Inter();
  void Banner(bool active);
  /// A short toast; the activity argument of the phone version has no desktop meaning.
  static void showAsToast(const std::string& text);

  // Messages of the ad service (the string argument is ignored).
  void VideoSuccessCallBack(const std::string& message);
  void VideoFailourCallBack(const std::string& message);
  void QuitCallBack(const std::string& message);

  /// How the game closes: by default it asks the main loop to end after this frame (tests bring
  /// their own). QuitCallBack and the quit dialog use it.
  static void SetQuitHandler(Action quit);
  static void QuitApplication();

  bool CanShowNativeAd() const { return canShowNativeAd; }
  bool IsShowBanner() const { return isShowBanner; }

  void WriteSnapshot(nlohmann::json& root) const override;

 protected:
  void LateUpdate() override;

 private:
  engine::Routine ResetNativeGate();

  static inline Action quitHandler;
  std::unique_ptr<AdService> service;
  bool isShowBanner = true;
  Action videoSuccessAction;
  Action videoFailourAction;
  bool canShowNativeAd = true;
};

}  // namespace grainfall
