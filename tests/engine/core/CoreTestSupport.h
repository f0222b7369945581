#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace coretest {

/// What happened, in order, across components, systems and routines of a test.
inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}
inline void Note(const std::string& event) { Events().push_back(event); }

/// Logs every lifecycle call as "NAME.Call".
class Recorder : public engine::Component {
 public:
  explicit Recorder(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

 protected:
  void Awake() override { Note(name_ + ".Awake"); }
  void OnEnable() override { Note(name_ + ".OnEnable"); }
  void Start() override { Note(name_ + ".Start"); }
  void Update() override { Note(name_ + ".Update"); }
  void LateUpdate() override { Note(name_ + ".LateUpdate"); }
  void OnDisable() override { Note(name_ + ".OnDisable"); }
  void OnDestroy() override { Note(name_ + ".OnDestroy"); }

 private:
  std::string name_;
};

/// A component that only runs routines handed to it.
class RoutineHost : public engine::Component {
 public:
  using engine::Component::StartRoutine;
};

/// Drives the real engine: scenes registered and loaded at once, frames of 1/60 s, and a full
/// reset after each test.
class CoreTest : public testing::Test {
 protected:
  void SetUp() override { Events().clear(); }
  void TearDown() override {
    engine::Engine::Get().Reset();
    Events().clear();
  }
  static void LoadScene(const std::string& name, std::function<void()> build) {
    engine::Engine::Get().Scenes().Register(name, [build](engine::Scene&) { build(); });
    ASSERT_TRUE(engine::Engine::Get().LoadSceneNow(name));
  }
  static void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine::Engine::Get().RunFrame(1.0 / 60);
  }
  /// Runs frames until the predicate holds; answers how many it took (-1 after `limit`).
  static int FramesUntil(const std::function<bool()>& done, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (done()) return i;
    }
    return -1;
  }
};

}  // namespace coretest
