#pragma once
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/UiEventSystem.h"
#include "modes/Chick.h"
#include "modes/Feeding.h"
#include "modes/FeedingAutoplay.h"
#include "modes/FeedingScene.h"
#include "tests/game/bonus/BonusFixture.h"

namespace grainfall::test {

/// The feeding scene on scene data of the test's own: chicks on fixed places (each zone exactly
/// twice as long as the platforms drawn into it), a cannon speed per stage, the physics and the
/// interface running, the online manager on a test clock.
class FeedingFixture : public BonusFixture {
 protected:
  /// Fixed chick places: on the right edge (bearing 0), the top (90), high on the left edge (135)
  /// and the bottom (-90).
  static constexpr float kSize = 0.6f;
  static constexpr float kSide = 2.45f, kTop = 3.55f, kBottom = 4.15f;

  void SetUp() override {
    BonusFixture::SetUp();
    OnlineServices::SetTestTime(kNow);
  }

  /// Four one-place segments, a zone on each, and stages of the given speeds and chick counts.
  static FeedingStages Stages(const std::vector<std::pair<float, int>>& speedsAndChicks, float bulletVelocity = 9) {
    FeedingStages s;
    const float h = kSize;  // half of each segment: the place is exactly at its middle
    s.segments = {{{kSide, -h}, {kSide, h}},
                  {{h, kTop}, {-h, kTop}},
                  {{-kSide, kSide + h}, {-kSide, kSide - h}},
                  {{-h, -kBottom}, {h, -kBottom}}};
    for (int i = 0; i < 4; ++i) s.zones.push_back({i, 1, 0});
    for (auto [speed, chicks] : speedsAndChicks) s.levels.push_back({speed, std::vector<float>(static_cast<size_t>(chicks), kSize)});
    s.bulletVelocity = bulletVelocity;
    return s;
  }

  /// Loads the feeding scene the way the mode menu does and waits until the flock has arrived.
  void OpenFeeding(FeedingStages stages, bool waitForFlock = true) {
    engine::Random::InitState(1234);
    MainSceneScreens::Install();
    RegisterGameScenes(CornLevels(OneSeed()));
    engine::PhysicsSystem::Install();
    engine::UiEventSystem::Install();
    OnlineManager::GetInstance();  // signed in before play, as at the game's start
    FeedingScene::Register(std::move(stages));
    MainManager::Restart(RT_Feeding);
    Frames(1);
    ASSERT_EQ(Section("scene"), "Feeding");
    if (waitForFlock) {
      ASSERT_TRUE(RunUntil([this] { return !Mode()["isPaused"].get<bool>(); }, 3));
    }
  }

  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  static Feeding& Controller() { return *Feeding::Instance(); }
  nlohmann::json Mode() const { return Section("feeding"); }
  nlohmann::json Chicks() const { return Section("chicks"); }
  nlohmann::json Final() const { return Section("feedingFinal"); }

  /// The chick standing at this bearing (0 right, 90 top, 135 high left, -90 bottom), or null.
  static Chick* ChickAt(float bearing) {
    for (Chick* chick : Controller().GetChicks()) {
      const engine::Vec3 p = chick->GetNode().GetPosition();
      const float d = std::remainder(std::atan2(p.y, p.x) * engine::kRad2Deg - bearing, 360.0f);
      if (std::abs(d) < 5) return chick;
    }
    return nullptr;
  }
  /// The hungry chick the turning cannon reaches next.
  static Chick* NextInTurn() {
    const Feeding& f = Controller();
    const float aim = std::atan2(f.AimDirection().y, f.AimDirection().x) * engine::kRad2Deg;
    const float turn = f.GetCanonVelocity() >= 0 ? 1 : -1;
    Chick* next = nullptr;
    float nearest = 1e9f;
    for (Chick* chick : f.GetChicks()) {
      if (!chick->IsActive()) continue;
      const engine::Vec2 c = chick->HitCenter();
      const float ahead = std::fmod(turn * (std::atan2(c.y, c.x) * engine::kRad2Deg - aim) + 720, 360.0f);
      if (ahead < nearest) {
        nearest = ahead;
        next = chick;
      }
    }
    return next;
  }
  /// Waits until a shot fired now would feed `chick`, then fires with Space. False on time-out.
  bool FireAt(const Chick* chick, double seconds = 10) {
    const bool aimed = RunUntil([&] {
      const Feeding& f = Controller();
      return !f.IsPaused() && f.ChickInLine(f.MuzzlePosition(), f.AimDirection(), 0.5f, 0) == chick;
    }, seconds);
    if (aimed) Strike();
    return aimed;
  }
  /// Waits until the cannon points at no chick at all, then fires.
  bool FireAtNothing(double seconds = 10) {
    const bool aimed = RunUntil([&] {
      const Feeding& f = Controller();
      if (f.IsPaused()) return false;
      for (const Chick* chick : f.GetChicks()) {
        const engine::Vec2 to = (chick->HitCenter() - f.MuzzlePosition()).Normalized();
        if (engine::Vec2::Dot(to, f.AimDirection()) > std::cos(35 * engine::kDeg2Rad)) return false;
      }
      return true;
    }, seconds);
    if (aimed) Strike();
    return aimed;
  }
  /// Fires at the chick and runs until it has eaten.
  void Feed(const Chick* chick) {
    ASSERT_NE(chick, nullptr);
    ASSERT_TRUE(FireAt(chick));
    ASSERT_TRUE(RunUntil([chick] { return !chick->IsActive(); }, 2)) << "the shot never reached the chick";
  }
  /// Whether the shot waiting in the cannon is a worm.
  bool LoadedIsWorm() const {
    const nlohmann::json mode = Mode();  // kept: a loop over a temporary's member would dangle
    for (const auto& shot : mode["bullets"])
      if (shot["loaded"].get<bool>()) return shot["isWorm"].get<bool>();
    return false;
  }
};

}  // namespace grainfall::test
