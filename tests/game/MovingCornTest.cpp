/*
 * Plays levels whose seed ring and bird circle swing together, and compares their offsets with the
 * sine formula. Each test builds a level table from ring and swing settings, starts level 0, steps
 * time and reads node positions beside the level's own reported clock. That clock drives the swing
 * and stops during a pause, so expected values come from it and not from the time stepped. The
 * last test leaves play aside and feeds a faulty level entry to the catalog reader.
 */
#include <cmath>

#include "fruits/MovingCorn.h"
#include "play/level/LevelCatalog.h"
#include "play/level/LevelClasses.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

// Every slot of the level table gets the same template, so the chosen index does not change what
// is played.
class MovingCornTest : public GameFixture {
 public:
  static std::vector<LevelEntry> Levels(const LevelSettings& s, const MovingCornSettings& swing) {
    CornSettings c;
    c.seedPrefab = "RaspberrySeed";
    std::vector<LevelEntry> levels;
    for (int i = 0; i < Gameplay::levelsCount; ++i)
      levels.push_back(LevelEntry{MovingCorn::MakeTemplate(s, c, swing), "MovingCorn", Level::Raspberry, false, {0, 0.5f, 0}});
    return levels;
  }
  // The arguments come horizontal first, but the settings struct is filled vertical first. Keep
  // the reordering in the braces, or the two waves trade places.
  static MovingCornSettings Swing(float ah, float ph, float av, float pv) { return {av, pv, ah, ph}; }
  Level& TheLevel() { return *Gameplay::Instance()->GetCurrentLevel(); }
  engine::Vec3 RingOffset() { return TheLevel().GetSeedHolder()->localPosition(); }
  /// The local position of the node the bird's holder circles on.
  engine::Vec3 BirdCircleOffset() {
    // The bird's holder sits between the bird and the circling node, hence two steps up. This
    // needs a bird that is already in the scene.
    Hen* hen = Hen::Instance();
    return hen->GetNode().GetParent()->GetParent()->localPosition();
  }
};

TEST_F(MovingCornTest, ReportsTheRaspberryAndItsClass) {
  PlayLevel(Levels(Ring(12, 3), Swing(0.5f, 4, 0.3f, 3)), 0);
  EXPECT_EQ(LevelState()["fruitType"], "Raspberry");
  EXPECT_EQ(LevelState()["class"], "MovingCorn");
  EXPECT_EQ(Controller_().GetLevelFruitType(0), Level::Raspberry);
}

struct SwingCase {
  const char* name;
  float ah, ph, av, pv;
};

class MovingCornSwingTest : public MovingCornTest, public ::testing::WithParamInterface<SwingCase> {};

// Each axis is sin(2 * pi * t / period) * amplitude. In the "loop" case at t = 1, x is sin(pi / 2)
// * 0.6 = 0.6 and y is sin(2 * pi / 2.5) * 0.4, about 0.235.
TEST_P(MovingCornSwingTest, RingAndBirdCircleFollowTwoSineWavesOfUnpausedTime) {
  const SwingCase& c = GetParam();
  PlayLevel(Levels(Ring(12, 3), Swing(c.ah, c.ph, c.av, c.pv)), 0);
  const float start = LevelState()["timeSinceStart"];
  EXPECT_LT(start, 0.05f) << "the swing waits while the bird flies in";
  for (int step = 0; step < 5; ++step) {
    Seconds(0.37);
    // The level's clock is read afresh at each step, so rounding 0.37 s to whole frames cannot
    // build up an error.
    const float t = LevelState()["timeSinceStart"];
    const engine::Vec3 expected{std::sin(t * 2 * engine::kPi / c.ph) * c.ah, std::sin(t * 2 * engine::kPi / c.pv) * c.av, 0};
    EXPECT_NEAR(RingOffset().x, expected.x, 1e-4);
    EXPECT_NEAR(RingOffset().y, expected.y, 1e-4);
    EXPECT_NEAR(BirdCircleOffset().x, expected.x, 1e-4);
    EXPECT_NEAR(BirdCircleOffset().y, expected.y, 1e-4);
    EXPECT_NEAR(LevelState()["positionUpdated"]["x"].get<float>(), expected.x, 1e-4);
    if (c.ah == c.av && c.ph == c.pv) {
      EXPECT_NEAR(expected.x, expected.y, 1e-5) << "equal waves: the diagonal";
    }
  }
  // Paused, the swing stands still.
  const float before = LevelState()["timeSinceStart"];
  const engine::Vec3 offset = RingOffset();
  Controller_().Pause();
  Seconds(0.5);
  EXPECT_EQ(LevelState()["timeSinceStart"].get<float>(), before);
  EXPECT_EQ(RingOffset().x, offset.x);
  Controller_().UnPause();
  // Time has to move on again after the resume; otherwise a clock that stayed frozen would pass
  // the checks above.
  Seconds(0.1);
  EXPECT_GT(LevelState()["timeSinceStart"].get<float>(), before);
}

INSTANTIATE_TEST_SUITE_P(Swings, MovingCornSwingTest,
                         ::testing::Values(SwingCase{"loop", 0.6f, 4, 0.4f, 2.5f}, SwingCase{"diagonal", 0.5f, 3, 0.5f, 3},
                                           SwingCase{"still", 0, 3, 0, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovingCornTest, TheSwingStartsFromTheCentreTowardsPositive) {
  PlayLevel(Levels(Ring(12, 3), Swing(0.5f, 4, 0.5f, 6)), 0);
  Frames(3);
  EXPECT_GT(RingOffset().x, 0);
  EXPECT_GT(RingOffset().y, 0);
  // With amplitude 0.5 and period 4 the offset reaches 0.05 after about 0.064 s, so this bound
  // fails for a swing that starts away from the centre.
  EXPECT_LT(RingOffset().x, 0.05f);
}

TEST_F(MovingCornTest, AMissShakesTheRingButNotTheBirdsCircle) {
  LevelSettings s = Ring(12, 3);
  s.seedsWidth = 0.01f;  // nothing is ever in reach: every strike misses
  PlayLevel(Levels(s, Swing(0.5f, 4, 0.3f, 3)), 0);
  Strike();
  Frames(2);
  // Both nodes share the swing, so subtracting one offset from the other leaves the shake alone.
  const engine::Vec3 shaken = RingOffset() - BirdCircleOffset();
  EXPECT_GT(shaken.Length(), 0.02f) << "the ring is pushed off its swing";
  EXPECT_EQ(Controller()["isPaused"], false) << "a miss never loses";
  Seconds(0.2);
  EXPECT_NEAR((RingOffset() - BirdCircleOffset()).Length(), 0, 1e-5) << "the shake ends on the swing";
}

TEST_F(MovingCornTest, ALevelWithAPeriodOfZeroIsRefusedNamingTheField) {
  RegisterFruitClasses();
  nlohmann::json entry = nlohmann::json::parse(R"({"class": "MovingCorn", "seedsAmount": 10, "badSeedsAmount": 2,
    "bombsAmount": 0, "radius": 1.4, "speed": 30, "henSpeed": -60, "insectPresent": false, "tutorialType": "TT_None",
    "hasFog": false, "gameplayChangingSeedType": "GCST_None", "laserSeedsAmount": 0, "colorSeedsAmount": 0,
    "seedPrefab": "RaspberrySeed", "insectPrefab": "GoodInsect", "laserPrefab": "LaserBeam", "laserPrefabBoom": "LaserBoom",
    "middle": "raspberry/middle", "back": "raspberry/back", "horizontalAmplitude": 0.5, "horizontalPeriod": 0,
    "verticalAmplitude": 0.5, "verticalPeriod": 3})");
  // The inner braces make an array of one entry, which gives the path /levels/0 in the expected
  // error. The period is a divisor in the swing formula, so zero has to be turned away when the
  // data is read.
  const nlohmann::json table = {{"levels", {entry}}};
  engine::DataReader reader(table, "trial.json");
  EXPECT_TRUE(LevelCatalog::Read(reader, 1, 260).empty());
  EXPECT_NE(reader.FirstError().find("/levels/0"), std::string::npos) << reader.FirstError();
  EXPECT_NE(reader.FirstError().find("horizontalPeriod"), std::string::npos) << reader.FirstError();
}

}  // namespace
}  // namespace grainfall::test
