/*
 * Plays pistachio levels in a running game and checks how the nuts open and close, what a strike
 * does to each kind of nut, how the ring is laid out and which level data is refused. The fixture
 * builds a table whose entries all hold one template and starts its first level. Tests then read
 * the level as JSON, or reach the live seeds when they need a node or a seed state. Most strikes
 * go through a condition on one nut's JSON, and that call is asserted first so the later checks
 * rest on a strike that took place.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/DataReader.h"
#include "fruits/Pistachio.h"
#include "fruits/PistachioSeed.h"
#include "play/level/LevelCatalog.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

class PistachioTest : public GameFixture {
 public:
  static CornSettings Nuts(int lasers = 0, int colors = 0) {
    CornSettings c;
    c.laserSeedsAmount = lasers;
    c.colorSeedsAmount = colors;
    c.seedPrefab = "PistachioSeed";
    c.middle = "pistachio/middle";
    c.back = "pistachio/back";
    return c;
  }
  // Repeats one template for every level number, so the table has its full length and the index a
  // test starts does not matter.
  static std::vector<LevelEntry> Levels(const LevelSettings& s, const CornSettings& c = Nuts()) {
    std::vector<LevelEntry> levels;
    for (int i = 0; i < Gameplay::levelsCount; ++i)
      levels.push_back(LevelEntry{Pistachio::MakeTemplate(s, c), "Pistachio", Level::Pistachio, s.hasFog, {0, 0.5f, 0}});
    return levels;
  }
  static LevelSettings Nutty(int seeds, int bad, int bombs = 0) {
    LevelSettings s = Ring(seeds, bad, bombs);
    s.tutorialType = TT_GoodAndBad;  // no worms: the nuts keep cycling
    return s;
  }
  void Start(const LevelSettings& s, const CornSettings& c = Nuts()) { PlayLevel(Levels(s, c), 0); }
  Level& TheLevel() { return *Gameplay::Instance()->GetCurrentLevel(); }
  // The index must be below the seed count and the seed must be a PistachioSeed, because the cast
  // result is dereferenced straight away.
  PistachioSeed& Nut(size_t i) { return *dynamic_cast<PistachioSeed*>(TheLevel().GetAllSeeds()[i]); }
  // A pause alone is not a failure: the game must be paused while trimphSecond is unset, the flag
  // a win turns on.
  bool Failed() { return Controller()["isPaused"].get<bool>() && !Controller()["trimphSecond"].get<bool>(); }
};

TEST_F(PistachioTest, ReportsItsFruitAndEachNutsShell) {
  Start(Nutty(10, 2));
  EXPECT_EQ(LevelState()["fruitType"], "Pistachio");
  EXPECT_EQ(LevelState()["class"], "Pistachio");
  int open = 0;
  // The explicit json copy belongs to the loop, so the entries stay valid after the object
  // returned by LevelState() is gone.
  for (const auto& entry : nlohmann::json(LevelState()["seeds"])) {
    ASSERT_TRUE(entry.contains("isOpened"));
    open += entry["isOpened"].get<bool>() ? 1 : 0;
    const std::string animation = entry["animation"];
    EXPECT_TRUE(animation == "open_idle" || animation == "close_idle") << animation;
  }
  EXPECT_GT(open, 0);
  EXPECT_LT(open, 10) << "nuts start open or closed, each by its own draw";
}

TEST_F(PistachioTest, PeckingAClosedNutFails) {
  // With no bad nuts on the ring, a failure can come only from the closed shell.
  Start(Nutty(10, 0));
  ASSERT_TRUE(StrikeWhen([](const nlohmann::json& n) { return n["type"] == "Good" && !n["isOpened"].get<bool>(); }));
  EXPECT_TRUE(Failed());
  EXPECT_EQ(LevelState()["goodSeedCounter"], LevelState()["goodSeedsOnStart"]);
}

TEST_F(PistachioTest, PeckingAnOpenNutEatsIt) {
  Start(Nutty(10, 0));
  const int before = LevelState()["goodSeedCounter"];
  // Asks for open_idle as well as isOpened, because a nut whose opening animation still runs
  // counts as closed.
  ASSERT_TRUE(StrikeWhen([](const nlohmann::json& n) {
    return n["type"] == "Good" && n["isOpened"].get<bool>() && n["animation"] == "open_idle";
  }));
  EXPECT_FALSE(Failed());
  EXPECT_EQ(LevelState()["goodSeedCounter"], before - 1);
  // Lets the eaten nut's animation run on until it settles on open_empty.
  Frames(30);
  int emptied = 0;
  for (const auto& entry : nlohmann::json(LevelState()["seeds"])) emptied += entry["animation"] == "open_empty" ? 1 : 0;
  EXPECT_EQ(emptied, 1) << "the eaten nut shows its empty shell";
}

TEST_F(PistachioTest, ANutStillOpeningCountsAsClosed) {
  Start(Nutty(10, 0));
  // Picks the nut by its animation alone, to catch it between closed and open.
  ASSERT_TRUE(StrikeWhen([](const nlohmann::json& n) { return n["type"] == "Good" && n["animation"] == "open"; }));
  EXPECT_TRUE(Failed());
}

// Samples every shell once a frame, notes when each movement begins and checks the gaps between
// those times. A bad nut's gap must lie between 4.90 and 5.00 s whatever the speed, while a good
// nut's gap scales with the ring's turn.
TEST_F(PistachioTest, BadNutsRestFixedTimesAndGoodNutsAShareOfATurn) {
  LevelSettings s = Nutty(10, 3);
  Start(s);
  const size_t n = TheLevel().GetAllSeeds().size();
  // The game times at which each nut's shell starts to move.
  std::vector<std::vector<double>> moves(n);
  std::vector<std::string> last(n);
  for (int frame = 0; frame < 60 * 40; ++frame) {
    for (size_t i = 0; i < n; ++i) {
      const std::string animation = Nut(i).BodyAnimation();
      // An animation spans several frames, so only the frame on which it differs from the last
      // sample counts as a start.
      if ((animation == "open" || animation == "close") && animation != last[i]) moves[i].push_back(engine::Time::time);
      last[i] = animation;
    }
    Frames(1);
  }
  // Seconds for one full turn. At speed 40 it is 9 s, so a good nut's gap must lie between 2.04
  // and 4.84 s. The speed has to be positive, or the limits below turn negative.
  const float turn = 360.0f / s.speed;
  for (size_t i = 0; i < n; ++i) {
    // Three starts give at least two gaps; with fewer than two starts the loop below would check
    // nothing and still pass.
    ASSERT_GE(moves[i].size(), 3u) << "nut " << i << " keeps opening and closing";
    const bool bad = Nut(i).GetSeedType() == SeedType::Bad;
    for (size_t k = 1; k < moves[i].size(); ++k) {
      // From one move's start to the next: the move itself (0.25-0.3 s) and a rest.
      const double gap = moves[i][k] - moves[i][k - 1];
      if (bad) {
        EXPECT_GE(gap, 4.66 + 0.24);
        // The limits are a little wider than the move itself, and the extra 0.02 s covers a start
        // noticed one frame late.
        EXPECT_LE(gap, 4.66 + 0.32 + 0.02);
      } else {
        EXPECT_GE(gap, 0.2 * turn + 0.24);
        EXPECT_LE(gap, 0.5 * turn + 0.32 + 0.02);
      }
    }
  }
}

TEST_F(PistachioTest, SpecialsGetNoBadNeighboursAndTheSameSecondLaysOutTheSame) {
  LevelSettings s = Nutty(16, 0, 1);
  s.gameplayChangingSeedType = LevelSettings::GCST_Freeze;
  Start(s, Nuts(1, 1));
  nlohmann::json first = LevelState()["seeds"];
  int specials = 0;
  for (const auto& entry : first) {
    // The template asks for no bad seeds, so a bad one here could only have been added beside a
    // special.
    EXPECT_NE(entry["type"], "Bad");
    specials += entry["type"] != "Good" ? 1 : 0;
  }
  // One bomb, one laser, one colour and one freeze seed.
  EXPECT_EQ(specials, 4);
  // The first layout is already copied into JSON, so the engine can be reset and the level built
  // from nothing. The input sampler is installed again before the new start.
  engine::Engine::Get().Reset();
  engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
  Start(s, Nuts(1, 1));
  nlohmann::json second = LevelState()["seeds"];
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i]["type"], second[i]["type"]);
    EXPECT_EQ(first[i]["isOpened"], second[i]["isOpened"]);
  }
}

TEST_F(PistachioTest, ABombBlowsUpItsFourNeighboursInPlaceAndCountsEachOnce) {
  Start(Nutty(12, 2, 1));
  // A reference to the level's own list: the iterator and offsets taken here are used again after
  // the blast, which must leave the seeds in their places.
  auto& seeds = TheLevel().GetAllSeeds();
  const auto bomb = std::find_if(seeds.begin(), seeds.end(), [](Seed* s) { return s->GetSeedType() == SeedType::Bomb; });
  ASSERT_NE(bomb, seeds.end());
  const int k = static_cast<int>(bomb - seeds.begin());
  const int n = static_cast<int>(seeds.size());
  int goodAround = 0;
  // Adding n before the remainder keeps the index from going negative. With 12 seeds and the bomb
  // at 0, offset -2 gives 10; with the bomb at 11, offset 2 gives 1.
  for (int o : {-2, -1, 1, 2}) goodAround += seeds[static_cast<size_t>((k + o + n) % n)]->GetSeedType() == SeedType::Good ? 1 : 0;
  const int before = LevelState()["goodSeedCounter"];
  ASSERT_TRUE(StrikeWhen([](const nlohmann::json& nut) { return nut["type"] == "Bomb" && nut["isOpened"].get<bool>(); }, 40));
  EXPECT_FALSE(Failed()) << "bad nuts blown up by a bomb do not fail the level";
  // Only good neighbours lower the counter: with three good and one bad around the bomb it drops
  // by three.
  EXPECT_EQ(LevelState()["goodSeedCounter"], before - goodAround);
  for (int o : {-2, -1, 0, 1, 2}) {
    auto* nut = dynamic_cast<PistachioSeed*>(seeds[static_cast<size_t>((k + o + n) % n)]);
    EXPECT_EQ(nut->GetSeedState(), SeedState::Eaten) << "offset " << o;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(nut->BodyAnimation().rfind("disappear", 0), 0u) << "offset " << o << ": " << nut->BodyAnimation();
  }
  // A second blast over the same nuts: nothing is counted again and nothing replays.
  const std::string shown = dynamic_cast<PistachioSeed*>(seeds[static_cast<size_t>((k + 1) % n)])->BodyAnimation();
  // Calls the blast directly, with no frame in between, so any change in the counter or the
  // animation comes from this call.
  TheLevel().BombExplode(*bomb);
  EXPECT_EQ(LevelState()["goodSeedCounter"], before - goodAround);
  EXPECT_EQ(dynamic_cast<PistachioSeed*>(seeds[static_cast<size_t>((k + 1) % n)])->BodyAnimation(), shown);
}

TEST_F(PistachioTest, AStrikeThatReachesNoNutDoesNothing) {
  LevelSettings s = Nutty(6, 0);
  s.seedsWidth = 0.2f;  // nuts far apart for the beak: most strikes reach nothing
  Start(s);
  // Confirms that no nut is in reach before striking; otherwise the strike could eat one.
  ASSERT_TRUE(Controller()["nearest"].is_null());
  Strike();
  EXPECT_FALSE(Failed());
  EXPECT_NE(Section("camera")["state"], "Base Layer.CameraShake");
  // Gives a shake, had one begun, a few frames to move the seed holder away from zero.
  Frames(3);
  const engine::Node* holder = TheLevel().GetSeedHolder();
  EXPECT_EQ(holder->localPosition().x, 0.0f) << "no shake";
  EXPECT_EQ(holder->localPosition().y, 0.0f) << "no shake";
}

TEST_F(PistachioTest, TheWinFlingsEveryShellEatenOrNot) {
  Start(Nutty(1, 0));
  // Taken before the win, so the same node is measured before and after it leaves the ring.
  engine::Node* body = Nut(0).GetBody();
  ASSERT_TRUE(StrikeWhen([](const nlohmann::json& n) { return n["isOpened"].get<bool>() && n["animation"] == "open_idle"; }, 40));
  ASSERT_TRUE(Controller()["trimphSecond"].get<bool>());
  const engine::Vec3 start = body->GetPosition();
  Frames(30);
  EXPECT_EQ(body->GetParent(), nullptr) << "the shell flies free of the ring";
  EXPECT_GT((body->GetPosition() - start).Length(), 1.0f);
}

TEST_F(PistachioTest, LevelDataRefusesCornSeedsAndAStillRing) {
  RegisterGameScenes(std::vector<LevelEntry>{});
  // Changes one field of an otherwise valid entry, reads it as level data and returns the first
  // error, or an empty string when it is accepted. An empty field name leaves the entry as it is.
  auto firstError = [](const std::string& field, const nlohmann::json& value) {
    nlohmann::json level = {{"class", "Pistachio"}, {"seedsAmount", 10}, {"badSeedsAmount", 2}, {"bombsAmount", 0},
                            {"radius", 1.6}, {"speed", 40}, {"henSpeed", -60}, {"insectPresent", false},
                            {"seedsWidth", 1.1}, {"tutorialType", "TT_None"}, {"timeFor2Stars", 20},
                            {"timeFor3Stars", 10}, {"turnsToRespawn", 1.8}, {"hasFog", false},
                            {"gameplayChangingSeedType", "GCST_None"}, {"laserSeedsAmount", 0},
                            {"colorSeedsAmount", 0}, {"seedPrefab", "PistachioSeed"}, {"insectPrefab", "GoodInsect"},
                            {"laserPrefab", "LaserBeam"}, {"laserPrefabBoom", "LaserBoom"},
                            {"middle", "pistachio/middle"}, {"back", "pistachio/back"}};
    if (!field.empty()) level[field] = value;
    const nlohmann::json doc = {{"levels", {level}}};
    engine::DataFile file = engine::DataFile::Parse(doc.dump(), "trial.json");
    engine::DataReader reader = file.Reader();
    const auto levels = LevelCatalog::Read(reader, 1, 260);
    return reader.Ok() ? std::string() : reader.FirstError();
  };
  // The unchanged entry must pass, or the errors below could come from some other field.
  EXPECT_EQ(firstError("", nullptr), "");
  const std::string cornSeeds = firstError("seedPrefab", "CornSeed");
  EXPECT_NE(cornSeeds.find("seedPrefab"), std::string::npos) << cornSeeds;
  EXPECT_NE(cornSeeds.find("levels/0"), std::string::npos) << cornSeeds;
  // A good nut rests for a share of 360 / speed, which has no value for a ring that stands still.
  const std::string still = firstError("speed", 0);
  EXPECT_NE(still.find("speed"), std::string::npos) << still;
}

}  // namespace
}  // namespace grainfall::test
