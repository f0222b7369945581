/*
 * Checks the apple ring, which turns forward for a period, slows through a standstill into a turn
 * backwards, and later reverses again. Levels builds the same Apple template for every level slot
 * with a chosen period, and the tests follow the reported phase and speed multiplier frame by
 * frame or measure the nodes' rotations and positions. The last test only reads level data and
 * expects a period of zero to be refused.
 */
#include <cmath>

#include "fruits/Apple.h"
#include "fruits/DurianSeed.h"
#include "play/level/LevelCatalog.h"
#include "play/level/LevelClasses.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

class AppleTest : public GameFixture {
 public:
  static std::vector<LevelEntry> Levels(const LevelSettings& s, float period) {
    CornSettings c;
    c.seedPrefab = "AppleSeed";
    c.middle = "apple/middle";
    c.back = "apple/back";
    std::vector<LevelEntry> levels;
    for (int i = 0; i < Gameplay::levelsCount; ++i)
      levels.push_back(LevelEntry{Apple::MakeTemplate(s, c, period), "Apple", Level::Apple, false, {0, 0.5f, 0}});
    return levels;
  }
  Level& TheLevel() { return *Gameplay::Instance()->GetCurrentLevel(); }
  float Multiplier() { return LevelState()["speedMultiplicator"]; }
};

// One cycle is 3 s forward, 0.5 s turning, 3 s backward and 0.5 s turning, 7 s in all. The checks
// fall at about 2.9, 3.1, 3.8, 6.4, 6.9 and 7.5 s, each clear of a phase boundary, so a change to
// one wait shifts all the later ones.
TEST_F(AppleTest, TheRingReversesOnTimeThroughAStandstill) {
  // Frames of 1/60 s; a period of 3 s makes each reversal half a second long.
  LevelSettings s = Ring(15, 3);
  s.tutorialType = TT_GoodAndBad;  // no worms to disturb the ring
  MainSceneScreens::Install();
  RegisterGameScenes(Levels(s, 3));
  Gameplay::StartStraightIntoLevel(0);
  ASSERT_TRUE(engine::Engine::Get().LoadSceneNow("Scene1"));
  Frames(1);  // the level is made in this frame: its clock starts here
  EXPECT_EQ(LevelState()["fruitType"], "Apple");
  EXPECT_EQ(LevelState()["class"], "Apple");
  Seconds(2.9);
  EXPECT_EQ(Multiplier(), 1.0f) << "full speed forward for one period";
  EXPECT_EQ(LevelState()["phase"], "Forward");
  Seconds(0.2);
  EXPECT_LT(Multiplier(), 1.0f) << "the first reversal begins one period after the level is made";
  EXPECT_EQ(LevelState()["phase"], "TurningBack");
  // Halfway through the half-second reversal the ring stands still.
  float closest = 2;
  // Forty frames last 0.67 s and so run past the end of the reversal. A change from 1 to -1 spread
  // evenly over 30 frames moves 0.067 a frame, so some sample comes within 0.034 of zero, under
  // the 0.04 limit.
  for (int i = 0; i < 40; ++i) {
    closest = std::min(closest, std::fabs(Multiplier()));
    Frames(1);
  }
  EXPECT_LT(closest, 0.04f);
  EXPECT_EQ(Multiplier(), -1.0f) << "then full speed backwards";
  EXPECT_EQ(LevelState()["phase"], "Backward");
  Seconds(2.6);
  EXPECT_EQ(Multiplier(), -1.0f);
  Seconds(0.5);
  EXPECT_EQ(LevelState()["phase"], "TurningForward");
  Seconds(0.6);
  EXPECT_EQ(Multiplier(), 1.0f) << "one cycle lasts two periods and two reversals";
  EXPECT_EQ(LevelState()["phase"], "Forward");
}

TEST_F(AppleTest, BackwardsTheRingTurnsTheOtherWayButTheBirdsCircleDoesNot) {
  LevelSettings s = Ring(15, 3);
  s.tutorialType = TT_GoodAndBad;
  PlayLevel(Levels(s, 1), 0);
  auto turnOver = [&](int frames) {
    const float ring = TheLevel().GetSeedHolder()->GetRotation();
    // The bird's circle is turned by the node two levels above the hen, so that node is the one
    // measured.
    const float bird = Hen::Instance()->GetNode().GetParent()->GetParent()->GetRotation();
    Frames(frames);
    return std::pair{TheLevel().GetSeedHolder()->GetRotation() - ring,
                     Hen::Instance()->GetNode().GetParent()->GetParent()->GetRotation() - bird};
  };
  // The limit of 300 frames, 5 s, ends the wait if the phase never comes; the assertion after it
  // then reports that.
  for (int i = 0; i < 300 && LevelState()["phase"] != "Backward"; ++i) Frames(1);
  ASSERT_EQ(LevelState()["phase"], "Backward");
  const auto [ring, bird] = turnOver(6);
  // Six frames are a tenth of a second: at a speed of 30 the ring would turn by -3, while the bird
  // keeps the sign of henSpeed.
  EXPECT_NEAR(ring, -s.speed * 6 / 60.0f, 1e-3);
  EXPECT_NEAR(bird, s.henSpeed * 6 / 60.0f, 1e-3);
}

TEST_F(AppleTest, SlicesAreEqualAndTheirLooksRepeatEveryThreeSlices) {
  PlayLevel(Levels(Ring(18, 4), 2), 0);
  const nlohmann::json seeds = LevelState()["seeds"];
  ASSERT_EQ(seeds.size(), 18u);
  for (size_t i = 0; i < seeds.size(); ++i) {
    EXPECT_EQ(seeds[i]["shape"], "20");
    // The look follows the slice's place in the ring, so slice 4 gets "normal2". A bad slice uses
    // up its place without shifting the looks after it.
    const std::string expected = seeds[i]["type"] == "Bad" ? "bad" : "normal" + std::to_string(i % 3 + 1);
    if (seeds[i]["type"] == "Good" || seeds[i]["type"] == "Bad") {
      EXPECT_EQ(seeds[i]["skin"], expected) << i;
    }
  }
  auto& all = TheLevel().GetAllSeeds();
  // Neighbours on a circle of radius 1.6 lie one chord apart: 2 * 1.6 * sin(10 degrees), about
  // 0.556. The radius must match the one Ring sets.
  for (size_t i = 0; i + 1 < all.size(); ++i)
    EXPECT_NEAR((all[i]->GetNode().GetPosition() - all[i + 1]->GetNode().GetPosition()).Length(),
                2 * 1.6f * std::sin(engine::kPi / 18), 1e-4);
}

TEST_F(AppleTest, APeriodTooShortIsRefusedNamingTheField) {
  RegisterFruitClasses();
  nlohmann::json entry = nlohmann::json::parse(R"({"class": "Apple", "seedsAmount": 15, "badSeedsAmount": 2,
    "bombsAmount": 0, "radius": 1.4, "speed": 30, "henSpeed": -60, "insectPresent": false, "tutorialType": "TT_None",
    "hasFog": false, "gameplayChangingSeedType": "GCST_None", "laserSeedsAmount": 0, "colorSeedsAmount": 0,
    "seedPrefab": "AppleSeed", "insectPrefab": "GoodInsect", "laserPrefab": "LaserBeam",
    "laserPrefabBoom": "LaserBoom", "middle": "apple/middle", "back": "apple/back", "period": 0})");
  const nlohmann::json table = {{"levels", {entry}}};
  engine::DataReader reader(table, "trial.json");
  // A refused entry yields no levels at all, and the error gives its path in the table.
  EXPECT_TRUE(LevelCatalog::Read(reader, 1, 260).empty());
  EXPECT_NE(reader.FirstError().find("/levels/0/period"), std::string::npos) << reader.FirstError();
}

}  // namespace
}  // namespace grainfall::test
