/*
 * Checks that a toast leaves taps alone, lasts two seconds of unscaled time and gives way to a
 * newer message, by counting frames of 1/60 s.
 */
#include <nlohmann/json.hpp>

#include "UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiEventSystem.h"

namespace engine::test {
namespace {

using ToastTest = UiTest;

TEST_F(ToastTest, ShowsForTwoSecondsOfRealTimeWithoutTakingTaps) {
  Time::timeScale = 0.5f;  // a slowed game does not keep the toast longer
  Toast::Show("Photo saved: grainfall-1.png");
  EXPECT_EQ(Engine::Get().BuildSnapshot()["toast"]["message"], "Photo saved: grainfall-1.png");
  EXPECT_EQ(UiEventSystem::RaycastTopmost({540, 300}), nullptr);

  // 114 frames are 1.9 s and 8 more make 2.03 s; at half speed the scaled time would be only about
  // 1 s.
  for (int i = 0; i < 114; ++i) Frame();
  EXPECT_NE(Toast::Current(), nullptr);
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_EQ(Toast::Current(), nullptr);
  EXPECT_TRUE(Engine::Get().BuildSnapshot()["toast"].is_null());
}

TEST_F(ToastTest, ANewMessageReplacesTheShownOneAndRestartsItsTime) {
  Toast::Show("first");
  for (int i = 0; i < 100; ++i) Frame();
  Toast::Show("second");
  // 200 frames in all are 3.3 s, past the first message's time but only 1.7 s into the second's.
  for (int i = 0; i < 100; ++i) Frame();
  ASSERT_NE(Toast::Current(), nullptr);
  EXPECT_EQ(Toast::Current()->message(), "second");
  std::vector<Toast*> toasts;
  Engine::Get().KeptScene().ForEachComponent<Toast>([&](Toast& t) { toasts.push_back(&t); });
  EXPECT_EQ(toasts.size(), 1u);
}

}  // namespace
}  // namespace engine::test
