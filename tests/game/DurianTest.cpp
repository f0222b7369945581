/*
 * Plays durian levels, which start with a closed hull carrying detonators and go on as a ring of
 * slices once the last detonator is pressed. OffDetonator measures how far the bird is from an
 * unpressed detonator, and StrikeDetonator uses it to time a strike on one or between them. Tests
 * of the slices in play press every detonator first, because until then a strike meets the hull.
 * The last test reads level data without playing a level.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "fruits/Durian.h"
#include "fruits/DurianSeed.h"
#include "play/level/LevelCatalog.h"
#include "play/level/LevelClasses.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

// Builds durian levels and finds the bird's place relative to the hull. Its members need a level
// in play, except for Levels and Ring.
class DurianTest : public GameFixture {
 public:
  static std::vector<LevelEntry> Levels(const LevelSettings& s, int detonators, int lasers = 0) {
    CornSettings c;
    c.seedPrefab = "DurianSeed";
    c.laserSeedsAmount = lasers;
    c.middle = "durian/middle";
    c.back = "";
    DurianSettings d;
    d.detonatorsOnStart = detonators;
    std::vector<LevelEntry> levels;
    for (int i = 0; i < Gameplay::levelsCount; ++i)
      levels.push_back(LevelEntry{Durian::MakeTemplate(s, c, d), "Durian", Level::Durian, false, {0, 0.5f, 0}});
    return levels;
  }
  // Hides the fixture's Ring, so the base version has to be named in full; an unqualified call
  // would call itself. Slices and bird pass each other at 30 + 60 = 90 degrees per second.
  static LevelSettings Ring(int seeds, int bad) {
    LevelSettings s = GameFixture::Ring(seeds, bad);
    s.radius = 1.4f;
    s.speed = 30;
    s.henSpeed = -60;
    return s;
  }
  Level& TheLevel() { return *Gameplay::Instance()->GetCurrentLevel(); }
  /// Degrees from the bird, seen from the ring's centre, to the nearest unpressed detonator.
  float OffDetonator() {
    const engine::Vec3 c = TheLevel().GetSeedHolder()->GetPosition();
    const engine::Vec3 bird = Hen::Instance()->GetNode().GetPosition();
    const float beta = std::atan2(bird.y - c.y, bird.x - c.x) * engine::kRad2Deg;
    // Stays at 360 when no detonator is left, so a strike on one then times out and a strike
    // between them happens at once.
    float best = 360;
    const std::vector<int> slots = LevelState()["detonators"];
    for (int slot : slots) {
      // The hull has 24 slots of 15 degrees each, and they turn with the seed holder.
      const float angle = TheLevel().GetSeedHolder()->GetRotation() + static_cast<float>(slot) * 15;
      float d = std::fmod(std::fabs(angle - beta), 360.0f);
      // Takes the shorter way round: 350 degrees apart counts as 10.
      best = std::min(best, d > 180 ? 360 - d : d);
    }
    return best;
  }
  /// Runs until the bird stands within `within` degrees of a detonator (or, with `outside`,
  /// further than that from every one), then strikes. False on time-out.
  bool StrikeDetonator(float within = 3, bool outside = false) {
    // Gives up after 1200 frames, or 20 s. At 90 degrees per second the bird moves 1.5 degrees a
    // frame, so it cannot step over the 6 degree window around a detonator.
    for (int i = 0; i < 60 * 20; ++i) {
      // With outside set the comparison is reversed, and the strike comes when no detonator is
      // within reach.
      if ((OffDetonator() < within) != outside) {
        Strike();
        return true;
      }
      Frames(1);
    }
    return false;
  }
  bool Lost() { return Controller()["isPaused"].get<bool>(); }
};

// A seed count and the name of the slice shape it should get.
struct ShapeCase {
  int seeds;
  const char* shape;
};

class DurianShapeTest : public DurianTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(DurianShapeTest, SlicesAreEqualAndTheirShapeFollowsTheSeedCount) {
  const ShapeCase& c = GetParam();
  PlayLevel(Levels(Ring(c.seeds, 3), 4), 0);
  const nlohmann::json seeds = LevelState()["seeds"];
  ASSERT_EQ(seeds.size(), static_cast<size_t>(c.seeds));
  // Half the arc of one slice at radius 1.4. With 15 slices that is 12 degrees, or about 0.293.
  const float halfArc = 180.0f / static_cast<float>(c.seeds) * 1.4f * engine::kPi / 180.0f;
  for (const auto& seed : seeds) {
    EXPECT_EQ(seed["shape"], c.shape);
    EXPECT_NEAR(seed["seedRadius"].get<float>(), halfArc, 1e-5);
  }
  // Equal widths: neighbours are all 360/N apart around the ring.
  auto& all = TheLevel().GetAllSeeds();
  // Neighbours are a chord of 2 * 1.4 * sin(pi / N) apart, about 0.582 for 15 slices.
  for (size_t i = 0; i + 1 < all.size(); ++i)
    EXPECT_NEAR((all[i]->GetNode().GetPosition() - all[i + 1]->GetNode().GetPosition()).Length(),
                2 * 1.4f * std::sin(engine::kPi / static_cast<float>(c.seeds)), 1e-4);
}

// In the first four rings the shape's name is the slice's angle, as 360 / 15 = 24. Sixteen slices
// of 22.5 degrees have no shape of their own and take "15".
INSTANTIATE_TEST_SUITE_P(Rings, DurianShapeTest,
                         ::testing::Values(ShapeCase{15, "24"}, ShapeCase{18, "20"}, ShapeCase{20, "18"},
                                           ShapeCase{24, "15"}, ShapeCase{16, "15"}),
                         [](const auto& info) { return "seeds" + std::to_string(info.param.seeds); });

TEST_F(DurianTest, TheHullStartsClosedWithDetonatorsInDistinctSlotsAndNoTicking) {
  PlayLevel(Levels(Ring(15, 3), 9), 0);
  const nlohmann::json level = LevelState();
  EXPECT_EQ(level["fruitType"], "Durian");
  EXPECT_EQ(level["class"], "Durian");
  EXPECT_TRUE(level["hullPresent"].get<bool>());
  const std::vector<int> slots = level["detonators"];
  EXPECT_EQ(slots.size(), 9u);
  // A set drops duplicates, so nine entries mean nine different slots.
  EXPECT_EQ(std::set<int>(slots.begin(), slots.end()).size(), 9u);
  for (int s : slots) EXPECT_TRUE(s >= 0 && s < 24);
  EXPECT_EQ(level["progress"], 0.0f);
  EXPECT_EQ(level["bombAnimation"], "bomb_idle1");
  EXPECT_FALSE(level["timerSound"]["playing"].get<bool>()) << "the ticking waits for the first press";
  // Outside the hull: the bird waits beyond the ring of slices.
  const float away = (Hen::Instance()->GetNode().GetPosition() - TheLevel().GetSeedHolder()->GetPosition()).Length();
  EXPECT_NEAR(away, Durian::kHullBirdRadius * 1.4f, 1e-3);
}

TEST_F(DurianTest, DetonatorsFollowTheClockSecondWhateverWasDrawnBefore) {
  // Earlier levels, particles and worms leave the shared generator anywhere.
  auto slotsAt = [this](int second, int32_t earlierDraws, std::vector<int>& slots) {
    engine::Engine::Get().Reset();
    engine::Input::Reset();
    engine::Clock::FixSecond(second);
    // Puts the shared generator in a chosen state before the level starts, as earlier draws would.
    engine::Random::InitState(earlierDraws);
    PlayLevel(Levels(Ring(15, 3), 6), 0);
    slots = LevelState()["detonators"].get<std::vector<int>>();
    std::sort(slots.begin(), slots.end());
  };
  std::vector<int> first, again;
  slotsAt(7, 1, first);
  // Same clock second but another generator state: the slots must not change.
  slotsAt(7, 99, again);
  EXPECT_EQ(first, again);
  // Equal layouts collapse in the set. One second that differs from second 7 is enough, since two
  // seconds may happen to draw the same slots.
  std::set<std::vector<int>> layouts{first};
  for (int second : {8, 30, 59}) {
    slotsAt(second, 1, again);
    layouts.insert(again);
  }
  EXPECT_GT(layouts.size(), 1u) << "every clock second lays the hull out alike";
}

TEST_F(DurianTest, AStrikeBetweenDetonatorsFailsTheLevel) {
  PlayLevel(Levels(Ring(15, 3), 3), 0);
  // Waits until the bird is at least 10 degrees from every detonator, so the strike hits bare
  // hull.
  ASSERT_TRUE(StrikeDetonator(10, true));
  EXPECT_TRUE(Lost());
}

TEST_F(DurianTest, APressQuickensTheTickingAndTheSameSlotStruckAgainFails) {
  PlayLevel(Levels(Ring(15, 3), 4), 0);
  ASSERT_TRUE(StrikeDetonator());
  nlohmann::json level = LevelState();
  EXPECT_FALSE(Lost());
  EXPECT_TRUE(level["hullPresent"].get<bool>());
  EXPECT_EQ(level["detonators"].size(), 3u);
  // One of four detonators is pressed, so the progress is 1 / 4 and the pitch 1 + 0.25 * 0.25 =
  // 1.0625.
  EXPECT_FLOAT_EQ(level["progress"].get<float>(), 0.25f);
  EXPECT_EQ(level["bombAnimation"], "bomb_idle2");
  EXPECT_TRUE(level["timerSound"]["playing"].get<bool>());
  EXPECT_FLOAT_EQ(level["timerSound"]["pitch"].get<float>(), 1 + 0.25f * 0.25f);
  // The pressed detonator is no target any more: the same place struck again fails.
  Frames(8);
  // Half a slot is 7.5 degrees. Any closer, and the next strike could press another detonator
  // instead of failing.
  ASSERT_GT(OffDetonator(), 7.5f) << "another detonator is next to the pressed one";
  Strike();
  EXPECT_TRUE(Lost());
}

TEST_F(DurianTest, TheLastPressBlowsTheHullAwayAndTheBirdStepsOntoTheRing) {
  // With a single detonator the first press is also the last.
  PlayLevel(Levels(Ring(15, 3), 1), 0);
  const int good = LevelState()["goodSeedCounter"];
  ASSERT_TRUE(StrikeDetonator());
  const nlohmann::json level = LevelState();
  EXPECT_FALSE(level["hullPresent"].get<bool>());
  EXPECT_FALSE(level["timerSound"]["playing"].get<bool>());
  EXPECT_EQ(Section("camera")["state"], "Base Layer.CameraShake");
  EXPECT_EQ(level["goodSeedCounter"], good) << "the blast takes no seed";
  const float away = (Hen::Instance()->GetNode().GetPosition() - TheLevel().GetSeedHolder()->GetPosition()).Length();
  // The bird stood at kHullBirdRadius times this radius while the hull was closed.
  EXPECT_NEAR(away, 1.4f, 1e-3) << "the bird rides the ring of slices now";
  // From now on it is a corn: a good slice is eaten, and a strike that reaches nothing is quiet.
  ASSERT_TRUE(StrikeWhen(Is("Good")));
  EXPECT_EQ(LevelState()["goodSeedCounter"], good - 1);
  EXPECT_FALSE(Lost());
}

TEST_F(DurianTest, WormsWaitForTheHullToGo) {
  PlayLevel(Levels(Ring(15, 4), 2), 0);
  auto wormsOut = [&] {
    int worms = 0;
    const nlohmann::json seeds = LevelState()["seeds"];
    for (const auto& seed : seeds) worms += seed["state"] == "Worm";
    return worms;
  };
  // Looks once a second for 8 s, far longer than the two seconds a worm needs once the hull is
  // gone.
  for (int i = 0; i < 8; ++i) {
    Seconds(1);
    EXPECT_EQ(wormsOut(), 0) << "second " << i;
  }
  ASSERT_TRUE(StrikeDetonator());
  // The pressed slot has left the list, so this waits for the other detonator.
  ASSERT_TRUE(StrikeDetonator());
  ASSERT_FALSE(LevelState()["hullPresent"].get<bool>());
  Seconds(2.2);
  // Exactly one worm: the wait starts at the blast, and the seconds spent under the hull do not
  // count towards it.
  EXPECT_EQ(wormsOut(), 1) << "the first worm comes two seconds after the blast";
}

TEST_F(DurianTest, ColourSwitchedSlicesLookGoodWhileTheyAreGood) {
  PlayLevel(Levels(Ring(15, 3), 1), 0);
  ASSERT_TRUE(StrikeDetonator());
  Seed* bad = nullptr;
  for (Seed* s : TheLevel().GetAllSeeds())
    if (s->GetSeedType() == SeedType::Bad) bad = s;
  ASSERT_NE(bad, nullptr);
  // The cast relies on the levels of this fixture using the DurianSeed prefab for their slices.
  auto* slice = static_cast<DurianSeed*>(bad);
  EXPECT_EQ(slice->Skin(), "bad");
  // The skin follows what the slice currently counts as: it turns normal on converting in, goes
  // back to bad on converting out and is empty once eaten.
  bad->ConvertIn();
  EXPECT_EQ(slice->Skin(), "normal");
  bad->ConvertOut();
  EXPECT_EQ(slice->Skin(), "bad");
  bad->WasEaten();
  EXPECT_EQ(slice->Skin(), "empty");
}

TEST_F(DurianTest, DetonatorCountsOutsideOneToTwentyFourAreRefusedNamingTheField) {
  RegisterFruitClasses();
  // The nearest counts outside the allowed range; 24 is also the number of slots on the hull.
  for (int count : {0, 25}) {
    nlohmann::json entry = nlohmann::json::parse(R"({"class": "Durian", "seedsAmount": 15, "badSeedsAmount": 2,
      "bombsAmount": 0, "radius": 1.4, "speed": 30, "henSpeed": -60, "insectPresent": false, "tutorialType": "TT_None",
      "hasFog": false, "gameplayChangingSeedType": "GCST_None", "laserSeedsAmount": 0, "colorSeedsAmount": 0,
      "seedPrefab": "DurianSeed", "insectPrefab": "GoodInsect", "laserPrefab": "LaserBeam",
      "laserPrefabBoom": "LaserBoom", "middle": "durian/middle", "back": ""})");
    entry["detonatorsOnStart"] = count;
    const nlohmann::json table = {{"levels", {entry}}};
    engine::DataReader reader(table, "trial.json");
    EXPECT_TRUE(LevelCatalog::Read(reader, 1, 260).empty()) << count;
    // The error gives the full path to the field, including the index of the entry in the level
    // list.
    EXPECT_NE(reader.FirstError().find("/levels/0/detonatorsOnStart"), std::string::npos) << reader.FirstError();
  }
}

}  // namespace
}  // namespace grainfall::test
