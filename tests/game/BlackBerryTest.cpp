/*
 * Plays blackberry levels, whose ordinary seeds grow back some time after they are eaten, and
 * checks layout, regrowth, winning, bombs, lasers, worms and the reading of level data. Levels and
 * Berry build the settings, PlayLevel starts the level, and Seconds or Frames moves the game on
 * between a strike and its check. The good seed counter ties the tests together: it falls when a
 * drupelet is eaten and rises again when one grows back. Tests that need a second level call
 * Restart first.
 */
#include <algorithm>
#include <cmath>

#include "fruits/BlackBerry.h"
#include "play/level/LevelCatalog.h"
#include "play/level/LevelClasses.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

class BlackBerryTest : public GameFixture {
 public:
  // Every level slot gets the same template, so the index passed to PlayLevel makes no difference
  // to the level played.
  static std::vector<LevelEntry> Levels(const LevelSettings& s, int lasers = 0) {
    BlackBerrySettings b;
    b.laserSeedsAmount = lasers;
    std::vector<LevelEntry> levels;
    for (int i = 0; i < Gameplay::levelsCount; ++i)
      levels.push_back(LevelEntry{BlackBerry::MakeTemplate(s, b), "BlackBerry", Level::Blackberry, false, {0, 0.5f, 0}});
    return levels;
  }
  // The berry turns at 30 and the bird at -60 degrees per second, so they pass each other at 90
  // and meet again every 4 s. The regrowth times in these tests follow from that.
  static LevelSettings Berry(int seeds, int bad, int bombs = 0) {
    LevelSettings s = Ring(seeds, bad, bombs);
    s.speed = 30;
    s.henSpeed = -60;
    return s;
  }
  Level& TheLevel() { return *Gameplay::Instance()->GetCurrentLevel(); }
  std::vector<Seed*>& Seeds() { return TheLevel().GetAllSeeds(); }
  int Counter() { return LevelState()["goodSeedCounter"]; }
  // Installs a sampler again after the engine reset; it only begins the input frame and adds no
  // press of its own.
  void Restart() {
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
  }
};

TEST_F(BlackBerryTest, TheLayoutFollowsTheTimeSinceTheGameStartedNotTheClockSecond) {
  engine::Clock::FixSecond(7);
  PlayLevel(Levels(Berry(14, 4, 1)), 0);
  EXPECT_EQ(LevelState()["fruitType"], "Blackberry");
  EXPECT_EQ(LevelState()["class"], "BlackBerry");
  const nlohmann::json first = LevelState()["seeds"];
  const int seed = LevelState()["layoutSeed"];
  Restart();
  engine::Clock::FixSecond(41);
  PlayLevel(Levels(Berry(14, 4, 1)), 0);
  EXPECT_EQ(LevelState()["layoutSeed"], seed) << "another clock second, the same running time";
  EXPECT_EQ(LevelState()["seeds"], first);
  Restart();
  engine::Clock::FixSecond(7);
  // Running time is the only thing that differs from the first level here, as the clock second is
  // 7 again.
  Seconds(1.5);  // the game has run longer when the level starts
  PlayLevel(Levels(Berry(14, 4, 1)), 0);
  EXPECT_NE(LevelState()["layoutSeed"], seed);
  EXPECT_NE(LevelState()["seeds"], first);
}

TEST_F(BlackBerryTest, AnEatenDrupeletGrowsBackAfterItsTurnsAndCountsAgain) {
  PlayLevel(Levels(Berry(12, 2)), 0);
  const int start = Counter();
  // No drupelet has the Good type in a blackberry, so the strikes below wait for Respawn seeds
  // instead.
  for (Seed* s : Seeds()) EXPECT_TRUE(s->GetSeedType() == SeedType::Respawn || s->GetSeedType() == SeedType::Bad);
  ASSERT_TRUE(StrikeWhen(Is("Respawn")));
  EXPECT_EQ(Counter(), start - 1);
  Seed* eaten = nullptr;
  // After a single strike only one seed can be regrowing, so it is found by its state.
  for (Seed* s : Seeds())
    if (s->GetSeedState() == SeedState::Respawn) eaten = s;
  ASSERT_NE(eaten, nullptr);
  const float t = 1.8f * 360 / (60 + 30);  // 7.2 s: the bird and the berry pass each other 1.8 times
  EXPECT_EQ(eaten->EatenAnimation(), "respawn");
  // The time scale stretches the animation over the whole regrowth: 5.83333 / 7.2 is about 0.81.
  EXPECT_NEAR(eaten->EatenAnimationTimeScale(), 5.83333f / t, 1e-4);
  // Keep the bird from eating more: only watch.
  Seconds(t - 0.2);
  EXPECT_EQ(eaten->GetSeedState(), SeedState::Respawn);
  Seconds(0.3);
  EXPECT_EQ(eaten->GetSeedState(), SeedState::Default);
  EXPECT_EQ(Counter(), start);
}

TEST_F(BlackBerryTest, TheBerryIsWonOnlyWhenEveryDrupeletIsGoneAtOnce) {
  LevelSettings s = Berry(8, 2);
  s.turnsToRespawn = 0.15f;  // a drupelet grows back within 0.6 s
  PlayLevel(Levels(s), 0);
  const int start = Counter();
  ASSERT_TRUE(StrikeWhen(Is("Respawn")));
  EXPECT_EQ(Counter(), start - 1);
  Seconds(0.7);
  EXPECT_EQ(Counter(), start) << "it grew back before the others were eaten";
  EXPECT_FALSE(Controller()["isPaused"].get<bool>());
  // With slow regrowth, eating them all wins.
  Restart();
  // Five turns at 4 s each give 20 s, within which all the drupelets have to be eaten.
  s.turnsToRespawn = 5;
  PlayLevel(Levels(s), 0);
  // The counter is read once, before the first strike, so the loop makes exactly one strike for
  // each drupelet.
  for (int i = Counter(); i > 0; --i) ASSERT_TRUE(StrikeWhen(Is("Respawn")));
  EXPECT_EQ(Counter(), 0);
  EXPECT_TRUE(Controller()["trimphSecond"].get<bool>()) << "the victory second runs";
}

TEST_F(BlackBerryTest, ABombDestroysDrupeletsForGoodALaserOnlyUntilTheyGrowBack) {
  LevelSettings s = Berry(18, 4, 1);
  // Half a turn of 4 s.
  s.turnsToRespawn = 0.5f;  // 2 s
  PlayLevel(Levels(s, 1), 0);
  const int n = 18;
  auto index = [&](SeedType type) {
    for (int i = 0; i < n; ++i)
      if (Seeds()[static_cast<size_t>(i)]->GetSeedType() == type) return i;
    return -1;
  };
  const int bomb = index(SeedType::Bomb);
  ASSERT_GE(bomb, 0);
  ASSERT_TRUE(StrikeWhen([&](const nlohmann::json& nearest) { return nearest["index"] == bomb; }));
  std::vector<Seed*> blasted;
  // Looks at the outer places of the blast, two away on each side. Adding n keeps the index from
  // going negative: a bomb at 1 with offset -2 gives (1 - 2 + 18) % 18 = 17.
  for (int o : {-2, 2}) blasted.push_back(Seeds()[static_cast<size_t>((bomb + o + n) % n)]);
  const int laser = index(SeedType::Laser);
  ASSERT_GE(laser, 0);
  ASSERT_TRUE(StrikeWhen([&](const nlohmann::json& nearest) { return nearest["index"] == laser; }));
  const int beforeBeams = Counter();
  // The waits of 0.9 s and 0.2 s lie on either side of the one second that the beams last.
  Seconds(0.9);
  EXPECT_EQ(Counter(), beforeBeams) << "the laser counts its drupelets only when its beams end";
  Seconds(0.2);
  std::vector<Seed*> lasered;
  // Collected before regrowth is due, while the state still tells which drupelets the laser took.
  for (Seed* seed : Seeds())
    if (seed->GetSeedType() == SeedType::Respawn && seed->GetSeedState() == SeedState::Respawn) lasered.push_back(seed);
  EXPECT_FALSE(lasered.empty());
  EXPECT_LT(Counter(), beforeBeams);
  // Longer than the 2 s of regrowth, so whatever can grow back has done so.
  Seconds(2.2);
  for (Seed* seed : blasted) {
    // The place two away may hold a seed of another type, which says nothing about regrowth.
    if (seed->GetSeedType() != SeedType::Respawn) continue;
    EXPECT_EQ(seed->GetSeedState(), SeedState::Eaten) << "a blasted drupelet stays gone";
  }
  for (Seed* seed : lasered) EXPECT_EQ(seed->GetSeedState(), SeedState::Default) << "a lasered drupelet grows back";
}

TEST_F(BlackBerryTest, ALaserNeverHitsABombOrTheUfoSeed) {
  LevelSettings s = Berry(20, 4, 1);
  s.gameplayChangingSeedType = LevelSettings::GCST_UFO;
  for (int second = 0; second < 6; ++second) {
    PlayLevel(Levels(s, 1), 0);
    auto* berry = static_cast<BlackBerry*>(&TheLevel());
    Seed* laser = nullptr;
    for (Seed* seed : Seeds())
      if (seed->GetSeedType() == SeedType::Laser) laser = seed;
    ASSERT_NE(laser, nullptr);
    // Fires the laser directly, so the bird need not reach it first, then waits until its beams
    // have ended.
    berry->LaserHuyak(laser);
    Seconds(1.05);
    for (Seed* seed : Seeds())
      if (seed->GetSeedType() == SeedType::Bomb || seed->GetSeedType() == SeedType::UFO) {
        EXPECT_EQ(seed->GetSeedState(), SeedState::Default);
      }
    Restart();
    // The layout follows the running time, so a different wait before the next level varies the
    // ring the laser draws from.
    Seconds(0.25 * second);
  }
}

TEST_F(BlackBerryTest, WormsComeWhateverTheCard) {
  LevelSettings s = Berry(12, 4);
  s.tutorialType = TT_GoodAndBad;
  PlayLevel(Levels(s), 0);
  EXPECT_EQ(LevelState()["wormCounter"], 3);
  bool worm = false;
  // Looks at the seeds on each frame for up to 180 frames, or 3 s, and stops at the first worm.
  for (int i = 0; i < 60 * 3 && !worm; ++i) {
    for (Seed* seed : Seeds()) worm = worm || seed->GetSeedState() == SeedState::Worm;
    Frames(1);
  }
  EXPECT_TRUE(worm);
}

TEST_F(BlackBerryTest, AColourSeedOrAMissingBodyIsRefusedNamingTheField) {
  RegisterGameScenes(Levels(Berry(12, 2)));  // the templates the level data may name
  RegisterFruitClasses();
  const nlohmann::json good = nlohmann::json::parse(R"({"class": "BlackBerry", "seedsAmount": 12, "badSeedsAmount": 2,
    "bombsAmount": 0, "radius": 1.4, "speed": 30, "henSpeed": -60, "insectPresent": false, "tutorialType": "TT_None",
    "hasFog": false, "gameplayChangingSeedType": "GCST_None", "laserSeedsAmount": 0, "seedPrefab": "BlackBerrySeed",
    "middle": "blackberry/middle", "middleSecond": "blackberry/middle_second"})");
  struct Case {
    const char* field;
    nlohmann::json value;
  };
  for (const Case& c : {Case{"colorSeedsAmount", 1}, Case{"middleSecond", ""}}) {
    // Each case starts from a fresh copy of the valid entry, so a refusal can only come from the
    // one changed field.
    nlohmann::json entry = good;
    entry[c.field] = c.value;
    const nlohmann::json table = {{"levels", {entry}}};
    engine::DataReader reader(table, "trial.json");
    EXPECT_TRUE(LevelCatalog::Read(reader, 1, 260).empty()) << c.field;
    EXPECT_NE(reader.FirstError().find(c.field), std::string::npos) << reader.FirstError();
  }
  // The unchanged entry must be accepted; otherwise the refusals above would prove nothing about
  // the changed fields.
  const nlohmann::json table = {{"levels", {good}}};
  engine::DataReader reader(table, "trial.json");
  EXPECT_EQ(LevelCatalog::Read(reader, 1, 260).size(), 1u) << reader.FirstError();
}

}  // namespace
}  // namespace grainfall::test
