/*
 * Checks corn levels: how the cob is laid out, what bombs, lasers and respawn seeds do to it, how
 * the bird settles on its holder and how the camera shakes. Layout tests call LayOut and look at
 * the first frame, while the others use PlayLevel and then strike or let time pass. Several tests
 * read both the seed objects and the state snapshot, because the good seed counter has to agree
 * with what happens to the seeds. A test that starts several levels resets the engine between
 * them.
 */
#include <algorithm>
#include <numeric>

#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

// Gives the tests the running cob and its seeds. The accessors need a level in play, so LayOut or
// PlayLevel has to come first.
class CornTest : public GameFixture {
 public:
  // The cast result is dereferenced at once, so the current level has to be a Corn.
  Corn& TheCorn() { return *dynamic_cast<Corn*>(Gameplay::Instance()->GetCurrentLevel()); }
  std::vector<Seed*>& Seeds() { return TheCorn().GetAllSeeds(); }
  // Gives the first seed of the type in ring order, or -1 when there is none; check the result
  // before indexing with it.
  int IndexOf(SeedType type) {
    auto& seeds = Seeds();
    for (size_t i = 0; i < seeds.size(); ++i)
      if (seeds[i]->GetSeedType() == type) return static_cast<int>(i);
    return -1;
  }
  /// Starts the level and stops on its first frame, when the cob has just been laid out.
  void LayOut(const LevelSettings& s, const CornSettings& c = {}) {
    RegisterGameScenes(CornLevels(s, c));
    Gameplay::StartStraightIntoLevel(0);
    ASSERT_TRUE(engine::Engine::Get().LoadSceneNow("Scene1"));
    Frames(1);
    ASSERT_NE(Gameplay::Instance()->GetCurrentLevel(), nullptr);
  }
  nlohmann::json Layout() { return LevelState()["seeds"]; }
};

// One ring to lay out; the name becomes the suffix of the test's name.
struct LayoutCase {
  const char* name;
  int seeds, bad, bombs, lasers, colors;
};

class CornLayoutTest : public CornTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CornLayoutTest, SpecialsKeepAwayFromTheTopWithoutAGameplaySeed) {
  const LayoutCase& c = GetParam();
  // Steps through the clock seconds 0, 7, 14 and so on up to 56, which gives nine layouts for each
  // ring.
  for (int second = 0; second < 60; second += 7) {
    engine::Clock::FixSecond(second);
    LayOut(Ring(c.seeds, c.bad, c.bombs), CornSettings{c.lasers, c.colors});
    const int n = c.seeds;
    for (int i = 0; i < n; ++i) {
      const SeedType t = Seeds()[static_cast<size_t>(i)]->GetSeedType();
      if (t == SeedType::Bomb || t == SeedType::Laser || t == SeedType::Color) {
        // The top of the cob lies where the list wraps round, so the first three and the last four
        // places are barred. With 20 seeds a special may stand at 3 to 15.
        EXPECT_TRUE(i >= 3 && i <= n - 5) << "second " << second << ": special at " << i;
      }
    }
    // Every bomb and laser has bad seeds on both sides.
    for (int i = 0; i < n; ++i) {
      const SeedType t = Seeds()[static_cast<size_t>(i)]->GetSeedType();
      if (t != SeedType::Bomb && t != SeedType::Laser) continue;
      // The neighbours wrap round the ring: with n = 20, the seed before index 0 would be (0 + 19)
      // % 20 = 19.
      EXPECT_EQ(Seeds()[static_cast<size_t>((i + 1) % n)]->GetSeedType(), SeedType::Bad);
      EXPECT_EQ(Seeds()[static_cast<size_t>((i + n - 1) % n)]->GetSeedType(), SeedType::Bad);
    }
    // The next pass lays out a new level, so the engine is emptied and given a sampler again.
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
  }
}

TEST_P(CornLayoutTest, WidthsFillTheCircleAndSpecialsShareOneWidth) {
  const LayoutCase& c = GetParam();
  LayOut(Ring(c.seeds, c.bad, c.bombs), CornSettings{c.lasers, c.colors});
  const auto& widths = TheCorn().GetAngleSizes();
  const auto& angles = TheCorn().GetAngles();
  ASSERT_EQ(widths.size(), static_cast<size_t>(c.seeds));
  EXPECT_NEAR(std::accumulate(widths.begin(), widths.end(), 0.0), 360.0, 1e-3);
  // An angle marks the middle of its seed. The first seed therefore starts at 0 degrees and the
  // last one ends at 360, with no gap at the seam.
  EXPECT_NEAR(angles.front(), widths.front() / 2, 1e-4);
  EXPECT_NEAR(angles.back() + widths.back() / 2, 360.0, 1e-3);
  std::vector<float> special;
  for (size_t i = 0; i < widths.size(); ++i) {
    const SeedType t = Seeds()[i]->GetSeedType();
    if (t == SeedType::Bomb || t == SeedType::Laser || t == SeedType::Color) special.push_back(widths[i]);
    EXPECT_GE(widths[i], *std::min_element(widths.begin(), widths.end()));
  }
  for (float w : special) EXPECT_NEAR(w, special.front(), 1e-4);
  // A seed of average width is 20·radius/N wide in scale units; wider seeds are larger.
  const float r = 1.6f;
  const float n = static_cast<float>(c.seeds);
  for (size_t i = 0; i < widths.size(); ++i)
    EXPECT_NEAR(Seeds()[i]->GetNode().localScale().x, 20 / n * r * widths[i] / (360 / n), 1e-4);
}

TEST_P(CornLayoutTest, TheSameClockSecondLaysOutTheSameCob) {
  const LayoutCase& c = GetParam();
  LayOut(Ring(c.seeds, c.bad, c.bombs), CornSettings{c.lasers, c.colors});
  const nlohmann::json first = Layout();
  const std::vector<float> widths = TheCorn().GetAngleSizes();
  engine::Engine::Get().Reset();
  engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
  LayOut(Ring(c.seeds, c.bad, c.bombs), CornSettings{c.lasers, c.colors});
  // Both comparisons are exact, without a tolerance, so the second layout has to repeat the first
  // to the last bit.
  EXPECT_EQ(Layout(), first);
  EXPECT_EQ(TheCorn().GetAngleSizes(), widths);
}

INSTANTIATE_TEST_SUITE_P(Cobs, CornLayoutTest,
                         ::testing::Values(LayoutCase{"plain", 12, 3, 0, 0, 0}, LayoutCase{"bombs", 20, 4, 2, 0, 0},
                                           LayoutCase{"everything", 26, 6, 2, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CornTest, TheNearestSeedCarriesTheFieldsOfItsEntryInTheSeedList) {
  LayOut(Ring(12, 3, 0));
  EXPECT_EQ(LevelState()["fruitType"], "Corn");
  EXPECT_EQ(LevelState()["class"], "Corn");
  // Waits up to 90 frames for a seed to come near; the first one found settles the test.
  for (int i = 0; i < 90; ++i) {
    // The nearest seed and the seed list come from one snapshot, so both describe the same frame.
    const nlohmann::json snapshot = Snapshot();
    const nlohmann::json& nearest = snapshot["controller"]["nearest"];
    if (!nearest.is_null()) {
      const nlohmann::json& entry = snapshot["level"]["seeds"][nearest["index"].get<size_t>()];
      // The nearest seed may carry more than its list entry, such as the distance, but it must not
      // lack or change a field of it.
      for (const auto& [field, value] : entry.items()) EXPECT_EQ(nearest[field], value) << field;
      EXPECT_TRUE(nearest.contains("distance"));
      return;
    }
    Frames(1);
  }
  FAIL() << "no seed came within reach in 1.5 s";
}

TEST_F(CornTest, GoodSeedCountMatchesTheLayout) {
  LayOut(Ring(20, 5, 1), CornSettings{1, 1});
  int good = 0;
  // Only seeds of the Good type count; bad seeds, the bomb, the laser and the colour seed do not.
  for (Seed* s : Seeds()) good += s->GetSeedType() == SeedType::Good;
  EXPECT_EQ(LevelState()["goodSeedCounter"], good);
  EXPECT_EQ(LevelState()["goodSeedsOnStart"], good);
  EXPECT_EQ(LevelState()["wormCounter"], 3);
}

// One blast: which neighbour is already gone, and the offsets from the bomb that the blast itself
// has to take.
struct BombCase {
  const char* name;
  int alreadyEaten;  ///< offset from the bomb of a seed eaten before the blast (0: none)
  std::vector<int> taken;
};

class BombTest : public CornTest, public ::testing::WithParamInterface<BombCase> {};

TEST_P(BombTest, ABombTakesTwoPlacesOnEachSide) {
  PlayLevel(CornLevels(Ring(14, 2, 1)), 0);
  const int n = 14;
  const int bomb = IndexOf(SeedType::Bomb);
  ASSERT_GE(bomb, 0);
  auto at = [&](int offset) { return Seeds()[static_cast<size_t>((bomb + offset + n) % n)]; };
  // Eats the neighbour by a direct call, so the bird does not have to strike it.
  if (GetParam().alreadyEaten != 0) at(GetParam().alreadyEaten)->WasEaten();
  std::vector<SeedState> before;
  // Holds offsets -3 to 3 at indexes 0 to 6, hence the + 3 when it is read below.
  for (int o = -3; o <= 3; ++o) before.push_back(at(o)->GetSeedState());
  int goodTaken = 0;
  for (int o : GetParam().taken) goodTaken += at(o)->GetSeedType() == SeedType::Good;
  // Read after the early eating, so the difference measured later belongs to the blast alone.
  const int goodBefore = LevelState()["goodSeedCounter"];
  ASSERT_TRUE(StrikeWhen([&](const nlohmann::json& nearest) { return nearest["index"] == bomb; }));
  EXPECT_EQ(LevelState()["goodSeedCounter"], goodBefore - goodTaken);
  EXPECT_EQ(Controller()["isPaused"], false) << "bad neighbours go without failing";
  // Offsets 3 and -3 lie just outside the blast and must keep their state. That holds with an
  // eaten neighbour too: the blast covers places, so it does not reach one seed further to make up
  // for the gap.
  for (int o = -3; o <= 3; ++o) {
    const bool taken = std::find(GetParam().taken.begin(), GetParam().taken.end(), o) != GetParam().taken.end();
    const SeedState expected = taken || o == 0 ? SeedState::Eaten : before[static_cast<size_t>(o + 3)];
    EXPECT_EQ(at(o)->GetSeedState(), expected) << "offset " << o;
  }
  EXPECT_EQ(Section("camera")["state"], "Base Layer.CameraShake");
}

INSTANTIATE_TEST_SUITE_P(Blasts, BombTest,
                         ::testing::Values(BombCase{"whole", 0, {1, 2, -1, -2}},
                                           BombCase{"forwardEaten", 1, {2, -1, -2}},
                                           BombCase{"backwardEaten", -1, {1, 2, -2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CornTest, ALaserHitsFiveSeedsOrAsManyPlainSeedsAsAreLeft) {
  PlayLevel(CornLevels(Ring(16, 2, 0), CornSettings{1, 0}), 0);
  Corn& corn = TheCorn();
  Seed* laser = Seeds()[static_cast<size_t>(IndexOf(SeedType::Laser))];
  // Eat plain seeds one by one and ask the laser what it would hit each time.
  int plainLeft = 0;
  for (Seed* s : Seeds()) plainLeft += s->GetSeedType() == SeedType::Good || s->GetSeedType() == SeedType::Bad;
  // Sixteen seeds less the laser: 13 good and 2 bad.
  ASSERT_EQ(plainLeft, 15);
  for (Seed* s : Seeds()) {
    // Eats 12 of the 13 good seeds and stops with 3 plain seeds left, one good and two bad, which
    // is fewer than the usual five.
    if (s->GetSeedType() != SeedType::Good || plainLeft <= 3) continue;
    s->WasEaten();
    --plainLeft;
  }
  ASSERT_EQ(plainLeft, 3);
  // Calls the laser directly for its number of hits; bad seeds count as plain, or the answer could
  // not be 3.
  EXPECT_EQ(corn.LaserHuyak(laser), 3);
}

TEST_F(CornTest, APeckedLaserDestroysItsSeedsAfterOneSecond) {
  PlayLevel(CornLevels(Ring(16, 2, 0), CornSettings{1, 0}), 0);
  const int laser = IndexOf(SeedType::Laser);
  const int goodBefore = LevelState()["goodSeedCounter"];
  ASSERT_TRUE(StrikeWhen([&](const nlohmann::json& nearest) { return nearest["index"] == laser; }));
  const int goodAfterPeck = LevelState()["goodSeedCounter"];
  // Leaves out the laser, which has been pecked and would otherwise be counted among its own hits.
  auto eatenOthers = [&] {
    int eaten = 0;
    for (size_t i = 0; i < Seeds().size(); ++i)
      eaten += static_cast<int>(i) != laser && Seeds()[i]->GetSeedState() == SeedState::Eaten;
    return eaten;
  };
  EXPECT_EQ(eatenOthers(), 0) << "the hit seeds keep their state while the beams show";
  // The counter falls at the peck, ahead of the seeds' states. The blackberry differs, as there it
  // falls when the beams end.
  EXPECT_LT(goodAfterPeck, goodBefore);
  Seconds(1.1);
  const int hit = eatenOthers();
  EXPECT_TRUE(hit == 5 || hit == 4) << hit << " seeds hit (4 when the laser drew itself)";
  // The draw may include bad seeds, and destroying those with a laser does not lose the level.
  EXPECT_FALSE(Controller()["isPaused"].get<bool>());
}

TEST_F(CornTest, ASeedALaserHasTakenIsOutOfReachWhileItsBeamsShow) {
  // Too many good seeds to be won here; every good seed under the beak during the beams' second
  // is struck.
  PlayLevel(CornLevels(Ring(24, 0, 0), CornSettings{1, 0}), 0);
  const int laser = IndexOf(SeedType::Laser);
  ASSERT_GE(laser, 0);
  ASSERT_TRUE(StrikeWhen([&](const nlohmann::json& nearest) { return nearest["index"] == laser; }));
  // Each of the 60 rounds either strikes a good seed or lets one frame pass.
  for (int frame = 0; frame < 60; ++frame) {
    const nlohmann::json nearest = Controller()["nearest"];
    if (!nearest.is_null()) {
      // A seed keeps its old state while the beams show, so being taken out is what has to hide it
      // from the beak.
      EXPECT_FALSE(Seeds()[nearest["index"].get<size_t>()]->IsTakenOut()) << "frame " << frame;
    }
    if (!nearest.is_null() && nearest["type"] == "Good") {
      Strike();
    } else {
      Frames(1);
    }
  }
  // Lets the beams finish, because the seeds they hit become Eaten only then and the count below
  // goes by state.
  Seconds(0.5);
  int goodLeft = 0;
  for (Seed* seed : Seeds()) goodLeft += seed->GetSeedType() == SeedType::Good && seed->GetSeedState() != SeedState::Eaten;
  // A seed counted both at the laser's draw and at a strike would leave the counter below the
  // number of good seeds left.
  EXPECT_EQ(LevelState()["goodSeedCounter"], goodLeft) << "each good seed counted once";
}

TEST_F(CornTest, ALaserThatEmptiesTheFruitWinsBeforeItsBeams) {
  // A laser among a few seeds: over several clock seconds its draw empties the fruit at least once.
  int wins = 0;
  // Each second from 0 to 11 fixes a layout of its own; a pass that leaves good seeds is not
  // judged.
  for (int second = 0; second < 12; ++second) {
    engine::Clock::FixSecond(second);
    PlayLevel(CornLevels(Ring(8, 2, 0), CornSettings{1, 0}), 0);
    const int laser = IndexOf(SeedType::Laser);
    while (LevelState()["goodSeedCounter"].get<int>() > 1) ASSERT_TRUE(StrikeWhen(Is("Good")));
    ASSERT_TRUE(StrikeWhen([&](const nlohmann::json& nearest) { return nearest["index"] == laser; }));
    if (LevelState()["goodSeedCounter"].get<int>() <= 0) {
      ++wins;
      EXPECT_TRUE(Controller()["trimphSecond"].get<bool>());
      // The beams are still in the scene, so the win did not wait for them.
      EXPECT_NE(engine::Engine::Get().GetScene().FindIncludingInactive("LaserBeam"), nullptr)
          << "the win came while the beams still show";
    }
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
  }
  EXPECT_GT(wins, 0);
}

TEST_F(CornTest, ARespawnSeedGrowsBackAfterItsTurns) {
  LevelSettings s = Ring(12, 2);
  // Bird and cob pass each other at 90 + 30 = 120 degrees per second, so a turn takes 3 s and 1.8
  // turns take 5.4 s.
  s.henSpeed = 90;
  s.speed = -30;
  PlayLevel(CornLevels(s), 0);
  Seed* seed = Seeds()[static_cast<size_t>(IndexOf(SeedType::Good))];
  seed->InitType(SeedType::Respawn);
  const int before = LevelState()["goodSeedCounter"];
  seed->WasEaten();
  EXPECT_EQ(seed->GetSeedState(), SeedState::Respawn);
  EXPECT_NEAR(seed->EatenAnimationTimeScale(), 5.83333 / 5.4, 1e-5);
  seed->WasEaten();  // regrowing: only redrawn
  // The waits end at 5.35 s and 5.45 s, on either side of the 5.4 s. The second WasEaten above
  // must not start the time again.
  Seconds(5.35);
  EXPECT_EQ(seed->GetSeedState(), SeedState::Respawn);
  Seconds(0.1);
  EXPECT_EQ(seed->GetSeedState(), SeedState::Default);
  // The seed was eaten by a direct call instead of a strike, so the net change is the one that
  // regrowth adds.
  EXPECT_EQ(LevelState()["goodSeedCounter"], before + 1);
}

// A displacement of the bird from its holder, with the number of frames it takes to come back.
struct SettleCase {
  const char* name;
  engine::Vec3 offset;
  float turned;
  int framesToSettle;
};

class SettleTest : public CornTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettleTest, TheBirdGlidesAndTurnsOntoItsHolder) {
  PlayLevel(CornLevels(Ring(12, 2)), 0);
  engine::Node& bird = Hen::Instance()->GetNode();
  ASSERT_NE(bird.GetParent(), nullptr);
  // Position and rotation are relative to the holder, so settled means that both are zero.
  bird.SetLocalPosition(GetParam().offset);
  bird.SetLocalRotation(GetParam().turned);
  auto settled = [&] { return bird.localPosition().Length() < 1e-5f && std::fabs(bird.localRotation()) < 1e-3f; };
  // Checks the frame before as well, which pins the settling to one frame: a quarter turn is
  // unfinished after 29 frames and done after 30.
  Frames(GetParam().framesToSettle - 1);
  EXPECT_FALSE(settled()) << "settled too early";
  Frames(1);
  EXPECT_TRUE(settled());
  // Settled allows a small remainder; one frame later position and rotation must be exactly zero.
  Frames(1);
  EXPECT_EQ(bird.localPosition(), engine::Vec3{});
  EXPECT_EQ(bird.localRotation(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, SettleTest,
                         ::testing::Values(SettleCase{"near", {0.02f, 0, 0}, 0, 1},
                                           SettleCase{"oneUnit", {0, 1, 0}, 0, 12},
                                           SettleCase{"quarterTurn", {}, 90, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CornTest, CameraPushShakesAlongItsAngleAndEndsAtItsStart) {
  PlayLevel(CornLevels(Ring(12, 2)), 0);
  CameraBehavior* camera = CameraBehavior::Instance();
  const engine::Vec3 start = camera->GetNode().GetPosition();
  // An angle of 90 degrees pushes along y, so x has to stay where it was.
  camera->Push(90);
  float widest = 0;
  for (int i = 0; i < 11; ++i) {
    Frames(1);
    const engine::Vec3 p = camera->GetNode().GetPosition();
    EXPECT_NEAR(p.x, start.x, 1e-5);
    // Measured as a distance, so a swing to either side counts.
    widest = std::max(widest, std::fabs(p.y - start.y));
  }
  EXPECT_GT(widest, 0.2f);
  // The shake is over after 13 frames in all, and the camera is back at its start with its
  // animator enabled.
  Frames(2);
  EXPECT_NEAR(camera->GetNode().GetPosition().y, start.y, 1e-5);
  EXPECT_TRUE(camera->IsAnimatorEnabled());
}

}  // namespace
}  // namespace grainfall::test
