/*
 * Plays generated Garnet levels, whose seeds lie in rings that the bird clears from the outside
 * in. Rings and Levels turn a few numbers per ring into a level table, PlayLevel runs it, and the
 * tests compare the seeds and the level's JSON state with values worked out by hand. Seeds are
 * addressed by one flat index that runs through the outer ring first and then inward, so ring
 * sizes 14, 10, 8 give indices 0-13, 14-23 and 24-31. Tests that build several levels in a loop
 * must reset the engine between rounds.
 */
#include <algorithm>
#include <cmath>

#include "fruits/Garnet.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

class GarnetTest : public GameFixture {
 public:
  // The ring lists given to Rings decide how many seeds there are; the tests never rely on
  // seedsAmount. The radius of 2 is the base of the scale, step and turn figures checked below.
  static LevelSettings Turning(float speed = 25, float henSpeed = -55) {
    LevelSettings s;
    s.seedsAmount = 1;
    s.radius = 2.0f;
    s.speed = speed;
    s.henSpeed = henSpeed;
    return s;
  }
  // Each list holds one number per ring, outermost first. Bombs and lasers left empty become zeros
  // for every ring, so all lists keep the same length.
  static GarnetSettings Rings(std::vector<int> rings, std::vector<int> bad, std::vector<int> bombs = {},
                              std::vector<int> lasers = {}) {
    GarnetSettings g;
    // Taken before the move below, after which the size of `rings` can no longer be relied on.
    const size_t n = rings.size();
    g.seedsOnRadiuses = std::move(rings);
    g.badSeedsOnRadiuses = std::move(bad);
    g.bombsOnRadiuses = bombs.empty() ? std::vector<int>(n, 0) : std::move(bombs);
    g.laserSeedsAmount = lasers.empty() ? std::vector<int>(n, 0) : std::move(lasers);
    g.colorSeedsAmount = std::vector<int>(n, 0);
    return g;
  }
  static std::vector<LevelEntry> Levels(const LevelSettings& s, const GarnetSettings& g) {
    std::vector<LevelEntry> levels;
    for (int i = 0; i < Gameplay::levelsCount; ++i)
      levels.push_back(LevelEntry{Garnet::MakeTemplate(s, g), "Garnet", Level::Garnet, false, {0, 0.5f, 0}});
    return levels;
  }
  // Needs a running Garnet level, since the cast is dereferenced unchecked. It is looked up on
  // every call, so it stays right when a test loads another level.
  Garnet& Fruit() { return *dynamic_cast<Garnet*>(Gameplay::Instance()->GetCurrentLevel()); }
  std::vector<Seed*>& Seeds() { return Fruit().GetAllSeeds(); }
  int CurrentRow() { return LevelState()["currentRow"].get<int>(); }
  // Gives the first match as an index into the whole seed list, not a place within the ring, and
  // -1 when the ring has none of that type.
  int IndexOf(SeedType type, int ring) {
    const SeedRows& rows = Fruit().Rows();
    for (int j = rows.First(ring); j < rows.First(ring) + rows.Size(ring); ++j)
      if (Seeds()[static_cast<size_t>(j)]->GetSeedType() == type) return j;
    return -1;
  }
  /// Strikes whenever the strike would take a good seed, until the current ring changes.
  bool EatRing(double timeout = 40) {
    const int ring = CurrentRow();
    const int good = LevelState()["goodSeedCounter"];
    for (int i = 0; i < static_cast<int>(timeout * 60) && CurrentRow() == ring; ++i) {
      const nlohmann::json nearest = Controller()["nearest"];
      // Stricter than StrikeWhen(Is("Good")): the seed must also be nearer than 0.8, and its state
      // is not looked at.
      if (!nearest.is_null() && nearest["type"] == "Good" && nearest["distance"].get<float>() < 0.8f) {
        Strike();
      } else {
        Frames(1);
      }
      // A pause means the level was lost, so this is asked before the check for success.
      if (Controller()["isPaused"].get<bool>()) return false;
      // The counter covers the whole fruit. Clearing the innermost ring leaves currentRow as it
      // is, so without this exit the last ring would run into the time-out.
      if (LevelState()["goodSeedCounter"] == 0) return true;
    }
    return CurrentRow() != ring || good == 0;
  }
};

TEST_F(GarnetTest, ClearingARingUncoversTheNextShrinksTheBodyAndQuickensTheTurn) {
  PlayLevel(Levels(Turning(), Rings({14, 10, 8}, {1, 1, 1})), 0);
  EXPECT_EQ(LevelState()["fruitType"], "Garnet");
  EXPECT_EQ(CurrentRow(), 0);
  for (size_t i = 0; i < Seeds().size(); ++i)
    EXPECT_EQ(Fruit().IsSeedAccesible(Seeds()[i]), i < 14) << "covered rings cannot be pecked: seed " << i;
  EXPECT_FLOAT_EQ(LevelState()["bodyScale"].get<float>(), 2.3f * 2.0f);
  EXPECT_FLOAT_EQ(LevelState()["turnFactor"].get<float>(), 1.0f);
  const float holderBefore = LevelState()["henHolderY"];
  ASSERT_TRUE(EatRing());
  ASSERT_EQ(CurrentRow(), 1);
  // One ring inward is a step of 1.1 × 0.35 = 0.385.
  EXPECT_NEAR(LevelState()["henHolderY"].get<float>() - holderBefore, 1.1f * 0.35f, 1e-4) << "the bird steps in";
  EXPECT_NEAR(LevelState()["bodyScale"].get<float>(), 2.3f * (2.0f - 0.35f), 1e-4);
  // Turn factor after one step: (2 + 1) / (2 - 0.385 + 1) = 3 / 2.615, about 1.147. At speed 25
  // that is roughly 0.478 degrees a frame.
  const float f = (2.0f + 1) / (2.0f - 1.1f * 0.35f + 1);
  EXPECT_NEAR(LevelState()["turnFactor"].get<float>(), f, 1e-5);
  // The ring's one bad seed is included: clearing the good ones takes it along, though it was
  // never pecked.
  for (size_t i = 0; i < 14; ++i) EXPECT_EQ(Seeds()[i]->GetSeedState(), SeedState::Eaten) << "ring 0 is gone: " << i;
  for (size_t i = 14; i < 24; ++i) EXPECT_TRUE(Fruit().IsSeedAccesible(Seeds()[i]));
  for (size_t i = 24; i < 32; ++i) EXPECT_FALSE(Fruit().IsSeedAccesible(Seeds()[i]));
  // The fruit turns by speed × f each frame now.
  engine::Node* holder = Fruit().GetSeedHolder();
  const float before = holder->localRotation();
  Frames(1);
  EXPECT_NEAR(engine::DeltaAngle(before, holder->localRotation()), 25 * f / 60, 1e-3);
  ASSERT_TRUE(EatRing());
  ASSERT_TRUE(EatRing());
  EXPECT_EQ(CurrentRow(), 2) << "clearing the innermost ring leaves the last ring current";
}

TEST_F(GarnetTest, ABombTakesTwoAheadThreeBehindAndThreeOfTheRingInside) {
  // Each round fixes another clock second and looks the bomb up afresh, so the expectations are
  // computed from wherever it lies.
  for (int second : {3, 21, 48}) {
    engine::Clock::FixSecond(second);
    PlayLevel(Levels(Turning(), Rings({16, 12}, {0, 0}, {1, 0})), 0);
    const SeedRows& rows = Fruit().Rows();
    const int bomb = IndexOf(SeedType::Bomb, 0);
    ASSERT_GE(bomb, 0);
    const int n0 = rows.Size(0), n1 = rows.Size(1);
    std::vector<int> expected;
    // The remainder of a negative number is negative in C++, hence the added n0. With the bomb at
    // 1 of 16, three behind is -2, which wraps to 14.
    for (int by : {1, 2, -1, -2, -3}) expected.push_back(((bomb + by) % n0 + n0) % n0);
    // Maps the bomb's place to the inner ring by proportion, rounded down: bomb 9 of 16 gives 12 ×
    // 9 / 16 = 6, so inner seeds 7, 6 and 5 go, flat indices 23, 22 and 21.
    const int p = n1 * bomb / n0;
    for (int by : {1, 0, -1}) expected.push_back(n0 + ((p + by) % n1 + n1) % n1);
    int goodTaken = 0;
    // Only good seeds lower the counter, so the expected drop counts just those among the eight
    // neighbours.
    for (int j : expected) goodTaken += Seeds()[static_cast<size_t>(j)]->GetSeedType() == SeedType::Good;
    const int goodBefore = LevelState()["goodSeedCounter"];
    ASSERT_TRUE(StrikeWhen([&](const nlohmann::json& nearest) { return nearest["index"] == bomb; }));
    EXPECT_FALSE(Controller()["isPaused"].get<bool>()) << "bad neighbours go without failing";
    EXPECT_EQ(LevelState()["goodSeedCounter"], goodBefore - goodTaken) << "second " << second;
    // Checks all 28 seeds both ways: the bomb and its eight targets are gone, and nothing else is.
    for (int j = 0; j < n0 + n1; ++j) {
      const bool reached = j == bomb || std::find(expected.begin(), expected.end(), j) != expected.end();
      EXPECT_EQ(Seeds()[static_cast<size_t>(j)]->GetSeedState() == SeedState::Eaten, reached)
          << "second " << second << " seed " << j << " (bomb at " << bomb << ")";
    }
    // Puts the engine back as SetUp does, reset first and sampler second, before the next round
    // loads its level.
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
  }
}

TEST_F(GarnetTest, ASingleSeedRingKeepsTheSpecialItCarries) {
  // A lone seed is its own neighbour on both sides; the special must not turn it bad.
  struct Case {
    const char* name;
    std::vector<int> rings, bombs, lasers;
    LevelSettings::GameplayChangingSeedType powerUp;
    // Flat index of the seed that has a ring to itself: 10 behind a ring of ten, 0 when the single
    // ring is the outer one.
    int lone;
    SeedType expected;
  };
  const Case cases[] = {
      {"bomb", {10, 1}, {0, 1}, {0, 0}, LevelSettings::GCST_None, 10, SeedType::Bomb},
      {"laser", {10, 1}, {0, 0}, {0, 1}, LevelSettings::GCST_None, 10, SeedType::Laser},
      {"power-up", {1, 10}, {0, 0}, {0, 0}, LevelSettings::GCST_Freeze, 0, SeedType::Freeze},
  };
  for (const Case& c : cases) {
    LevelSettings s = Turning();
    s.gameplayChangingSeedType = c.powerUp;
    PlayLevel(Levels(s, Rings(c.rings, {0, 0}, c.bombs, c.lasers)), 0);
    EXPECT_EQ(Seeds()[static_cast<size_t>(c.lone)]->GetSeedType(), c.expected) << c.name;
    EXPECT_EQ(std::count_if(Seeds().begin(), Seeds().end(), [](Seed* seed) { return seed->GetSeedType() == SeedType::Bad; }), 0)
        << c.name << ": no bad seed was asked for";
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
  }
}

TEST_F(GarnetTest, ALasersGoodTargetsCountWhenItsBeamsEnd) {
  PlayLevel(Levels(Turning(), Rings({18, 12}, {2, 1}, {0, 0}, {1, 0})), 0);
  const int laser = IndexOf(SeedType::Laser, 0);
  ASSERT_GE(laser, 0);
  const int goodBefore = LevelState()["goodSeedCounter"];
  ASSERT_TRUE(StrikeWhen([&](const nlohmann::json& nearest) { return nearest["index"] == laser; }));
  EXPECT_EQ(LevelState()["goodSeedCounter"], goodBefore) << "nothing is counted while the beams show";
  int inPlace = 0;
  // Adds up booleans: of 18 seeds the laser is left out, so 17 must still be there right after the
  // strike.
  for (int j = 0; j < 18; ++j) inPlace += j != laser && Seeds()[static_cast<size_t>(j)]->GetSeedState() != SeedState::Eaten;
  EXPECT_EQ(inPlace, 17);
  Seconds(1.1);
  int hit = 0;
  for (int j = 0; j < 18; ++j) hit += j != laser && Seeds()[static_cast<size_t>(j)]->GetSeedState() == SeedState::Eaten;
  EXPECT_GE(hit, 4) << "five seeds of the ring are hit (one of them may be the laser itself)";
  EXPECT_LE(hit, 5);
  EXPECT_LT(LevelState()["goodSeedCounter"].get<int>(), goodBefore);
  for (int j = 18; j < 30; ++j) EXPECT_NE(Seeds()[static_cast<size_t>(j)]->GetSeedState(), SeedState::Eaten) << "only the current ring";
}

TEST_F(GarnetTest, ARingABlastEmptiedBeforeTheBirdCameIsPassedAtOnce) {
  PlayLevel(Levels(Turning(), Rings({14, 8, 8}, {0, 0, 0})), 0);
  Garnet& garnet = Fruit();
  // Does by hand the two things a blast does to each seed: mark it taken out, then tell the fruit
  // that ring 1 lost a good one. Indices 14 to 21 are the eight seeds of that ring.
  for (int j = 14; j < 22; ++j) {  // every good seed of the middle ring, as a blast takes them
    Seeds()[static_cast<size_t>(j)]->MarkTakenOut();
    garnet.GoodSeedEaten(1);
  }
  EXPECT_EQ(CurrentRow(), 0) << "the current ring still has good seeds";
  const float holderBefore = LevelState()["henHolderY"];
  ASSERT_TRUE(EatRing());
  EXPECT_EQ(CurrentRow(), 2) << "the emptied ring is not left in the bird's way";
  // Two rings are passed in one go, so the bird moves two steps: 2 × 0.385 = 0.77.
  EXPECT_NEAR(LevelState()["henHolderY"].get<float>() - holderBefore, 2 * 1.1f * 0.35f, 1e-4);
}

}  // namespace
}  // namespace grainfall::test
