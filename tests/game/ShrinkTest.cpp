/*
 * Plays levels whose ring of seeds closes up and gets smaller as seeds leave it, while the bird
 * circles faster. Cherries and Ring build the settings, Play starts the first level made from
 * them, and StrikeType waits for a seed of the wanted kind and strikes it. The tests then compare
 * the seed list, the radius and the level's JSON state with values worked out from the starting
 * count. ExpectRingClosed holds the geometry shared by many of them and is called after the ring
 * has had time to settle.
 */
#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/DataReader.h"
#include "engine/render/LineRenderer.h"
#include "fruits/Shrink.h"
#include "play/level/LevelCatalog.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

class ShrinkTest : public GameFixture {
 public:
  // The radius of 1.5 and the bird speed of -70 set here are the starting values the tests scale
  // from; changing them means changing those expectations too.
  static LevelSettings Cherries(int n, int bad = 0, int bombs = 0) {
    LevelSettings s;
    s.seedsAmount = n;
    s.badSeedsAmount = bad;
    s.bombsAmount = bombs;
    s.radius = 1.5f;
    s.speed = 30;
    s.henSpeed = -70;
    return s;
  }
  static ShrinkSettings Ring(float multiplicator = 2, int lasers = 0, int colours = 0) {
    ShrinkSettings c;
    c.speedMultiplicator = multiplicator;
    c.laserSeedsAmount = lasers;
    c.colorSeedsAmount = colours;
    return c;
  }
  static std::vector<LevelEntry> CherryLevels(const LevelSettings& s, const ShrinkSettings& c) {
    std::vector<LevelEntry> levels;
    for (int i = 0; i < Gameplay::levelsCount; ++i)
      levels.push_back(LevelEntry{Shrink::MakeTemplate(s, c), "Shrink", Level::Cherry, s.hasFog, {0, 0.5f, 0}});
    return levels;
  }
  void Play(const LevelSettings& s, const ShrinkSettings& c) { PlayLevel(CherryLevels(s, c), 0); }
  // Valid only after Play, since the cast result is dereferenced without a check.
  Shrink& TheRing() { return *dynamic_cast<Shrink*>(Gameplay::Instance()->GetCurrentLevel()); }
  std::vector<Seed*>& Seeds() { return TheRing().GetAllSeeds(); }
  bool InRing(SeedType type) {
    return std::any_of(Seeds().begin(), Seeds().end(), [type](const Seed* s) { return s->GetSeedType() == type; });
  }
  bool StrikeType(const char* type) { return StrikeWhen(Is(type)); }

  /// The seeds still in the ring fill the whole circle at its present radius, in order from the
  /// top, each on a stalk that reaches the centre; the bird's holder circles at the same radius.
  void ExpectRingClosed() {
    Shrink& ring = TheRing();
    // Widths and seeds are parallel lists: entry i of one belongs to entry i of the other, so
    // their sizes must match before the loop indexes both.
    const auto& widths = ring.AngleSizes();
    ASSERT_EQ(widths.size(), Seeds().size());
    EXPECT_EQ(ring.SeedsInRing(), static_cast<int>(Seeds().size()));
    EXPECT_NEAR(std::accumulate(widths.begin(), widths.end(), 0.0), 360.0, 1e-2);
    const float r = ring.Radius();
    float a = 0;
    for (size_t i = 0; i < Seeds().size(); ++i) {
      // A centre lies half its own width past the edge it shares with the seed before. Widths of
      // 40, 80 and 240 give centres at 20, 80 and 240 degrees.
      a = i == 0 ? widths[0] / 2 : a + widths[i - 1] / 2 + widths[i] / 2;
      const engine::Node& node = Seeds()[i]->GetNode();
      const engine::Vec3 p = node.localPosition();
      // Sine for x and cosine for y put angle 0 at the top and make angles grow clockwise.
      EXPECT_NEAR(p.x, r * std::sin(a * engine::kDeg2Rad), 1e-4f) << "seed " << i;
      EXPECT_NEAR(p.y, r * std::cos(a * engine::kDeg2Rad), 1e-4f) << "seed " << i;
      const float s = node.localScale().x;
      // The scale follows both radius and width, so seeds shrink with the ring but grow as their
      // share of it widens: 1.5 * 36 / 18 = 3.
      EXPECT_NEAR(s, r * widths[i] / 18, 1e-4f);
      const auto* stalk = Seeds()[i]->Stalk()->GetComponent<engine::LineRenderer>();
      ASSERT_NE(stalk, nullptr);
      ASSERT_EQ(stalk->points.size(), 2u);
      // The stalk's points are in the seed's own scaled space, so the end is multiplied by the
      // scale before it is compared with the radius. At scale 3 and radius 1.5 it is -0.5.
      EXPECT_NEAR(stalk->points[1].y * s, -r, 1e-4f) << "the stalk of seed " << i << " reaches the centre";
    }
    // Measured from the ring's own node, as the ring need not stand at the world's origin.
    const engine::Vec3 holder = Hen::Instance()->GetNode().GetPosition() - TheRing().GetNode().GetPosition();
    EXPECT_NEAR(holder.Length(), r, 1e-3f) << "the bird circles at the ring's radius";
  }
};


// The parameter is how many of the ten seeds are eaten. It must stay below ten, because the last
// seed is not taken out of the ring.
class ShrinkAfterKSeeds : public ShrinkTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShrinkAfterKSeeds, RadiusAndBirdSpeedFollowTheSeedsLeft) {
  const int k = GetParam();
  const int n = 10;
  Play(Cherries(n), Ring(2.5f));
  ExpectRingClosed();
  for (int i = 0; i < k; ++i) ASSERT_TRUE(StrikeType("Good"));
  EXPECT_EQ(static_cast<int>(Seeds().size()), n - k);
  // The radius shrinks with the share of seeds left: four eaten of ten give 1.5 * 6 / 10 = 0.9.
  EXPECT_NEAR(TheRing().Radius(), 1.5f * static_cast<float>(n - k) / n, 1e-5f);
  // The factor 1.5 here is the multiplicator 2.5 less 1, not the radius. Four eaten of ten give
  // -70 * 1.6 = -112; the sign, and so the direction, stays the same.
  EXPECT_NEAR(TheRing().HenSpeed(), -70.0f * (1 + 1.5f * static_cast<float>(k) / n), 1e-3f);
  const nlohmann::json level = LevelState();
  EXPECT_NEAR(level["radius"].get<float>(), TheRing().Radius(), 1e-6f);
  EXPECT_NEAR(level["henSpeed"].get<float>(), TheRing().HenSpeed(), 1e-6f);
  EXPECT_EQ(level["fruitType"], "Cherry");
  EXPECT_EQ(level["class"], "Shrink");
  Frames(2);  // the ring and the bird move on at the new radius and speed
  ExpectRingClosed();
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShrinkAfterKSeeds, ::testing::Values(1, 4, 8));

TEST_F(ShrinkTest, SpecialsKeepOffTheTopWithoutAGameplaySeed) {
  for (int second : {0, 13, 29, 44, 59}) {
    // The second is fixed before the reset and the new level, so each ring is built with it
    // already in place.
    engine::Clock::FixSecond(second);
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
    Play(Cherries(16, 3, 1), Ring(2, 1, 1));
    const int n = 16;
    for (int i = 0; i < n; ++i) {
      const SeedType t = Seeds()[static_cast<size_t>(i)]->GetSeedType();
      if (t == SeedType::Bomb || t == SeedType::Laser || t == SeedType::Color) {
        // With 16 seeds the places allowed are 3 to 11, which leaves three places free at the
        // start of the ring and four at its end.
        EXPECT_TRUE(i >= 3 && i <= n - 5) << "second " << second << ": special at " << i;
      }
    }
  }
}

// One way for seeds to leave the ring: which seed to strike, what the level must contain for it to
// exist, and how long the effect runs.
struct LeavingCase {
  const char* name;
  const char* strike;  ///< the seed struck
  LevelSettings::GameplayChangingSeedType special;
  int bombs, lasers, colours;
  double wait;  ///< seconds for whatever the strike set off to be over
};

class LeavingTest : public ShrinkTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingTest, TheRingClosesUpAfterIt) {
  const LeavingCase& c = GetParam();
  // No bad draws beyond the specials' neighbours, so a colour place is never turned bad.
  LevelSettings s = Cherries(16, 0, c.bombs);
  s.gameplayChangingSeedType = c.special;
  Play(s, Ring(2, c.lasers, c.colours));
  const size_t before = Seeds().size();
  ASSERT_TRUE(StrikeType(c.strike));
  Seconds(c.wait);
  int gone = 0;
  // The list is read only after the wait, so seeds removed late, by shots or beams, are already
  // gone.
  for (Seed* seed : Seeds()) EXPECT_NE(seed->GetSeedState(), SeedState::Eaten) << "an eaten seed stayed in the ring";
  gone = static_cast<int>(before - Seeds().size());
  EXPECT_GE(gone, 1);
  // Only the bomb case can fail this; for the other strikes the second half is false.
  EXPECT_FALSE(InRing(Seed::SeedType::Bomb) && std::string(c.strike) == "Bomb");
  ExpectRingClosed();
  // The radius is checked against however many seeds remain, so a case need not say how many it
  // removes. Eleven left of 16 give about 1.03.
  EXPECT_NEAR(TheRing().Radius(), 1.5f * static_cast<float>(Seeds().size()) / 16, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LeavingTest,
    ::testing::Values(LeavingCase{"Eaten", "Good", LevelSettings::GCST_None, 0, 0, 0, 0.1},
                      LeavingCase{"UFOShots", "UFO", LevelSettings::GCST_UFO, 0, 0, 0, 6},
                      LeavingCase{"Blast", "Bomb", LevelSettings::GCST_None, 1, 0, 0, 0.1},
                      LeavingCase{"Laser", "Laser", LevelSettings::GCST_None, 0, 1, 0, 1.2},
                      LeavingCase{"ColourSeed", "Color", LevelSettings::GCST_None, 0, 0, 1, 0.1},
                      LeavingCase{"FreezeSeed", "Freeze", LevelSettings::GCST_Freeze, 0, 0, 0, 0.1},
                      LeavingCase{"FireSeed", "Fire", LevelSettings::GCST_Fire, 0, 0, 0, 0.1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShrinkTest, ABombTakesTwoSeedsOnEachSideInRingOrder) {
  Play(Cherries(16, 2, 1), Ring());
  int bomb = -1;
  for (size_t i = 0; i < Seeds().size(); ++i)
    if (Seeds()[i]->GetSeedType() == SeedType::Bomb) bomb = static_cast<int>(i);
  ASSERT_GE(bomb, 2);
  std::vector<Seed*> expected;
  // The neighbours are noted before the strike because the list closes up after it. The offsets do
  // not wrap, so the bomb must lie at least two places from the start and three from the end.
  for (int offset : {-2, -1, 1, 2}) expected.push_back(Seeds()[static_cast<size_t>(bomb + offset)]);
  Seed* untouched = Seeds()[static_cast<size_t>(bomb + 3)];
  const int good = LevelState()["goodSeedCounter"];
  int goodInBlast = 0;
  for (Seed* seed : expected) goodInBlast += seed->GetSeedType() == SeedType::Good ? 1 : 0;
  ASSERT_TRUE(StrikeType("Bomb"));
  for (Seed* seed : expected) {
    EXPECT_EQ(seed->GetSeedState(), SeedState::Eaten);
    EXPECT_EQ(std::find(Seeds().begin(), Seeds().end(), seed), Seeds().end());
  }
  EXPECT_NE(std::find(Seeds().begin(), Seeds().end(), untouched), Seeds().end());
  // The bomb and its four neighbours leave: 16 - 5 = 11.
  EXPECT_EQ(Seeds().size(), 11u);
  EXPECT_EQ(LevelState()["goodSeedCounter"], good - goodInBlast);
  EXPECT_FALSE(Controller()["isPaused"].get<bool>()) << "bad seeds in the blast do not lose the level";
  ExpectRingClosed();
}

TEST_F(ShrinkTest, ABombInASmallRingTakesEachSeedOnce) {
  // Eat the ring down to the bomb and three others, then blow it: every seed goes once.
  Play(Cherries(8, 0, 1), Ring());
  while (Seeds().size() > 4) ASSERT_TRUE(StrikeType("Good"));
  ASSERT_TRUE(InRing(SeedType::Bomb));
  // With four seeds, two places on and two places back are the same seed. Counting it twice would
  // take the good seed counter below zero.
  ASSERT_TRUE(StrikeType("Bomb"));
  EXPECT_EQ(LevelState()["goodSeedCounter"], 0);
  // The final result is not shown at once, so time must pass before it is read.
  Seconds(2.5);
  EXPECT_TRUE(Gameplay::Instance()->GetFinalResult().shown) << "the blast ate the last good seeds";
  EXPECT_FALSE(Gameplay::Instance()->GetFinalResult().isFail);
}

TEST_F(ShrinkTest, ALaserLeavesAtOnceAndItsTargetsCountWhenTheBeamsEnd) {
  Play(Cherries(16, 2), Ring(2, 1));
  const size_t before = Seeds().size();
  const int good = LevelState()["goodSeedCounter"];
  ASSERT_TRUE(StrikeType("Laser"));
  EXPECT_EQ(Seeds().size(), before - 1) << "the laser leaves the ring before it picks its targets";
  EXPECT_FALSE(InRing(SeedType::Laser));
  EXPECT_EQ(LevelState()["goodSeedCounter"], good);
  // Brackets the end of the beams: at 0.9 seconds the targets are still in the ring, at 1.1 they
  // are gone. The final count is the laser plus five targets, hence six fewer.
  Seconds(0.9);
  EXPECT_EQ(Seeds().size(), before - 1);
  Seconds(0.2);
  EXPECT_EQ(Seeds().size(), before - 6) << "five targets went when the beams ended";
  EXPECT_LT(LevelState()["goodSeedCounter"].get<int>(), good);
  EXPECT_FALSE(Controller()["isPaused"].get<bool>()) << "bad targets do not lose the level";
  ExpectRingClosed();
}

TEST_F(ShrinkTest, APeckedBadSeedDoesNotShrinkTheRing) {
  Play(Cherries(12, 3), Ring());
  const size_t before = Seeds().size();
  const float radius = TheRing().Radius();
  ASSERT_TRUE(StrikeType("Bad"));
  EXPECT_EQ(Seeds().size(), before);
  // Compared exactly, since a ring that loses no seed has no reason to change its radius.
  EXPECT_EQ(TheRing().Radius(), radius);
}

TEST_F(ShrinkTest, TheLastSeedStaysInTheRing) {
  Play(Cherries(1), Ring());
  ASSERT_TRUE(StrikeType("Good"));
  EXPECT_EQ(Seeds().size(), 1u);
  // The eaten seed stays in the list but no longer counts as in the ring. Scaling the radius by
  // seeds left would give 1.5 * 0 / 1 = 0 here, so the radius must stay untouched.
  EXPECT_EQ(TheRing().SeedsInRing(), 0);
  EXPECT_EQ(TheRing().Radius(), 1.5f) << "nothing is left to close up";
}

TEST_F(ShrinkTest, ALevelMustSayHowFastTheBirdGets) {
  RegisterGameScenes(std::vector<LevelEntry>{});
  // The first variant leaves the field out and the second sets it to 0; both must yield no levels
  // and an error that gives the field's full path.
  for (const char* multiplicator : {"", R"(, "speedMultiplicator": 0)"}) {
    const std::string text = std::string(R"({"levels": [{"class": "Shrink", "seedsAmount": 10, "badSeedsAmount": 0,
        "bombsAmount": 0, "radius": 1.5, "speed": 30, "henSpeed": -70, "insectPresent": false,
        "tutorialType": "TT_None", "hasFog": false, "gameplayChangingSeedType": "GCST_None")") + multiplicator + "}]}";
    engine::DataFile file = engine::DataFile::Parse(text, "trial.json");
    engine::DataReader reader = file.Reader();
    EXPECT_TRUE(LevelCatalog::Read(reader, 1, 260).empty());
    EXPECT_NE(reader.FirstError().find("/levels/0/speedMultiplicator"), std::string::npos) << reader.FirstError();
  }
}

}  // namespace
}  // namespace grainfall::test
