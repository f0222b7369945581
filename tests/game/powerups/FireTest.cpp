#include "tests/game/powerups/PowerupFixture.h"

#include <algorithm>

#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace grainfall::test {
namespace {

using T = SeedType;

class FireTest : public PowerupFixture {
 public:
  void PeckFire() {
    ASSERT_TRUE(RunUntil([&] { return NearestType() == "Fire" && NearestState() == "Default"; }));
    Strike();
  }
  /// Non-bad seeds other than fire seeds that are eaten.
  static int EatenByFire() {
    int n = 0;
    for (const Seed* s : Seeds())
      if (s->GetSeedState() == SeedState::Eaten && s->GetSeedType() != T::Bad && s->GetSeedType() != T::Fire) ++n;
    return n;
  }
};

TEST_F(FireTest, EatsTheSixGoodSeedsPassingOverTheBadOnesAndTheWorm) {
  // Bad seeds beside the fire seed (as every layout has them) and one between the two groups of
  // good seeds: whichever way the bird runs it passes every bad seed while eating.
  PlayLevel(TypedLevels(Join({{T::Fire, T::Bad}, Many(T::Good, 3), {T::Bad}, Many(T::Good, 3), {T::Bad}})), 5);
  ASSERT_TRUE(RunUntil([&] { return Count(T::Bad, SeedState::Worm) == 1; }, 5));
  PeckFire();
  // The fire seed is eaten and only bad seeds are under the beak: the count stands.
  EXPECT_EQ(Controller()["fireCounter"], 6);
  EXPECT_FLOAT_EQ(Section("hud")["fireFill"].get<float>(), 1.0f);
  EXPECT_TRUE(Section("bird")["trail"].get<bool>());
  EXPECT_FLOAT_EQ(Section("music")["pitch"].get<float>(), 3.0f);

  const int coins = Coins();
  const int worms = LevelState()["wormCounter"].get<int>();
  bool passedTheWorm = false;
  while (Controller()["fireCounter"].get<int>() > 0) {
    ASSERT_EQ(Controller()["fireCounter"].get<int>(), 6 - EatenByFire());
    ASSERT_FALSE(Controller()["isPaused"].get<bool>()) << "fire never loses the level";
    ASSERT_EQ(Count(T::Bad, SeedState::Eaten), 0);
    if (NearestState() == "Worm") passedTheWorm = true;
    Frames(1);
    ASSERT_LT(GameTime(), 30) << "the fire never ran out";
  }
  EXPECT_TRUE(passedTheWorm);
  EXPECT_EQ(EatenByFire(), 6);
  EXPECT_TRUE(Controller()["trimphSecond"].get<bool>()) << "the sixth good seed emptied the fruit";
  EXPECT_EQ(Coins(), coins) << "the fire does not eat worms";
  EXPECT_EQ(LevelState()["wormCounter"], worms);
  EXPECT_FALSE(Section("bird")["trail"].get<bool>());
  EXPECT_FLOAT_EQ(Section("music")["pitch"].get<float>(), 1.0f);
  EXPECT_EQ(LevelState()["goodSeedCounter"], 0);
}

TEST_F(FireTest, AFireSeedPeckedDuringFireLeavesFive) {
  PlayLevel(TypedLevels(Join({{T::Fire}, Many(T::Good, 5), {T::Fire}, Many(T::Good, 5)})), 5);
  PeckFire();
  ASSERT_TRUE(RunUntil([&] { return Count(T::Fire, SeedState::Eaten) == 2; }, 10));
  EXPECT_EQ(Controller()["fireCounter"], 5);
  EXPECT_EQ(EatenByFire(), 5);
  EXPECT_TRUE(Section("bird")["trail"].get<bool>());
}

TEST_F(FireTest, TrailTakesAPictureEvery50MillisecondsOfRealTimeEvenInAFreeze) {
  PlayLevel(TypedLevels(Join({{T::Fire}, Many(T::Good, 11)})), 5);
  PeckFire();
  Controller_().StartFreeze();
  int changes = 0;
  int last = Section("bird")["trailCounter"].get<int>();
  for (int i = 0; i < 30; ++i) {  // half a second of real time, a quarter of game time
    Frames(1);
    const int now = Section("bird")["trailCounter"].get<int>();
    if (now != last) {
      EXPECT_EQ(now, (last + 1) % Hen::kTrailSlots);
      ++changes;
    }
    last = now;
  }
  EXPECT_NEAR(changes, 10, 1);
}

TEST_F(FireTest, TapsDoNotStrikeWhileFireRuns) {
  PlayLevel(TypedLevels(Join({{T::Fire}, {T::Bad}, Many(T::Good, 4), {T::Bad}, Many(T::Good, 5)})), 5);
  PeckFire();
  // A bad seed under the beak with a tap: the fire passes it and the tap is not a strike.
  ASSERT_TRUE(RunUntil([&] { return NearestType() == "Bad" && Controller()["fireCounter"].get<int>() > 0; }, 5));
  Strike();
  EXPECT_FALSE(Controller()["isPaused"].get<bool>());
  EXPECT_EQ(Count(T::Bad, SeedState::Eaten), 0);
}

TEST_F(FireTest, TheTrailLeavesAfterImagesOfTheBirdWhereItPassed) {
  // Particles live in the render step.
  engine::Engine::Get().AddSystem(
      std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderDevice>(1080, 1920)));
  PlayLevel(TypedLevels(Join({{T::Fire}, Many(T::Good, 11)})), 5);
  const auto emitters = [] {
    std::vector<engine::ParticleSystem*> found;
    for (int slot = 0; slot < Hen::kTrailSlots; ++slot) {
      engine::Node* node = engine::Engine::Get().GetScene().FindIncludingInactive("trail" + std::to_string(slot));
      found.push_back(node != nullptr ? node->GetComponent<engine::ParticleSystem>() : nullptr);
    }
    return found;
  }();
  for (engine::ParticleSystem* e : emitters) {
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->IsPlaying()) << "no trail before the fire";
  }
  PeckFire();
  Seconds(0.25);
  std::vector<engine::Vec2> places;
  for (engine::ParticleSystem* e : emitters) {
    ASSERT_EQ(e->Particles().size(), 1u) << "each slot shows one after-image";
    EXPECT_NE(e->settings.picture, nullptr) << "drawn from the slot's own picture";
    places.push_back(e->Particles().front().position);
  }
  std::sort(places.begin(), places.end(), [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x; });
  EXPECT_GT(engine::Vec2::Distance(places.front(), places.back()), 0.1f) << "left along the bird's way";
  engine::Node* camera = engine::Engine::Get().GetScene().FindIncludingInactive("trailCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_FALSE(camera->IsActiveSelf()) << "the trail camera draws one frame per picture";
}

}  // namespace
}  // namespace grainfall::test

namespace grainfall::test {
namespace {

/// The trail's pictures drawn on a hidden SDL device (the offscreen driver under ctest).
class FireTrailPictureTest : public FireTest {
 public:
  /// The most opaque pixel on the picture's outermost rows and columns (0..255).
  static int MostOpaqueOnTheBorder(const engine::Image& picture) {
    int most = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        if (x != 0 && y != 0 && x != picture.width - 1 && y != picture.height - 1) continue;
        most = std::max(most, static_cast<int>(picture.ColorAt(x, y).a * 255 + 0.5f));
      }
    return most;
  }
};

TEST_F(FireTrailPictureTest, EveryPictureHoldsTheWholeBirdWhereverItRunsOnTheFruit) {
  auto device = engine::testkit::OpenTestDevice(180, 320);  // small: only the pictures matter
  ASSERT_NE(device, nullptr);
  engine::SdlRenderDevice* screen = device.get();
  engine::Engine::Get().AddSystem(std::make_unique<engine::RenderSystem>(std::move(device)));
  PlayLevel(TypedLevels(Join({{T::Fire}, Many(T::Good, 11)})), 5);
  PeckFire();
  engine::Node* hen = engine::Engine::Get().GetScene().Find("Hen");
  ASSERT_NE(hen, nullptr);
  float fromLean = 360, toLean = -360;
  // A picture every 0.05 s and a quarter of a second per look: the bird leans every way meanwhile.
  for (int look = 0; look < 8 && Controller()["fireCounter"].get<int>() > 0; ++look) {
    Seconds(0.25);
    const float lean = std::remainder(hen->GetRotation(), 360.0f);
    fromLean = std::min(fromLean, lean);
    toLean = std::max(toLean, lean);
    for (int slot = 0; slot < Hen::kTrailSlots; ++slot) {
      engine::Node* emitter = engine::Engine::Get().GetScene().FindIncludingInactive("trail" + std::to_string(slot));
      ASSERT_NE(emitter, nullptr);
      const engine::RenderTexturePtr& picture = emitter->GetComponent<engine::ParticleSystem>()->settings.picture;
      if (!picture || !picture->Existing()) continue;
      screen->SetTarget(picture->Existing());
      const engine::Image taken = screen->ReadPixels(engine::PixelFormat::Rgba);
      screen->SetTarget(nullptr);
      EXPECT_EQ(MostOpaqueOnTheBorder(taken), 0) << "slot " << slot << " with the bird leaning " << lean
                                                 << " degrees: the bird is cut by the picture's edge";
    }
  }
  EXPECT_GT(toLean - fromLean, 90) << "the bird went a good way round the fruit";
}

}  // namespace
}  // namespace grainfall::test
