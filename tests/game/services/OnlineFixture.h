#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "services/OnlineManager.h"
#include "services/OnlineServices.h"

namespace grainfall::test {

/// A fresh engine with in-memory preferences and the online manager's resource; the online
/// options are reset before and after each test.
class OnlineFixture : public ::testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    engine::Engine::Get().Reset();
    engine::Prefs::OpenInMemory();
    OnlineServices::Reset();
    Resources::Clear();
    OnlineManager::RegisterResource();
  }
  void TearDown() override {
    engine::Engine::Get().Reset();  // the manager goes, and with it any request in flight
    OnlineServices::Reset();
    Resources::Clear();
    engine::Clock::SetSource(nullptr);
    engine::Prefs::Close();
  }

  static OnlineManager* Manager() { return OnlineManager::GetInstance(); }

  void Frames(int n, double frame = kFrame) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().RunFrame(frame);
  }
  /// Runs frames (and lets real time pass for worker threads) until `done`, at most 5 real s.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine::Engine::Get().RunFrame(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  /// One frame that brings the engine's real time to `seconds`.
  void RealTimeTo(double seconds) { engine::Engine::Get().RunFrame(seconds - engine::Time::realtime); }

  static nlohmann::json Online() { return engine::Engine::Get().BuildSnapshotSection("online")["online"]; }
};

}  // namespace grainfall::test
