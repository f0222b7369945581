#pragma once
#include "screens/MainSceneScreens.h"
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "services/SDKManager.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {

/// An ad service that shows nothing and answers when the test says so.
class ScriptedAds final : public AdService {
 public:
  struct Log {
    int videos = 0;
    std::vector<int> natives;
    bool refuseVideos = false;
  };
  explicit ScriptedAds(Log& log) : log(log) {}
  bool ShowVideo() override {
    if (log.refuseVideos) return false;
    ++log.videos;
    return true;
  }
  void ShowNative(int slot) override { log.natives.push_back(slot); }
  void ShowInter() override {}
  void ShowBanner(bool) override {}
  bool IsOverlayVisible() const override { return false; }

 private:
  Log& log;
};

/// The main scene with its menus, driven by taps, drags and named buttons.
class ScreensFixture : public GameFixture {
 protected:
  /// Loads the main scene the way a restart does, opening `target`, and lets its fade end.
  void Open(RestartType target) {
    MainSceneScreens::Install();
    RegisterGameScenes(CornLevels(OneSeed()));
    MainManager::Restart(target);
    Frames(30);
  }
  /// Replaces the ads with a scripted service.
  void ScriptAds() { SDKManager::Instance()->SetService(std::make_unique<ScriptedAds>(ads)); }
  static void AnswerVideo(bool success) {
    if (success) {
      SDKManager::Instance()->VideoSuccessCallBack("");
    } else {
      SDKManager::Instance()->VideoFailourCallBack("");
    }
  }
  void Press(const std::string& name) {
    std::string error;
    engine::Button* button = engine::Button::FindActive(name, &error);
    ASSERT_NE(button, nullptr) << error;
    button->Press();
    Frames(1);
  }
  /// A finger put down at `from`, moved by `dy` screen pixels in steps of `step` per frame, held
  /// still for a frame and lifted.
  void Drag(engine::Vec2 from, float dy, float step = 20) {
    engine::Input::QueuePointerDown(from);
    Frames(1);
    engine::Vec2 at = from;
    for (float moved = 0; std::fabs(moved) < std::fabs(dy);) {
      const float d = std::copysign(std::min(std::fabs(step), std::fabs(dy) - std::fabs(moved)), dy);
      moved += d;
      at.y += d;
      engine::Input::QueuePointerMove(at);
      Frames(1);
    }
    engine::Input::QueuePointerMove(at);
    Frames(1);
    engine::Input::QueuePointerUp(at);
    Frames(1);
  }
  /// Scrolls the list upward by `units` with as many drags as it takes.
  void ScrollBy(float units, float step = 20) {
    while (units > 0) {
      const float part = std::min(units, 1200.0f);
      Drag({540, 300}, part, step);
      units -= part;
    }
  }

  ScriptedAds::Log ads;
};

}  // namespace grainfall::test
