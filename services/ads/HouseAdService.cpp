/*
 * Forwards ad requests to one overlay, built under the bridge's node when first needed and kept
 * for later requests; with no bridge to build under, ShowVideo reports false and the other
 * requests do nothing.
 */
#include "services/ads/HouseAdService.h"

#include "engine/core/Node.h"
#include "services/SDKManager.h"
#include "services/ads/HouseAdOverlay.h"

namespace grainfall {

HouseAdOverlay* HouseAdService::Overlay() {
  if (HouseAdOverlay* existing = overlay.Get()) return existing;
  SDKManager* sdk = bridge.Get();
  if (sdk == nullptr) return nullptr;
  overlay = HouseAdOverlay::Create(sdk->GetNode(), bridge);
  return overlay.Get();
}

bool HouseAdService::ShowVideo() {
  HouseAdOverlay* o = Overlay();
  if (o == nullptr) return false;
  o->StartVideo();
  return true;
}

void HouseAdService::ShowNative(int slot) {
  if (HouseAdOverlay* o = Overlay()) o->ShowNative(slot);
}

void HouseAdService::ShowInter() {
  if (HouseAdOverlay* o = Overlay()) o->ShowInter();
}

void HouseAdService::ShowBanner(bool show) {
  // Hiding a banner that was never made needs no overlay.
  if (!show && !overlay) return;
  if (HouseAdOverlay* o = Overlay()) o->ShowBanner(show);
}

// Only the video and the interstitial count here: a banner or native ad on screen still gives
// false.
bool HouseAdService::IsOverlayVisible() const {
  const HouseAdOverlay* o = overlay.Get();
  return o != nullptr && (o->IsVideoVisible() || o->IsInterVisible());
}

}  // namespace grainfall
