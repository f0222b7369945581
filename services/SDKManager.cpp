/*
 * Passes the game's ad requests to one replaceable AdService and brings the outcome of a video
 * back to whoever asked. Video keeps the caller's two actions; the service later calls one of the
 * two callbacks, which empties both fields and runs its own action. Instance finds the bridge by
 * node name or builds it, so no static pointer has to be kept up to date.
 */
#include "services/SDKManager.h"

#include <nlohmann/json.hpp>

#include "core/Accord.h"
#include "core/Strings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/QuitRequest.h"
#include "engine/ui/Toast.h"
#include "play/hud/Hud.h"
#include "services/ads/HouseAdService.h"

namespace grainfall {

namespace {
constexpr const char* kNodeName = "sdkManager";
}

SDKManager* SDKManager::Instance() {
  engine::Engine& engine = engine::Engine::Get();
  // Everything runs on the main thread, so the lookup needs no lock.
  engine::Node* node = engine.KeptScene().FindIncludingInactive(kNodeName);
  if (node == nullptr) node = engine.GetScene().FindIncludingInactive(kNodeName);
  if (node != nullptr && !node->IsDestroyPending())
    if (SDKManager* existing = node->GetComponent<SDKManager>()) return existing;
  node = engine::Node::Create(kNodeName, nullptr);
  node->AddComponent<Accord>();  // the bridge and an ad it shows outlive scene switches
  return node->AddComponent<SDKManager>();
}

void SDKManager::InitSDk() {
  engine::Log::Info("初始化SDK成功");
  Instance();
  // The bridge is looked up at each request instead of being captured here, so the HUD holds no
  // pointer to a particular instance.
  Hud::SetRewardedVideoService([](std::function<void()> watched, std::function<void()> failed) {
    Instance()->Video(std::move(watched), std::move(failed));
  });
}

void SDKManager::SetService(std::unique_ptr<AdService> replacement) { service = std::move(replacement); }

AdService& SDKManager::Service() {
  // Built at the first need, so a service set before that keeps the house ads from being created
  // at all.
  if (!service) service = std::make_unique<HouseAdService>(engine::Ref<SDKManager>(this));
  return *service;
}

void SDKManager::Video(Action success, Action failour) {
  // Both actions are stored before the service is asked, so that they are in place even if it
  // answers from within ShowVideo.
  videoSuccessAction = std::move(success);
  videoFailourAction = std::move(failour);
  if (Service().ShowVideo()) return;
  // Nothing is shown, so nothing may answer: a stray later answer must not pay this caller.
  videoSuccessAction = nullptr;
  videoFailourAction = nullptr;
  showAsToast(Strings::Get("toast.noVideo"));
}

RewardedVideoRequest::Asker SDKManager::VideoAsker() {
  return [](Action watched, Action failed) { Instance()->Video(std::move(watched), std::move(failed)); };
}

void SDKManager::Native(int index) {
  if (!canShowNativeAd) return;
  // Requests made while the gate is closed are dropped, not queued; the routine reopens it after
  // the cooldown.
  canShowNativeAd = false;
  StartRoutine(ResetNativeGate());
  Service().ShowNative(index);
}

engine::Routine SDKManager::ResetNativeGate() {
  co_await engine::Seconds(kNativeCooldownSeconds);
  canShowNativeAd = true;
}

void SDKManager::Inter() { Service().ShowInter(); }

void SDKManager::Banner(bool active) {
  isShowBanner = active;
  Service().ShowBanner(active);
}

void SDKManager::showAsToast(const std::string& text) { engine::Toast::Show(text); }

void SDKManager::VideoSuccessCallBack(const std::string&) {
  // Taken out before running: the action may itself ask for the next video.
  Action action = std::move(videoSuccessAction);
  // A moved-from std::function has no specified content, so it is emptied explicitly; the bool
  // tests in WriteSnapshot rely on that.
  videoSuccessAction = nullptr;
  videoFailourAction = nullptr;
  if (action) action();
}

void SDKManager::VideoFailourCallBack(const std::string&) {
  Action action = std::move(videoFailourAction);
  videoSuccessAction = nullptr;
  videoFailourAction = nullptr;
  if (action) action();
}

void SDKManager::QuitCallBack(const std::string&) { QuitApplication(); }

void SDKManager::SetQuitHandler(Action quit) { quitHandler = std::move(quit); }

void SDKManager::QuitApplication() {
  engine::Log::Info("Quitting the game");
  if (quitHandler) {
    quitHandler();
  } else {
    engine::QuitRequest::Ask();
  }
}

// Repeats the hide request every frame while the banner is switched off, so one the service brings
// up in between does not stay. Nothing is forced while the flag is true.
void SDKManager::LateUpdate() {
  // The phone's back key opens the publisher's exit dialog; the desktop has none (the start
  // screen asks itself).
  if (!isShowBanner) Service().ShowBanner(false);
}

void SDKManager::WriteSnapshot(nlohmann::json& root) const {
  // Looks at the field directly, since Service() would create the house ads just for taking a
  // snapshot.
  const bool overlay = service != nullptr && service->IsOverlayVisible();
  root["ads"] = {{"overlayVisible", overlay},
                 {"canShowNativeAd", canShowNativeAd},
                 {"isShowBanner", isShowBanner},
                 {"videoPending", static_cast<bool>(videoSuccessAction) || static_cast<bool>(videoFailourAction)}};
}

}  // namespace grainfall
