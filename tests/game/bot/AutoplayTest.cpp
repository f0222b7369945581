#include "play/bot/Autoplay.h"

#include "app/GrainfallProcess.h"
#include "engine/TempDir.h"
#include "tests/game/powerups/PowerupFixture.h"

namespace grainfall::test {
namespace {

/// The bot at the keyboard of a headless main scene.
class AutoplayTest : public PowerupFixture {
 public:
  /// Starts straight into `level` of `levels` and lets the bot play until `levelEnds` levels
  /// have ended (or `timeout` seconds of frames); `eachFrame` looks at the game before each frame.
  std::vector<Autoplay::LevelResult> PlayWithBot(std::vector<LevelEntry> levels, int levelEnds = 1,
                                                 double timeout = 60,
                                                 const std::function<void()>& eachFrame = {},
                                                 bool fromStartScreen = false) {
    RegisterGameScenes(std::move(levels));
    if (fromStartScreen) {
      MainManager::Restart(RT_None);
    } else {
      Gameplay::StartStraightIntoLevel(0);
    }
    EXPECT_TRUE(engine::Engine::Get().LoadSceneNow("Scene1"));
    Autoplay::Options options;
    options.levelsToPlay = levelEnds;
    Autoplay bot(options);
    for (int i = 0; i < static_cast<int>(timeout / kFrame) && !bot.Done(); ++i) {
      if (eachFrame) eachFrame();
      bot.BeforeFrame();
      Frames(1);
    }
    return bot.Results();
  }
  static Insect* TheInsect() {
    Gameplay* g = Gameplay::Instance();
    Level* level = g != nullptr ? g->GetCurrentLevel() : nullptr;
    return level != nullptr ? level->GetInsect() : nullptr;
  }
};

struct RingCase {
  const char* name;
  std::vector<SeedType> ring;
  TutorialType tutorial = TT_None;
};

class AutoplayRingTest : public AutoplayTest, public ::testing::WithParamInterface<RingCase> {};

// A ring where a careless tap loses wins for the bot: it takes only what gains and waits out
// the bad seeds, also when the good ones are few and packed between bad ones.
TEST_P(AutoplayRingTest, WinsWithoutEverPeckingABadSeed) {
  const auto results = PlayWithBot(TypedLevels(GetParam().ring, GetParam().tutorial));
  ASSERT_EQ(results.size(), 1u) << "the level never ended";
  EXPECT_TRUE(results[0].won) << Autoplay::Describe(results[0]);
  EXPECT_GE(results[0].stars, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rings, AutoplayRingTest,
    ::testing::Values(
        RingCase{"LoneGoodSeed", PowerupFixture::Join({PowerupFixture::Many(SeedType::Bad, 5), {SeedType::Good},
                                                       PowerupFixture::Many(SeedType::Bad, 6)})},
        RingCase{"GoodsBetweenBads", {SeedType::Good, SeedType::Bad, SeedType::Good, SeedType::Bad, SeedType::Good,
                                      SeedType::Bad, SeedType::Good, SeedType::Bad, SeedType::Good, SeedType::Bad}},
        RingCase{"BombAmongBads", PowerupFixture::Join({PowerupFixture::Many(SeedType::Bad, 3), {SeedType::Bomb},
                                                        PowerupFixture::Many(SeedType::Bad, 3),
                                                        PowerupFixture::Many(SeedType::Good, 3)})},
        RingCase{"LaserAndColour", PowerupFixture::Join({{SeedType::Laser}, PowerupFixture::Many(SeedType::Bad, 4),
                                                         {SeedType::Color}, PowerupFixture::Many(SeedType::Good, 6)})},
        RingCase{"Fire", PowerupFixture::Join({{SeedType::Fire}, PowerupFixture::Many(SeedType::Bad, 3),
                                               PowerupFixture::Many(SeedType::Good, 8)})},
        RingCase{"Freeze", PowerupFixture::Join({{SeedType::Freeze}, PowerupFixture::Many(SeedType::Bad, 4),
                                                 PowerupFixture::Many(SeedType::Good, 7)})},
        RingCase{"Ufo", PowerupFixture::Join({{SeedType::UFO}, PowerupFixture::Many(SeedType::Bad, 3),
                                              PowerupFixture::Many(SeedType::Good, 8)})},
        RingCase{"TutorialCardFirst", PowerupFixture::Join({PowerupFixture::Many(SeedType::Good, 6),
                                                            PowerupFixture::Many(SeedType::Bad, 2)}),
                 TT_GoodAndBad}),
    [](const ::testing::TestParamInfo<RingCase>& info) { return std::string(info.param.name); });

// The bot's eye picks the very seed the game's strike would take, and judges it by its look.
TEST_F(AutoplayTest, ItsJudgementMatchesTheSeedAStrikeWouldTake) {
  PlayLevel(TypedLevels(Join({{SeedType::Bomb}, Many(SeedType::Bad, 4), Many(SeedType::Good, 4), {SeedType::Laser},
                              Many(SeedType::Bad, 2)})),
            0);
  AutoplayStriker eye;
  int losses = 0, gains = 0, nothing = 0;
  for (int i = 0; i < 300; ++i) {  // five seconds: more than a pass of the ring
    Frames(1);
    Level& level = TheLevel();
    const Hen& hen = *Hen::Instance();
    eye.Observe(level, hen);
    const AutoplayStriker::Verdict verdict = eye.Judge(level, hen, 0);
    const Seed* taken = Gameplay::Instance()->NearestSeed().first;
    ASSERT_EQ(verdict.seed, taken) << "frame " << i;
    const bool bad = taken != nullptr && taken->GetSeedType() == SeedType::Bad && taken->GetSeedState() != SeedState::Worm;
    const auto expected = taken == nullptr ? AutoplayStriker::Outcome::Nothing
                          : bad            ? AutoplayStriker::Outcome::Loss
                                           : AutoplayStriker::Outcome::Gain;
    EXPECT_EQ(static_cast<int>(verdict.outcome), static_cast<int>(expected)) << "frame " << i;
    losses += verdict.outcome == AutoplayStriker::Outcome::Loss;
    gains += verdict.outcome == AutoplayStriker::Outcome::Gain;
    nothing += verdict.outcome == AutoplayStriker::Outcome::Nothing;
  }
  EXPECT_GT(losses, 0);
  EXPECT_GT(gains, 0);
  EXPECT_EQ(nothing, 0) << "the beak always reaches some seed of a full ring";
}

// A worm peeking out of a bad seed is worth a strike; the same seed without it is not.
TEST_F(AutoplayTest, AWormOutTurnsABadSeedIntoAGain) {
  PlayLevel(TypedLevels(Join({Many(SeedType::Bad, 6), Many(SeedType::Good, 6)})), 0);
  AutoplayStriker eye;
  bool sawWorm = false, sawBad = false;
  for (int i = 0; i < 60 * 12 && !(sawWorm && sawBad); ++i) {
    Frames(1);
    eye.Observe(TheLevel(), *Hen::Instance());
    const Seed* taken = Gameplay::Instance()->NearestSeed().first;
    if (taken == nullptr || taken->GetSeedType() != SeedType::Bad) continue;
    const auto outcome = eye.Judge(TheLevel(), *Hen::Instance(), 0).outcome;
    if (taken->GetSeedState() == SeedState::Worm) {
      sawWorm = true;
      EXPECT_EQ(static_cast<int>(outcome), static_cast<int>(AutoplayStriker::Outcome::Gain));
    } else {
      sawBad = true;
      EXPECT_EQ(static_cast<int>(outcome), static_cast<int>(AutoplayStriker::Outcome::Loss));
    }
  }
  EXPECT_TRUE(sawWorm && sawBad);
}

struct InsectCase {
  const char* name;
  bool good;
};
class AutoplayInsectTest : public AutoplayTest, public ::testing::WithParamInterface<InsectCase> {};

// The bird passes the insect during the level; a good one is caught, a bad one never struck.
TEST_P(AutoplayInsectTest, CatchesGoodInsectsAndLeavesBadOnes) {
  LevelSettings s = Ring(22, 4);
  s.insectPresent = true;
  s.speed = 20;
  s.henSpeed = -40;
  CornSettings c;
  c.insectPrefab = GetParam().good ? "GoodInsect" : "BadInsect";
  bool passedUnder = false, eaten = false;
  const auto results = PlayWithBot(CornLevels(s, c), 1, 60, [&] {
    if (Insect* bug = TheInsect()) {
      passedUnder = passedUnder || bug->HowIsPointIn(Hen::Instance()->GetNode().GetPosition()) < 1;
      eaten = eaten || bug->IsEaten();
    }
  });
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].won) << Autoplay::Describe(results[0]);
  EXPECT_TRUE(passedUnder) << "the insect never came under the bird: the case tests nothing";
  EXPECT_EQ(eaten, GetParam().good);
  if (GetParam().good) {
    EXPECT_GE(results[0].coins, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Insects, AutoplayInsectTest,
                         ::testing::Values(InsectCase{"Good", true}, InsectCase{"Bad", false}),
                         [](const ::testing::TestParamInfo<InsectCase>& info) { return std::string(info.param.name); });

// From the final screen the bot goes on to the next level, and the win is saved first.
TEST_F(AutoplayTest, GoesOnToTheNextLevelFromTheFinalScreen) {
  const auto results = PlayWithBot(CornLevels(Ring(12, 3)), 2, 60);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].level, 0);
  EXPECT_EQ(results[1].level, 1);
  EXPECT_TRUE(results[0].won && results[1].won);
  EXPECT_EQ(engine::Prefs::GetInt("lastLevelUnlocked", 0), 2);
}

// Started on the start screen, the bot presses Play there and still goes on from the final screen.
TEST_F(AutoplayTest, FromTheStartScreenItPlaysOnThroughTheLevels) {
  const auto results = PlayWithBot(CornLevels(Ring(12, 3)), 2, 60, {}, true);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].level, 0);
  EXPECT_EQ(results[1].level, 1);
}

// The bot draws no random numbers: the same clock second plays the same way.
TEST_F(AutoplayTest, TheSameClockSecondPlaysTheSameWay) {
  auto run = [&] {
    SetUp();
    const auto results = PlayWithBot(CornLevels(Ring(18, 6, 1)));
    TearDown();
    return results.empty() ? Autoplay::LevelResult{} : results[0];
  };
  const Autoplay::LevelResult first = run();
  const Autoplay::LevelResult second = run();
  EXPECT_TRUE(first.won);
  EXPECT_EQ(first.seconds, second.seconds);
  EXPECT_EQ(first.strikes, second.strikes);
  EXPECT_EQ(first.coins, second.coins);
}

// The script command plays through the real binary: level 1 with its card, then level 2.
TEST(AutoplayScriptTest, TheScriptCommandPlaysOnThroughTheLevels) {
  enginetest::TempDir data;
  const apptest::RunResult r = apptest::RunScript("autoplay 20\nexpect controller.lastLevelUnlocked >= 2\n",
                                                  data.Path(), {"--level", "0", "--clock-second", "7", "--fresh-data"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("autoplay: level 1 (second 7): won"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("autoplay: level 2 (second 7): won"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace grainfall::test
