/*
 * Checks two things a strike can meet besides plain seeds: the insect that circles the fruit, and
 * the colour switch, which turns bad seeds good for three seconds. The striking tests build a
 * level, run frames until the wanted target is under the beak, strike, and then read the level's
 * reported state. The switch tests follow seeds by index, because a seed's type changes while a
 * switch runs. The laser cases call the level directly, so that switch and beams overlap in a
 * chosen order.
 */
#include <set>

#include "tests/game/powerups/PowerupFixture.h"

namespace grainfall::test {
namespace {

using T = SeedType;

class InsectTest : public PowerupFixture {
 public:
  /// A card (the default) keeps worms away, so only the insect pays.
  static std::vector<LevelEntry> InsectLevels(const char* prefab, TutorialType tutorial = TT_GoodAndBad) {
    LevelSettings s = Ring(12, 2);
    s.insectPresent = true;
    s.tutorialType = tutorial;
    CornSettings c;
    // This one string decides whether the level gets the insect that pays or the one that loses
    // the level.
    c.insectPrefab = prefab;
    return CornLevels(s, c);
  }
  // Needs a loaded level with an insect in it, since the pointer is dereferenced at once.
  static Insect& TheInsect() { return *TheLevel().GetInsect(); }
};

TEST_F(InsectTest, GoodInsectPaysThreeCoinsOnceAndSpendsAWorm) {
  PlayLevel(InsectLevels("GoodInsect"), 5);
  ASSERT_TRUE(LevelState()["insect"]["present"].get<bool>());
  EXPECT_TRUE(Section("audio")["buzz"]["playing"].get<bool>());
  // Read before the strike, so the later comparison shows whether a seed was taken as well.
  const int seedsLeft = LevelState()["goodSeedCounter"].get<int>();
  ASSERT_TRUE(RunUntil([&] { return InsectUnderBird(); }));
  Strike();
  EXPECT_EQ(Coins(), 3);
  EXPECT_EQ(LevelState()["wormCounter"], -1) << "a good insect spends a worm like any eaten worm";
  EXPECT_TRUE(LevelState()["insect"]["eaten"].get<bool>());
  EXPECT_FALSE(Section("audio")["buzz"]["playing"].get<bool>());
  EXPECT_EQ(Section("bird")["animation"]["1"], "jump_empty");
  EXPECT_EQ(LevelState()["goodSeedCounter"], seedsLeft) << "the strike took the insect, not a seed";
  // Eaten, it stays with the fruit but nothing can hit it any more.
  EXPECT_EQ(TheInsect().HowIsPointIn(TheInsect().GetNode().GetPosition()), std::numeric_limits<float>::infinity());
  // A second call made by hand must not pay again: the coins stay at 3 instead of going to 6.
  TheInsect().WasEaten();
  EXPECT_EQ(Coins(), 3);
}

TEST_F(InsectTest, BadInsectLosesTheLevelEvenWithAGoodSeedInReach) {
  PlayLevel(InsectLevels("BadInsect"), 5);
  // Both must hold on the same frame, otherwise the unchanged seed count would not show that the
  // insect is taken ahead of a good seed in reach.
  ASSERT_TRUE(RunUntil([&] { return InsectUnderBird() && NearestType() == "Good"; }));
  const int seedsLeft = LevelState()["goodSeedCounter"].get<int>();
  Strike();
  EXPECT_TRUE(Controller()["isPaused"].get<bool>());
  EXPECT_EQ(Section("bird")["animation"]["1"], "jump_fly");
  EXPECT_EQ(LevelState()["goodSeedCounter"], seedsLeft);
  EXPECT_EQ(Coins(), 0);
  // The pause is there at once, but the fail screen is looked for only after 2.5 seconds, which
  // leaves it time to come up.
  Seconds(2.5);
  EXPECT_TRUE(Controller()["finalScreen"]["isFail"].get<bool>());
}

TEST_F(InsectTest, HoversOnItsWingsOverItsPlaceWhileTheRulesKeepThePlace) {
  PlayLevel(InsectLevels("GoodInsect", TT_None), 5);
  engine::Node* body = TheInsect().GetNode().FindChild("bodyAnimation");
  ASSERT_NE(body, nullptr);
  // Both extremes start at the present height and widen frame by frame. The 40 frames have to
  // cover the top and the bottom of the bob, or one of the checks at 0.06 either way would miss
  // its extreme.
  float lowest = body->localPosition().y, highest = lowest;
  for (int frame = 0; frame < 40; ++frame) {
    Frames(1);
    EXPECT_FLOAT_EQ(body->localPosition().x, 0);
    EXPECT_NEAR(TheInsect().HowIsPointIn(TheInsect().GetNode().GetPosition()), 0, 1e-4)
        << "a strike is still measured from the insect's own place";
    lowest = std::min(lowest, body->localPosition().y);
    highest = std::max(highest, body->localPosition().y);
  }
  EXPECT_NEAR(highest, 0.06f, 0.004f);
  EXPECT_NEAR(lowest, -0.06f, 0.004f);
}

TEST_F(InsectTest, ArrivesOverTheFruitAndStaysUprightWhileCircling) {
  // The scene is loaded by hand because this test needs the first frame, on which the insect is
  // still absent; the good insect test finds it present as soon as PlayLevel returns.
  RegisterGameScenes(InsectLevels("GoodInsect", TT_None));
  Gameplay::StartStraightIntoLevel(5);
  ASSERT_TRUE(engine::Engine::Get().LoadSceneNow("Scene1"));
  Frames(1);
  EXPECT_FALSE(LevelState()["insect"]["present"].get<bool>()) << "still flying in";
  Seconds(0.35);
  const nlohmann::json bug = LevelState()["insect"];
  ASSERT_TRUE(bug["present"].get<bool>());
  EXPECT_NEAR(bug["x"].get<double>(), 0, 0.05);
  EXPECT_NEAR(bug["y"].get<double>(), 0.5 + 1.6, 0.05);
  engine::Node* body = nullptr;
  for (const auto& child : TheInsect().GetNode().Children())
    if (child->GetName() == "bodyAnimation") body = child.get();
  ASSERT_NE(body, nullptr);
  Seconds(1.5);
  // The fabs lets a turn in either direction count. The insect's node has left 90 degrees while
  // its body child stays at 0, so the body has to undo its parent's rotation.
  EXPECT_GT(std::fabs(engine::DeltaAngle(TheInsect().GetNode().GetRotation(), 90)), 10) << "it circles";
  EXPECT_NEAR(engine::DeltaAngle(body->GetRotation(), 0), 0, 1e-3);
  // Normalised distance: 0.2 world units is the rim for an insect of scale 1.
  const engine::Vec3 at = TheInsect().GetNode().GetPosition();
  EXPECT_NEAR(TheInsect().HowIsPointIn(at + engine::Vec3{0.2f, 0, 0}), 1.0f, 1e-4);
}

class ColorSwitchTest : public PowerupFixture {
 public:
  // Taken from the layout and not from the live seeds, since a switch changes their type. For the
  // ring with two colour seeds below it gives 2, 5, 8 and 11.
  static std::set<size_t> BadIndices(const std::vector<T>& ring) {
    std::set<size_t> bad;
    for (size_t i = 0; i < ring.size(); ++i)
      if (ring[i] == T::Bad) bad.insert(i);
    return bad;
  }
  /// Strikes when the seed under the beak is the wanted one (by index, type and state).
  bool StrikeAt(const std::function<bool(size_t index)>& wanted, const char* type, double timeout = 6) {
    // The conditions are tested together on one seed. Asking for the Default state keeps out worms
    // and eaten seeds, which can have the wanted type too.
    return StrikeWhen(
        [&](const nlohmann::json& n) {
          return n["type"] == type && n["state"] == "Default" && wanted(n["index"].get<size_t>());
        },
        timeout);
  }
};

TEST_F(ColorSwitchTest, EndsAWormAndItsSeedIsEatenAsGood) {
  const std::vector<T> ring = Join({{T::Color, T::Bad}, Many(T::Good, 10), {T::Bad}});
  PlayLevel(TypedLevels(ring), 5);
  ASSERT_TRUE(RunUntil([&] { return Count(T::Bad, SeedState::Worm) == 1; }, 5));
  size_t worm = 0;
  // Exactly one seed is a worm at this point, so the scan yields its index, which still names the
  // seed after the switch has ended its worm state.
  for (size_t i = 0; i < Seeds().size(); ++i)
    if (Seeds()[i]->GetSeedState() == SeedState::Worm) worm = i;
  ASSERT_TRUE(StrikeAt([](size_t) { return true; }, "Color"));
  const nlohmann::json seed = LevelState()["seeds"][worm];
  EXPECT_FALSE(seed["worm"].get<bool>());
  EXPECT_EQ(seed["type"], "Good");
  EXPECT_EQ(seed["state"], "Default");
  EXPECT_FALSE(seed["arrow"].get<bool>());
  // Thirteen seeds less the eaten colour seed: ten good ones from the layout and two turned by the
  // switch.
  EXPECT_EQ(LevelState()["goodSeedCounter"], 12);
  EXPECT_TRUE(Section("nodes")["colorSwitch"]["active"].get<bool>());

  // Read after the switch has started, so that only the peck on the former worm could change it.
  const int coins = Coins();
  ASSERT_TRUE(StrikeAt([&](size_t i) { return i == worm; }, "Good", 3));
  EXPECT_EQ(LevelState()["seeds"][worm]["state"], "Eaten");
  EXPECT_EQ(Coins(), coins) << "eaten as a good seed, not as a worm";
  EXPECT_EQ(LevelState()["goodSeedCounter"], 11);
  ASSERT_TRUE(RunUntil([&] { return LevelState()["colorSwitchProgress"].get<double>() == 0; }, 4));
  Frames(1);
  EXPECT_EQ(LevelState()["goodSeedCounter"], 10) << "the other bad seed is bad again; the eaten one stays eaten";
  EXPECT_EQ(LevelState()["goodSeedCounter"], UneatenGood());
  EXPECT_FALSE(Section("nodes")["colorSwitch"]["active"].get<bool>());
  EXPECT_FALSE(Controller()["isPaused"].get<bool>());
}

TEST_F(ColorSwitchTest, TwoOverlappingSwitchesEndWithAnExactCount) {
  const std::vector<T> ring = Join({{T::Color, T::Good, T::Bad, T::Good, T::Good, T::Bad},
                                    {T::Color, T::Good, T::Bad, T::Good, T::Good, T::Bad}});
  const std::set<size_t> bad = BadIndices(ring);
  PlayLevel(TypedLevels(ring, TT_GoodAndBad), 5);
  // Six by the layout: colour seeds are not in this count, so striking them takes nothing off the
  // sums below.
  const int goodOnStart = LevelState()["goodSeedCounter"].get<int>();
  ASSERT_TRUE(StrikeAt([](size_t) { return true; }, "Color"));
  const double first = GameTime();
  // Eat a seed the first switch turned good, then peck the second colour seed while it runs.
  ASSERT_TRUE(StrikeAt([&](size_t i) { return bad.count(i) > 0; }, "Good", 3));
  ASSERT_TRUE(StrikeAt([](size_t) { return true; }, "Color", 3));
  ASSERT_LT(GameTime() - first, 3) << "the second switch starts while the first runs";
  EXPECT_NEAR(LevelState()["colorSwitchProgress"].get<double>(), 1, 0.02) << "the second switch restarts the clock";
  // 6 at the start, plus 4 turned, less 1 eaten gives 9. The second switch must not add the turned
  // seeds again.
  EXPECT_EQ(LevelState()["goodSeedCounter"], goodOnStart + 4 - 1);
  // The first switch's three seconds pass: the seeds stay good under the second.
  ASSERT_TRUE(RunUntil([&] { return GameTime() - first > 3.1; }, 4));
  // A bad seed here would mean that the first switch's end had turned seeds back while the second
  // was still running.
  EXPECT_EQ(Count(T::Bad, SeedState::Default), 0);
  ASSERT_TRUE(StrikeAt([&](size_t i) { return bad.count(i) > 0; }, "Good", 3));
  ASSERT_TRUE(RunUntil([&] { return LevelState()["colorSwitchProgress"].get<double>() == 0; }, 4));
  Frames(1);
  EXPECT_EQ(Count(T::Bad, SeedState::Default), 2);
  // One more turned seed was eaten and the two uneaten ones went back to bad: 9 - 1 - 2 = 6, the
  // starting count.
  EXPECT_EQ(LevelState()["goodSeedCounter"], goodOnStart);
  EXPECT_EQ(LevelState()["goodSeedCounter"], UneatenGood());
  EXPECT_FALSE(Controller()["isPaused"].get<bool>());
}

// A laser takes its seeds off the count at once and eats them when its beams land a second
// later; a colour switch that starts or ends inside that second must leave them alone.
struct LaserSwitchCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  bool switchFirst;  ///< the switch runs and ends under the beams, or starts under them
};

class LaserDuringSwitchTest : public ColorSwitchTest, public ::testing::WithParamInterface<LaserSwitchCase> {};

TEST_P(LaserDuringSwitchTest, TheCountEndsExact) {
  PlayLevel(TypedLevels(Join({{T::Laser}, Many(T::Bad, 4), Many(T::Good, 7)})), 5);
  Level& level = TheLevel();
  Seed* laser = Seeds()[0];
  if (GetParam().switchFirst) {
    level.ColorSwitch();
    // With so little of the switch left, it ends before the beams fired next have landed.
    ASSERT_TRUE(RunUntil([&] { return LevelState()["colorSwitchProgress"].get<double>() < 0.2; }, 4));
  }
  level.LaserHuyak(laser);
  // Here the laser has already taken its seeds off the count when the switch turns the bad ones,
  // so the switch must not count those again.
  if (!GetParam().switchFirst) level.ColorSwitch();
  int takenBad = 0;
  // Indices 1 to 4 are the layout's bad seeds. They are found by index because a running switch
  // shows them as good.
  for (size_t i = 1; i <= 4; ++i) takenBad += Seeds()[i]->IsTakenOut() ? 1 : 0;
  ASSERT_GT(takenBad, 0) << "the laser's draw must hit a bad seed for this case";
  ASSERT_TRUE(RunUntil([&] { return LevelState()["colorSwitchProgress"].get<double>() == 0; }, 5));
  Frames(90);  // the beams have landed
  EXPECT_EQ(LevelState()["goodSeedCounter"], UneatenGood());
  // Seeds the laser missed must be bad again, and one may have become a worm by now, so both
  // states are added. If the laser took 2, then 2 remain.
  EXPECT_EQ(Count(T::Bad, SeedState::Default) + Count(T::Bad, SeedState::Worm), 4 - takenBad);
}

INSTANTIATE_TEST_SUITE_P(Order, LaserDuringSwitchTest,
                         ::testing::Values(LaserSwitchCase{"switchEndsUnderTheBeams", true},
                                           LaserSwitchCase{"switchStartsUnderTheBeams", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorSwitchTest, EatingEveryGoodSeedDuringASwitchWinsWhenItEnds) {
  PlayLevel(TypedLevels(Join({{T::Color, T::Bad, T::Good, T::Good, T::Bad, T::Bad}}), TT_GoodAndBad), 5);
  ASSERT_TRUE(StrikeAt([](size_t) { return true; }, "Color"));
  // Indices 2 and 3 are the only seeds good by layout. StrikeAt skips eaten ones, so the second
  // round takes the other seed.
  for (int k = 0; k < 2; ++k) ASSERT_TRUE(StrikeAt([](size_t i) { return i == 2 || i == 3; }, "Good", 3));
  EXPECT_FALSE(Controller()["trimphSecond"].get<bool>()) << "the turned seeds still count";
  // Three turned seeds are still counted after both strikes: 2 + 3 - 2 = 3. When the switch ends
  // they turn bad, the count drops to 0 and the win follows without another strike.
  ASSERT_TRUE(RunUntil([&] { return Controller()["trimphSecond"].get<bool>(); }, 4));
  EXPECT_EQ(LevelState()["colorSwitchProgress"], 0);
}

}  // namespace
}  // namespace grainfall::test
