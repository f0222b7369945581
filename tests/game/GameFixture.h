#pragma once
#include "screens/MainSceneScreens.h"
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/MainManager.h"
#include "core/Strings.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "fruits/Corn.h"
#include "play/flow/GameScenes.h"
#include "play/flow/Gameplay.h"
#include "play/camera/CameraBehavior.h"
#include "play/bird/Hen.h"
#include "play/hud/Hud.h"
#include "play/level/LevelEntry.h"
#include "services/photo/PhotoLab.h"

namespace grainfall::test {

/// A headless main scene for one test: fresh engine, in-memory preferences, a fixed clock second.
class GameFixture : public ::testing::Test {
  std::filesystem::path photoFolderBefore_;

 public:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
    engine::Input::Reset();
    engine::Prefs::OpenInMemory();
    engine::Clock::FixSecond(7);
    Strings::Switch(Language::Chinese);  // a test that switched language leaves no trace
    MainManager::GetCurrentRestartType();  // no target left over from another test
    photoFolderBefore_ = PhotoLab::DataFolder();
  }
  void TearDown() override {
    engine::Engine::Get().Reset();
    engine::Input::Reset();
    engine::Clock::FixSecond(std::nullopt);
    engine::Prefs::Close();
    // A test that saves its photos into a temporary folder removes that folder when it ends.
    PhotoLab::SetDataFolder(photoFolderBefore_);
  }

  /// 260 copies of one corn level.
  static std::vector<LevelEntry> CornLevels(const LevelSettings& s, const CornSettings& c = {}) {
    std::vector<LevelEntry> levels;
    for (int i = 0; i < Gameplay::levelsCount; ++i)
      levels.push_back(LevelEntry{Corn::MakeTemplate(s, c), "Corn", Level::Corn, s.hasFog, {0, 0.5f, 0}});
    return levels;
  }
  /// A ring of one good seed that always lies under the beak: any strike wins.
  static LevelSettings OneSeed() {
    LevelSettings s;
    s.seedsAmount = 1;
    s.radius = 1.5f;
    s.speed = 30;
    s.henSpeed = -70;
    s.tutorialType = TT_GoodAndBad;  // no worms
    return s;
  }
  static LevelSettings Ring(int seeds, int bad, int bombs = 0) {
    LevelSettings s;
    s.seedsAmount = seeds;
    s.badSeedsAmount = bad;
    s.bombsAmount = bombs;
    s.radius = 1.6f;
    s.speed = 40;
    s.henSpeed = -80;
    return s;
  }

  void LoadMainScene(std::vector<LevelEntry> levels) {
    MainSceneScreens::Install();
    RegisterGameScenes(std::move(levels));
    ASSERT_TRUE(engine::Engine::Get().LoadSceneNow("Scene1"));
  }
  /// Loads the main scene straight into `level` and runs until the bird has landed.
  void PlayLevel(std::vector<LevelEntry> levels, int level, double frame = kFrame) {
    MainSceneScreens::Install();
    RegisterGameScenes(std::move(levels));
    Gameplay::StartStraightIntoLevel(level);
    ASSERT_TRUE(engine::Engine::Get().LoadSceneNow("Scene1"));
    // A tutorial card waits for a tap; tap it away once it shows.
    for (int i = 0; i < 60 * 30 && Controller()["isPaused"].get<bool>(); ++i) {
      if (Section("hud")["tutorialVisible"].get<bool>() && i % 40 == 39) Tap({540, 600});
      Frames(1, frame);
    }
    ASSERT_FALSE(Controller()["isPaused"].get<bool>()) << "the level never went live";
  }

  void Frames(int n, double frame = kFrame) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().RunFrame(frame);
  }
  void Seconds(double seconds, double frame = kFrame) { Frames(static_cast<int>(seconds / frame + 0.5), frame); }
  static void Tap(engine::Vec2 at) {
    engine::Input::QueuePointerDown(at);
    engine::Input::QueuePointerUp(at);
  }
  /// Queues a Space press and runs the frame that reads it.
  void Strike(double frame = kFrame) {
    engine::Input::QueueKeyDown(engine::Key::Space);
    engine::Input::QueueKeyUp(engine::Key::Space);
    Frames(1, frame);
  }
  /// Runs frames until the seed a strike would choose matches, then strikes. False on time-out.
  bool StrikeWhen(const std::function<bool(const nlohmann::json& nearest)>& wanted, double timeout = 20) {
    for (int i = 0; i < static_cast<int>(timeout * 60); ++i) {
      const nlohmann::json nearest = Controller()["nearest"];
      if (!nearest.is_null() && wanted(nearest)) {
        Strike();
        return true;
      }
      Frames(1);
    }
    return false;
  }
  static std::function<bool(const nlohmann::json&)> Is(const char* type, const char* state = "Default") {
    return [type, state](const nlohmann::json& n) { return n["type"] == type && n["state"] == state; };
  }

  /// Presses the shown button bound to `handler` ("Hud.Pause").
  static void Press(const std::string& handler) {
    std::string error;
    engine::Button* button = engine::Button::FindActive(handler, &error);
    ASSERT_NE(button, nullptr) << error;
    button->Press();
  }

  /// The whole state as JSON, every named node included: dear to build, so not for polling each frame.
  nlohmann::json Snapshot() const { return engine::Engine::Get().BuildSnapshot(); }
  /// One top-level section as the whole snapshot reads it, built alone (cheap enough for every frame).
  static nlohmann::json Section(const std::string& name) {
    return engine::Engine::Get().BuildSnapshotSection(name)[name];
  }
  nlohmann::json Controller() const { return Section("controller"); }
  nlohmann::json LevelState() const { return Section("level"); }
  static Gameplay& Controller_() { return *Gameplay::Instance(); }
};

}  // namespace grainfall::test
