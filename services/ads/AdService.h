#pragma once

namespace grainfall {

/// The advertising service behind the SDK bridge. It answers a shown rewarded video later, once,
/// through SDKManager's VideoSuccessCallBack or VideoFailourCallBack.
class AdService {
 public:
  virtual ~AdService() = default;
  /// Starts a rewarded video; false when none can be shown now (then no answer comes).
  virtual bool ShowVideo() = 0;
  /// Shows a native ad in the caller's slot.
  virtual void ShowNative(int slot) = 0;
  virtual void ShowInter() = 0;
  virtual void ShowBanner(bool show) = 0;
  /// Is an ad covering the game now (a video or an interstitial)?
  virtual bool IsOverlayVisible() const = 0;
};

}  // namespace grainfall
