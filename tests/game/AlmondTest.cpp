/*
 * Checks almonds, whose hull takes one peck to crack before a second peck acts on the seed inside.
 * The fixture fills every level slot with the same Almond template and starts the first; the tests
 * then drive it with timed strikes, or call the level and its seeds directly. Results are read
 * both from the JSON state the game reports and from the live seed objects. The last test leaves
 * play aside and feeds a level entry to the catalog reader.
 */
#include <algorithm>

#include "engine/core/DataReader.h"
#include "fruits/Almond.h"
#include "fruits/AlmondSeed.h"
#include "play/level/LevelCatalog.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

class AlmondTest : public GameFixture {
 public:
  static CornSettings Almonds() {
    CornSettings c;
    c.seedPrefab = "AlmondSeed";
    c.middle = "almond/middle";
    c.back = "almond/back";
    return c;
  }
  void Start(const LevelSettings& s) {
    std::vector<LevelEntry> levels;
    for (int i = 0; i < Gameplay::levelsCount; ++i)
      levels.push_back(LevelEntry{Almond::MakeTemplate(s, Almonds()), "Almond", Level::Almond, false, {0, 0.5f, 0}});
    PlayLevel(std::move(levels), 0);
  }
  // Hides GameFixture::Ring, so the tests below get the worm-free settings without asking for
  // them.
  static LevelSettings Ring(int seeds, int bad, int bombs = 0) {
    LevelSettings s = GameFixture::Ring(seeds, bad, bombs);
    s.tutorialType = TT_GoodAndBad;  // no worms
    return s;
  }
  Level& TheLevel() { return *Gameplay::Instance()->GetCurrentLevel(); }
  // The cast result is dereferenced unchecked: the index must lie within the ring and the seed
  // there must be an AlmondSeed.
  AlmondSeed& At(int i) { return *dynamic_cast<AlmondSeed*>(TheLevel().GetAllSeeds()[static_cast<size_t>(i)]); }
  // A won level is paused too, so the pause counts as a failure only without the triumph flag.
  bool Failed() { return Controller()["isPaused"].get<bool>() && !Controller()["trimphSecond"].get<bool>(); }
  /// Strikes the hulled almond of this type that comes under the beak first; answers its index
  /// (-1 when none came): the only almond cracked so far.
  int CrackThenWaitForIt(const char* type) {
    if (!StrikeWhen([type](const nlohmann::json& n) { return n["type"] == type && n["state"] == "Hull"; }, 30)) return -1;
    return FindCracked();
  }
  int FindCracked() {
    // Default is the state between Hull and Eaten. The first match is returned, so the answer is
    // clear only while a single almond is cracked.
    for (size_t i = 0; i < TheLevel().GetAllSeeds().size(); ++i)
      if (At(static_cast<int>(i)).GetSeedState() == SeedState::Default) return static_cast<int>(i);
    return -1;
  }
  bool StrikeAgain(int index) {
    Frames(30);  // past the tap it took to crack it
    // Waits for this very almond to come round again; striking another one would crack a second
    // hull instead.
    return StrikeWhen([index](const nlohmann::json& n) { return n["index"] == index; }, 30);
  }
};

TEST_F(AlmondTest, EveryAlmondStartsHulled) {
  Start(Ring(10, 3, 1));
  EXPECT_EQ(LevelState()["fruitType"], "Almond");
  const nlohmann::json seeds = LevelState()["seeds"];
  for (const auto& entry : seeds) {
    EXPECT_EQ(entry["state"], "Hull");
    EXPECT_EQ(entry["animation"], "closed");
  }
}

struct CrackCase {
  const char* name;
  const char* type;
  int bombs, bad;
};

class AlmondCrackTest : public AlmondTest, public ::testing::WithParamInterface<CrackCase> {};

TEST_P(AlmondCrackTest, TheFirstPeckOnlyCracksTheHull) {
  const CrackCase& c = GetParam();
  // Ring takes the bad count before the bombs, while CrackCase stores bombs first: the Bomb case
  // {1, 2} becomes Ring(12, 2, 1).
  Start(Ring(12, c.bad, c.bombs));
  const int before = LevelState()["goodSeedCounter"];
  const int index = CrackThenWaitForIt(c.type);
  ASSERT_GE(index, 0);
  EXPECT_FALSE(Failed()) << "cracking is safe whatever the almond is";
  EXPECT_EQ(LevelState()["goodSeedCounter"], before);
  EXPECT_EQ(At(index).BodyAnimation(), "explode");
  ASSERT_TRUE(StrikeAgain(index));
  // A std::string makes the comparisons below compare text; with the plain const char* they would
  // compare addresses.
  const std::string type = c.type;
  if (type == "Bad") {
    EXPECT_TRUE(Failed()) << "the second peck on a bad almond fails";
  } else if (type == "Good") {
    EXPECT_FALSE(Failed());
    EXPECT_EQ(At(index).GetSeedState(), SeedState::Eaten);
    // The counter falls here and not at the crack, so one good almond is counted once over its two
    // pecks.
    EXPECT_EQ(LevelState()["goodSeedCounter"], before - 1);
  } else {  // a bomb goes off on the second peck
    EXPECT_FALSE(Failed());
    EXPECT_EQ(At(index).GetSeedState(), SeedState::Eaten);
    EXPECT_EQ(Section("camera")["state"], "Base Layer.CameraShake");
  }
}

INSTANTIATE_TEST_SUITE_P(Types, AlmondCrackTest,
                         ::testing::Values(CrackCase{"Good", "Good", 0, 2}, CrackCase{"Bad", "Bad", 0, 4},
                                           CrackCase{"Bomb", "Bomb", 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlmondTest, ABombCountsHulledGoodNeighboursAndBurstsThemInPlace) {
  Start(Ring(12, 2, 1));
  auto& seeds = TheLevel().GetAllSeeds();
  const auto bomb = std::find_if(seeds.begin(), seeds.end(), [](Seed* s) { return s->GetSeedType() == SeedType::Bomb; });
  ASSERT_NE(bomb, seeds.end());
  const int k = static_cast<int>(bomb - seeds.begin());
  const int n = static_cast<int>(seeds.size());
  int goodAround = 0;
  // Adding n keeps the index from going negative at the ring's seam: with k = 0, o = -2 and n = 12
  // it is 10. The bomb reaches two almonds on each side.
  for (int o : {-2, -1, 1, 2}) goodAround += At((k + o + n) % n).GetSeedType() == SeedType::Good ? 1 : 0;
  // With no good neighbour the counter check below would pass even if the blast counted nothing.
  ASSERT_GT(goodAround, 0);
  const int before = LevelState()["goodSeedCounter"];
  // Called directly, without pecking the bomb, so no hull has been cracked before the blast.
  TheLevel().BombExplode(*bomb);  // every neighbour is still hulled
  EXPECT_EQ(LevelState()["goodSeedCounter"], before - goodAround);
  // Offset 0 is the bomb itself, which is eaten along with its four neighbours.
  for (int o : {-2, -1, 0, 1, 2}) {
    EXPECT_EQ(At((k + o + n) % n).GetSeedState(), SeedState::Eaten) << "offset " << o;
    EXPECT_EQ(At((k + o + n) % n).BodyAnimation(), "empty") << "offset " << o;
  }
  TheLevel().BombExplode(*bomb);
  EXPECT_EQ(LevelState()["goodSeedCounter"], before - goodAround) << "an eaten almond is not counted again";
  EXPECT_FALSE(Failed());
}

TEST_F(AlmondTest, TheHullBurstsOnceEvenWhenRedrawn) {
  Start(Ring(10, 2));
  AlmondSeed& almond = At(0);
  almond.KickHull();
  EXPECT_EQ(almond.BodyAnimation(), "explode");
  Seconds(1);
  // The burst plays out within the second and settles on "open"; the redraw and the second kick
  // below must not start it again.
  EXPECT_EQ(almond.BodyAnimation(), "open");
  almond.UpdateVisual();
  EXPECT_EQ(almond.BodyAnimation(), "open") << "a redraw leaves the cracked almond open";
  almond.KickHull();
  EXPECT_EQ(almond.BodyAnimation(), "open");
}

TEST_F(AlmondTest, AStrikeThatReachesNoAlmondDoesNothing) {
  LevelSettings s = Ring(6, 0);
  s.seedsWidth = 0.2f;
  Start(s);
  // The strike must start with nothing under the beak, which the narrow almonds make possible;
  // otherwise the test would check an ordinary peck.
  ASSERT_TRUE(Controller()["nearest"].is_null());
  Strike();
  Frames(3);
  EXPECT_FALSE(Failed());
  // Exact zeros are meant: a miss must not shift the ring at all.
  EXPECT_EQ(TheLevel().GetSeedHolder()->localPosition().x, 0.0f);
  EXPECT_EQ(TheLevel().GetSeedHolder()->localPosition().y, 0.0f);
}

TEST_F(AlmondTest, LevelDataRefusesOtherSeeds) {
  RegisterGameScenes(std::vector<LevelEntry>{});
  // Middle and back match Almonds(); the seed prefab is what does not belong to this class.
  nlohmann::json level = {{"class", "Almond"}, {"seedsAmount", 10}, {"badSeedsAmount", 2}, {"bombsAmount", 0},
                          {"radius", 1.6}, {"speed", 40}, {"henSpeed", -60}, {"insectPresent", false},
                          {"seedsWidth", 1.1}, {"tutorialType", "TT_None"}, {"timeFor2Stars", 20},
                          {"timeFor3Stars", 10}, {"turnsToRespawn", 1.8}, {"hasFog", false},
                          {"gameplayChangingSeedType", "GCST_None"}, {"laserSeedsAmount", 0},
                          {"colorSeedsAmount", 0}, {"seedPrefab", "PistachioSeed"}, {"insectPrefab", "GoodInsect"},
                          {"laserPrefab", "LaserBeam"}, {"laserPrefabBoom", "LaserBoom"},
                          {"middle", "almond/middle"}, {"back", "almond/back"}};
  engine::DataFile file = engine::DataFile::Parse(nlohmann::json{{"levels", {level}}}.dump(), "trial.json");
  engine::DataReader reader = file.Reader();
  LevelCatalog::Read(reader, 1, 260);
  ASSERT_FALSE(reader.Ok());
  // Only the first error is looked at, so a complaint about an earlier field would fail the test
  // as well.
  EXPECT_NE(reader.FirstError().find("seedPrefab"), std::string::npos) << reader.FirstError();
}

}  // namespace
}  // namespace grainfall::test
