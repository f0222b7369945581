#pragma once
#include "engine/core/Ref.h"
#include "services/ads/AdService.h"

namespace grainfall {

class HouseAdOverlay;
class SDKManager;

/// The desktop ad service: shows the house ads of HouseAdOverlay, made on first use under the
/// bridge's node, and answers videos through the bridge.
class HouseAdService final : public AdService {
 public:
  explicit HouseAdService(engine::Ref<SDKManager> bridge) : bridge(bridge) {}

  bool ShowVideo() override;
  void ShowNative(int slot) override;
  void ShowInter() override;
  void ShowBanner(bool show) override;
  bool IsOverlayVisible() const override;

 private:
  HouseAdOverlay* Overlay();

  engine::Ref<SDKManager> bridge;
  engine::Ref<HouseAdOverlay> overlay;
};

}  // namespace grainfall
