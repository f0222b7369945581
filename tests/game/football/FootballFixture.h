#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "art/BirdRig.h"
#include "core/MainManager.h"
#include "core/MusicManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "modes/Football.h"
#include "modes/FootballScene.h"
#include "modes/FootballTasks.h"

namespace grainfall::test {

/// A headless football scene: fresh engine, in-memory preferences, the game's own task data
/// (or a test's), a chosen random seed so the first task is known.
class FootballFixture : public ::testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    engine::Prefs::OpenInMemory();
    ResetEngine();
  }
  void TearDown() override {
    engine::Engine::Get().Reset();
    engine::Input::Reset();
    engine::Prefs::Close();
  }

  static void ResetEngine() {
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
    engine::Input::Reset();
    MainManager::GetCurrentRestartType();
  }

  static FootballTasks GameTasks() {
    std::optional<FootballTasks> tasks = FootballTasks::LoadFromDataFolder(
        [](const std::string& name) { return art::BirdRig()->FindAnimation(name) != nullptr; });
    EXPECT_TRUE(tasks.has_value()) << "data/football.json must load";
    return tasks.value_or(FootballTasks{});
  }

  /// Loads the scene with the random generator seeded by `seed` and runs its first frame.
  void Load(uint32_t seed, std::optional<FootballTasks> tasks = std::nullopt, std::string skin = "") {
    ResetEngine();
    MusicManager::RegisterResource();
    FootballScene::Register(tasks ? *tasks : GameTasks(), [skin] { return skin; });
    engine::Random::InitState(static_cast<int32_t>(seed));
    ASSERT_TRUE(engine::Engine::Get().LoadSceneNow(FootballScene::kName));
    Frames(1);
  }
  /// Loads with the first seed from `from` whose first task leaves the scene in `state`.
  uint32_t LoadWithFirstTask(Football::FootballState state, std::optional<FootballTasks> tasks = std::nullopt,
                             int kickNumber = -1, uint32_t from = 1) {
    for (uint32_t seed = from; seed < from + 500; ++seed) {
      Load(seed, tasks);
      if (State() == state && (kickNumber < 0 || F()["currentKickNumber"] == kickNumber)) return seed;
    }
    ADD_FAILURE() << "no seed starts with state " << Football::StateName(state);
    return 0;
  }

  void Frames(int n, double frame = kFrame) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().RunFrame(frame);
  }
  void Seconds(double seconds, double frame = kFrame) { Frames(static_cast<int>(seconds / frame + 0.5), frame); }
  /// Runs frames until `done` holds; false after `timeout` seconds.
  bool RunUntil(const std::function<bool()>& done, double timeout = 10, double frame = kFrame) {
    for (int i = 0; i < static_cast<int>(timeout / frame); ++i) {
      if (done()) return true;
      Frames(1, frame);
    }
    return done();
  }

  static void TapAt(float x) {
    const engine::Vec2 at{x, 900};
    engine::Input::QueuePointerDown(at);
    engine::Input::QueuePointerUp(at);
  }
  static void PressKey(engine::Key key) {
    engine::Input::QueueKeyDown(key);
    engine::Input::QueueKeyUp(key);
  }
  /// A tap on the half of the screen of `side` (0 left, 1 right).
  static void TapSide(int side) { TapAt(side == 0 ? 270.0f : 810.0f); }

  /// Seconds until the ball comes down through the current kick point (< 0: never).
  double SecondsToKickPoint() const {
    const nlohmann::json f = F();
    const double y = f["ball"]["y"], vy = f["ballVelocity"]["y"], h = f["kickHeight"];
    const double disc = vy * vy + 2 * Football::g * (y - h);
    return disc < 0 ? -1 : (vy + std::sqrt(disc)) / Football::g;
  }
  /// Runs until the ball is `lead` seconds from the kick point (nothing when it never gets there).
  bool WaitUntilBallIsDue(double lead) {
    return RunUntil([&] { return SecondsToKickPoint() >= 0 && SecondsToKickPoint() <= lead; }, 5);
  }

  nlohmann::json Snapshot() const { return engine::Engine::Get().BuildSnapshot(); }
  /// One top-level section as the whole snapshot reads it, built alone (cheap enough for every frame).
  static nlohmann::json Section(const std::string& name) {
    return engine::Engine::Get().BuildSnapshotSection(name)[name];
  }
  nlohmann::json F() const { return Section("football"); }
  nlohmann::json Hud() const { return Section("footballHud"); }
  Football::FootballState State() const {
    return static_cast<Football::FootballState>(F()["currentState"].get<int>());
  }
};

}  // namespace grainfall::test
