#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/OnlineManagerPort.h"
#include "screens/OnlinePort.h"
#include "services/OnlineManager.h"
#include "services/OnlineServices.h"
#include "tests/game/screens/ScreensFixture.h"

namespace grainfall::test {

/// The main scene with the online manager on a test server clock, its menus plugged into it.
class BonusFixture : public ScreensFixture {
 protected:
  static constexpr int64_t kNow = 1700000000;

  void SetUp() override {
    ScreensFixture::SetUp();
    OnlineServices::Reset();
    OnlineManager::RegisterResource();
    app::OnlineManagerPort::Install();
  }
  void TearDown() override {
    ScreensFixture::TearDown();
    OnlineServices::Reset();
    OnlinePort::Set(nullptr);
  }

  /// The start screen with the server answering `serverTime` (nullopt: no answer).
  void StartWithServerTime(std::optional<int64_t> serverTime) {
    OnlineServices::SetTestTime(serverTime);
    Open(RT_None);
  }
  /// Opens the daily bonus from the start screen and lets the fade end.
  void OpenBonus() {
    Press("StartScreen.OpenDailyBonus");
    Seconds(1.2);
  }
  /// Runs frames until the bonus screen reaches `phase`; false after 10 s.
  bool RunUntilPhase(const std::string& phase) {
    for (int i = 0; i < 600; ++i) {
      if (Bonus()["phase"] == phase) return true;
      Frames(1);
    }
    return Bonus()["phase"] == phase;
  }
  /// A tap in the empty sky, clear of every button, and the frame that reads it.
  void TapSky() {
    Tap({540, 1100});
    Frames(1);
  }
  void EatAll() {
    ASSERT_TRUE(RunUntilPhase("eating"));
    for (int i = 0; i < 10; ++i) {
      TapSky();
      Frames(2);
    }
  }

  nlohmann::json Bonus() const { return Section("dailyBonus"); }
  nlohmann::json Bar() const { return Section("moneyBar"); }
  static int Coins() { return MainManager::GetInstance()->GetCoins(); }
};

}  // namespace grainfall::test
