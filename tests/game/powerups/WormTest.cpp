/*
 * Times the worms that come out of a corn's bad seeds and checks what eating one pays, when they
 * stop coming and when the teaching arrow shows. LayOut stops on the frame the cob appears, which
 * gives the tests a zero point for the worm schedule. From there WormIndex finds the seed with a
 * worm in the level snapshot, Watch turns its changes into a list of appearances, and EatAWorm
 * measures the coins a strike brings. The parameterized suites reuse these helpers for worm colour
 * and for level and balance.
 */
#include "tests/game/powerups/PowerupFixture.h"

namespace grainfall::test {
namespace {

class WormTest : public PowerupFixture {
 public:
  /// Loads the level and stops on the frame that lays the cob out; answers that game time.
  double LayOut(const std::vector<LevelEntry>& levels, int level) {
    RegisterGameScenes(levels);
    Gameplay::StartStraightIntoLevel(level);
    EXPECT_TRUE(engine::Engine::Get().LoadSceneNow("Scene1"));
    Frames(1);
    return GameTime();
  }
  /// The seed index whose worm is out, -1 when none is.
  int WormIndex() const {
    const nlohmann::json seeds = LevelState()["seeds"];
    for (size_t i = 0; i < seeds.size(); ++i)
      if (seeds[i]["worm"].get<bool>()) return static_cast<int>(i);
    return -1;
  }
  // One visit of a worm in game time; in stays -1 when the watch ends before the worm has gone.
  struct Appearance {
    int seed;
    double out, in;
  };
  /// Watches `seconds` of frames and lists every worm with the game times it came out and went.
  std::vector<Appearance> Watch(double seconds) {
    std::vector<Appearance> seen;
    // Watching has to begin with no worm out, because a departure is written into the last listed
    // appearance.
    int current = WormIndex();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      const int now = WormIndex();
      if (now == current) continue;
      // A change from one seed straight to another closes the old visit and opens the new one on
      // the same frame.
      if (current >= 0) seen.back().in = GameTime();
      if (now >= 0) seen.push_back({now, GameTime(), -1});
      current = now;
    }
    return seen;
  }
  /// Strikes the worm when it is under the beak; answers the coins it paid.
  int EatAWorm() {
    const int before = Coins();
    EXPECT_TRUE(StrikeWhen(Is("Bad", "Worm"), 10));
    return Coins() - before;
  }
};

TEST_F(WormTest, FirstWormAfterTwoSecondsThenOneEveryFive) {
  const double laidOut = LayOut(CornLevels(Ring(12, 4)), 5);
  const std::vector<Appearance> seen = Watch(18);
  ASSERT_EQ(seen.size(), 4u);
  for (size_t k = 0; k < seen.size(); ++k) {
    // The expected times are 2, 7, 12 and 17 s after the layout, so four worms fit in the 18 s
    // watched.
    EXPECT_NEAR(seen[k].out - laidOut, 2 + 5.0 * static_cast<double>(k), 1.5 * kFrame) << "worm " << k;
    // The fourth worm comes out at 17 s and would leave at about 21.7 s, after the watch, so its
    // in is still -1 and its stay is not measured.
    if (seen[k].in > 0) {
      EXPECT_NEAR(seen[k].in - seen[k].out, 0.333 + 4 + 0.333, 1.5 * kFrame) << "worm " << k;
    }
  }
  // Four worms came and went uneaten or are still out, yet the counter keeps its starting value.
  EXPECT_EQ(LevelState()["wormCounter"], 3) << "only eaten worms count";
}

TEST_F(WormTest, NoWormComesAfterTheThirdIsEaten) {
  LayOut(CornLevels(Ring(12, 4)), 5);
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(RunUntil([&] { return WormIndex() >= 0; }, 8));
    // Read before the strike: once the worm is eaten, WormIndex no longer points at its seed.
    const bool gold = LevelState()["seeds"][static_cast<size_t>(WormIndex())]["gold"].get<bool>();
    EXPECT_EQ(EatAWorm(), gold ? 5 : 1);
    EXPECT_EQ(LevelState()["wormCounter"], 2 - k);
  }
  // Fifteen seconds span three of the usual five-second turns.
  EXPECT_TRUE(Watch(15).empty());
  EXPECT_FALSE(Controller()["isPaused"].get<bool>());
}

TEST_F(WormTest, AFruitWithoutUntouchedBadSeedsSendsNone) {
  // A level with a tutorial card sends no worms at all, one without bad seeds has none to send.
  for (const LevelSettings& s : {Ring(12, 0), [] { LevelSettings t = Ring(12, 4); t.tutorialType = TT_Bomb; return t; }()}) {
    // Eight seconds cover the moments at 2 s and 7 s when worms would otherwise come. The second
    // settings do have bad seeds, so there the card alone keeps the worms away.
    PlayLevel(CornLevels(s), 5);
    EXPECT_TRUE(Watch(8).empty());
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
  }
}

struct PayCase {
  const char* name;
  bool gold;
  int coins;
};

class WormPayTest : public WormTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(WormPayTest, EatenWormPaysBySizeAndStaysABadSeed) {
  const std::vector<LevelEntry> levels = CornLevels(Ring(12, 4));
  // The gold flag follows the clock second at scene start, so laying out the same levels at the
  // second found, again on level 1, repeats the wanted draw.
  engine::Clock::FixSecond(SecondWithGoldWorm(GetParam().gold, levels));
  LayOut(levels, 1);
  ASSERT_TRUE(RunUntil([&] { return WormIndex() >= 0; }, 3));
  const size_t worm = static_cast<size_t>(WormIndex());
  EXPECT_EQ(LevelState()["seeds"][worm]["gold"], GetParam().gold);
  EXPECT_EQ(EatAWorm(), GetParam().coins);
  // The balance started at zero, so it equals the payment.
  EXPECT_EQ(Section("coins"), GetParam().coins) << "the balance is what the worm paid";
  EXPECT_EQ(Section("bird")["animation"]["1"], "jump_empty");
  EXPECT_EQ(LevelState()["wormCounter"], 2);
  const nlohmann::json seed = LevelState()["seeds"][worm];
  // Eating the worm leaves its seed uneaten and bad, and the level goes on, unlike a strike on the
  // seed itself.
  EXPECT_EQ(seed["type"], "Bad");
  EXPECT_EQ(seed["state"], "Default");
  EXPECT_FALSE(seed["worm"].get<bool>());
  EXPECT_FALSE(Controller()["isPaused"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(Sizes, WormPayTest,
                         ::testing::Values(PayCase{"plain", false, 1}, PayCase{"gold", true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ArrowCase {
  const char* name;
  int level;
  int coins;
  bool shown;
};

class WormArrowTest : public WormTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(WormArrowTest, ArrowPointsAtTheWormOnlyOnLevelOneBeforeAnyCoin) {
  // Stored before the scene loads, so the level starts with this balance.
  engine::Prefs::SetInt("coins", GetParam().coins);
  LayOut(CornLevels(Ring(12, 4)), GetParam().level);
  ASSERT_TRUE(RunUntil([&] { return WormIndex() >= 0; }, 3));
  // Kept because WormIndex answers -1 after the worm has gone, while the arrow is still looked up
  // on that seed.
  const size_t worm = static_cast<size_t>(WormIndex());
  EXPECT_EQ(LevelState()["seeds"][worm]["arrow"], GetParam().shown);
  // Nobody strikes here, so the worm leaves by itself after about 4.67 s, within the five allowed.
  ASSERT_TRUE(RunUntil([&] { return WormIndex() < 0; }, 5));
  EXPECT_FALSE(LevelState()["seeds"][worm]["arrow"].get<bool>()) << "the arrow goes with the worm";
}

// The first case meets both conditions; each of the others breaks just one, either the balance or
// the level.
INSTANTIATE_TEST_SUITE_P(Levels, WormArrowTest,
                         ::testing::Values(ArrowCase{"levelOneNoCoins", 1, 0, true},
                                           ArrowCase{"levelOneWithCoins", 1, 3, false},
                                           ArrowCase{"levelZero", 0, 0, false},
                                           ArrowCase{"levelTwo", 2, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grainfall::test
