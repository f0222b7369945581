/*
 * Plays levels of a turning ring of sectors and checks how it gains and loses speed, how its
 * sectors are drawn and hit, and which level data is accepted. Disc and Spin build the settings,
 * Start turns them into level entries and plays the first, and the tests then strike, let frames
 * pass and read the outcome. Results come partly from the level's JSON state and partly from the
 * live objects, so Start has to run before the accessors. Several tests shrink seedsWidth to 0.01
 * so that strikes miss and the kick to the speed is seen alone.
 */
#include <cmath>

#include "engine/core/DataReader.h"
#include "engine/render/SpriteRenderer.h"
#include "fruits/Rotator.h"
#include "fruits/SectorSeed.h"
#include "play/level/LevelCatalog.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

// The accessors look up the current level again on each call and keep no pointer between calls, so
// they follow whatever level Start played last.
class RotatorTest : public GameFixture {
 public:
  static CornSettings Sectors() {
    CornSettings c;
    c.seedPrefab = "SectorSeed";
    c.middle = "rotator/middle";
    c.back = "rotator/back";
    return c;
  }
  // One step bleeds off over timeToStop seconds, a rate of step / timeToStop. The default, the
  // largest float, makes that rate so small that the speed does not change in a test.
  static RotatorSettings Spin(float step, float timeToStop = std::numeric_limits<float>::max(), float top = 40) {
    RotatorSettings r;
    r.rotationSpeedStep = step;
    r.timeToStop = timeToStop;
    r.topSpeed = top;
    r.layerDepth = 0.5f;
    return r;
  }
  static LevelSettings Disc(int seeds, int bad, float speed = 10) {
    LevelSettings s;
    s.seedsAmount = seeds;
    s.badSeedsAmount = bad;
    s.radius = 1.4f;
    s.speed = speed;
    s.henSpeed = -60;
    s.tutorialType = TT_GoodAndBad;  // no worms
    return s;
  }
  // Fills the whole list of Gameplay::levelsCount entries with the same level, though only index 0
  // is played.
  void Start(const LevelSettings& s, const RotatorSettings& r) {
    std::vector<LevelEntry> levels;
    for (int i = 0; i < Gameplay::levelsCount; ++i)
      levels.push_back(LevelEntry{Rotator::MakeTemplate(s, Sectors(), r), "Rotator", Level::Rotator, false, {0, 0.5f, 0}});
    PlayLevel(std::move(levels), 0);
  }
  Rotator& TheRotator() { return *dynamic_cast<Rotator*>(Gameplay::Instance()->GetCurrentLevel()); }
  // The index is not checked and the cast result is dereferenced at once, so i must be below the
  // number of seeds and the level must use the SectorSeed prefab.
  SectorSeed& Sector(size_t i) { return *dynamic_cast<SectorSeed*>(TheRotator().GetAllSeeds()[i]); }
  float Speed() { return LevelState()["currentRotationSpeed"].get<float>(); }
  float HolderAngle() { return TheRotator().GetSeedHolder()->localRotation(); }
  // Being paused is not enough to count as a failure; trimphSecond must be unset as well.
  bool Failed() { return Controller()["isPaused"].get<bool>() && !Controller()["trimphSecond"].get<bool>(); }
};

TEST_F(RotatorTest, StandsStillUntilTheFirstStrikeEvenBelowItsFloor) {
  LevelSettings s = Disc(14, 3, 15);
  s.seedsWidth = 0.01f;  // every strike misses: only the kick is seen
  Start(s, Spin(30));
  EXPECT_EQ(LevelState()["fruitType"], "Rotator");
  const float angle = HolderAngle();
  Seconds(2);
  EXPECT_EQ(Speed(), 0.0f);
  EXPECT_EQ(HolderAngle(), angle) << "the floor never raises the speed by itself";
  Strike();
  EXPECT_FLOAT_EQ(Speed(), 30.0f) << "a strike that misses still kicks the ring";
  Frames(30);
  // The strike's own frame turns the ring too, so 31 frames at 60 a second give 30 * 31 / 60 =
  // 15.5 degrees. The tolerance is a little over one frame's turn of 0.5.
  EXPECT_NEAR(HolderAngle() - angle, 30.0f * 31 / 60, 0.6f);
}

TEST_F(RotatorTest, ExtraSpeedBleedsOffToTheFloorAndStaysThere) {
  LevelSettings s = Disc(14, 3, 10);
  s.seedsWidth = 0.01f;
  Start(s, Spin(30, 2));  // one step bleeds off in 2 s
  for (int i = 0; i < 3; ++i) Strike();
  // Each of the three frames bled off 15/60 already.
  EXPECT_NEAR(Speed(), 90.0f - 0.75f, 0.01f);
  Seconds(1);
  EXPECT_NEAR(Speed(), 90.0f - 0.75f - 15.0f, 0.01f);
  // Ten seconds at 15 a second would take off 150, far more than the 74.25 left, so only the floor
  // can stop the fall at 10. One frame takes off 0.25, which the tolerance of 0.3 covers.
  Seconds(10);
  EXPECT_NEAR(Speed(), 10.0f, 0.3f) << "down to the floor, the level's speed while nothing is eaten";
  const float settled = Speed();
  Seconds(2);
  EXPECT_EQ(Speed(), settled);
  EXPECT_EQ(LevelState()["floor"].get<float>(), 10.0f);
}

TEST_F(RotatorTest, WithTheDefaultTimeToStopTheSpeedNeverBleedsOff) {
  LevelSettings s = Disc(14, 3, 0);
  s.seedsWidth = 0.01f;
  // The level's speed is 0 here, so the floor cannot be what holds the two kicks of 25 at 50.
  Start(s, Spin(25));
  Strike();
  Strike();
  Seconds(5);
  EXPECT_FLOAT_EQ(Speed(), 50.0f);
}

TEST_F(RotatorTest, TheFloorRisesAsGoodSectorsAreEaten) {
  Start(Disc(14, 0, 10), Spin(60, 3, 50));
  const int onStart = LevelState()["goodSeedsOnStart"];
  ASSERT_EQ(onStart, 14);
  for (int eaten = 1; eaten <= 3; ++eaten) {
    ASSERT_TRUE(StrikeWhen(Is("Good")));
    Frames(1);
    // With a level speed of 10 and a top of 50, a good sector lifts the floor by 40 / 14, about
    // 2.86, giving 12.86, 15.71 and 18.57.
    EXPECT_NEAR(LevelState()["floor"].get<float>(), 10.0f + 40.0f * static_cast<float>(eaten) / 14, 1e-3);
  }
  // The speed falls to the raised floor, not to the level's speed (within one frame's fall).
  Seconds(12);
  // The fall is 60 / 3 = 20 a second, so even three full kicks, 180, come down to 18.57 in about 8
  // of the 12 seconds.
  EXPECT_NEAR(Speed(), 10.0f + 40.0f * 3 / 14, 0.4f);
}

TEST_F(RotatorTest, AStrikeThatCatchesTheInsectDoesNotKick) {
  LevelSettings s = Disc(14, 0, 0);
  s.insectPresent = true;
  s.seedsWidth = 0.01f;
  Start(s, Spin(20));
  // The insect circles against the bird; wait until the bird is over it.
  bool over = false;
  // Waits at most 20 seconds of frames. The insect is fetched anew each frame because it may be
  // null, and the limit of 0.8 keeps the strike clear of the edge of its reach.
  for (int i = 0; i < 60 * 20 && !over; ++i) {
    Frames(1);
    Insect* insect = TheRotator().GetInsect();
    over = insect != nullptr && insect->HowIsPointIn(Hen::Instance()->GetNode().GetPosition()) < 0.8f;
  }
  ASSERT_TRUE(over);
  Insect* insect = TheRotator().GetInsect();
  Strike();
  EXPECT_TRUE(insect->IsEaten());
  // A kick would have left the speed at 20.
  EXPECT_EQ(Speed(), 0.0f);
}

TEST_F(RotatorTest, SectorsTileTheRingWithTheSeamAtZeroClosed) {
  Start(Disc(13, 4, 0), Spin(20));
  // The ring band runs from 1.25 to 1.75. The checks below stay 0.01 or more away from these
  // radii, which is wider than one pixel (1 / 128, about 0.008), so edge pixels are not judged.
  const float r = 1.4f, in = r - 0.15f, out = r + 0.35f;
  Rotator& rotator = TheRotator();
  const size_t n = rotator.GetAllSeeds().size();
  // Each pixel of a shape stands for the point of the holder's plane it was sampled at.
  struct Sample {
    float rho, theta;
    bool opaque;
  };
  auto samples = [&](size_t i) {
    std::vector<Sample> all;
    const engine::Vec3 middle = Sector(i).GetFlat()->localPosition();
    for (int v = 0; v < 128; ++v)
      for (int u = 0; u < 128; ++u) {
        // The shape covers a 1 x 1 square around the flat's middle, with pixel 64 at the centre: u
        // = 0 lies 0.5 to the left of it and u = 64 right on it.
        const engine::Vec3 p = middle + engine::Vec3{(u - 64) / 128.0f, (v - 64) / 128.0f, 0};
        float theta = std::atan2(p.y, p.x) * engine::kRad2Deg;
        // atan2 gives -180 to 180; shifting the negative half puts angles just below the seam near
        // 360 instead of near 0.
        if (theta < 0) theta += 360;
        // v grows upwards while image rows run downwards, so the row is flipped. Without this the
        // sector would be compared with its mirror image.
        all.push_back({p.Length(), theta, Sector(i).GetShape().At(u, 127 - v)[3] == 255});
      }
    return all;
  };
  // The first sector starts at angle 0, so its width is also the angle of its far edge.
  const float firstRight = rotator.GetAngleSizes().front();
  int seamAbove = 0, seamBelow = 0;
  for (const Sample& s : samples(0)) {
    const bool ring = s.rho > in + 0.01f && s.rho < out - 0.01f;
    if (ring && s.theta < 0.5f) {
      EXPECT_TRUE(s.opaque) << "just above 0 belongs to the first sector: " << s.theta;
      ++seamAbove;
    }
    if (ring && s.theta > 359.5f) {
      EXPECT_FALSE(s.opaque) << "just below 360 is not the first sector's";
    }
    if (s.rho > out + 0.02f || s.rho < in - 0.02f) {
      EXPECT_FALSE(s.opaque) << "outside the radii";
    }
    if (ring && s.theta > 1 && s.theta < firstRight - 1) {
      EXPECT_TRUE(s.opaque) << "inside the sector";
    }
  }
  for (const Sample& s : samples(n - 1)) {
    if (s.rho > in + 0.01f && s.rho < out - 0.01f && s.theta > 359.5f) {
      EXPECT_TRUE(s.opaque) << "just below 360 belongs to the last sector: " << s.theta;
      ++seamBelow;
    }
  }
  // Guards against an empty check: if no samples fell beside the seam, the expectations in the
  // loops would pass without testing anything.
  EXPECT_GT(seamAbove, 10);
  EXPECT_GT(seamBelow, 10);
}

TEST_F(RotatorTest, AWideSectorIsClippedToItsSquare) {
  Start(Disc(3, 0, 0), Spin(20));
  const engine::Image& shape = Sector(0).GetShape();
  int edgeOpaque = 0;
  // Walks the four borders of the shape at once. Corner pixels are counted twice, which does not
  // matter as the sum is only compared with zero.
  for (int k = 0; k < 128; ++k)
    edgeOpaque += (shape.At(k, 0)[3] == 255) + (shape.At(k, 127)[3] == 255) + (shape.At(0, k)[3] == 255) +
                  (shape.At(127, k)[3] == 255);
  EXPECT_GT(edgeOpaque, 0) << "a 120-degree sector runs off its 1 x 1 square";
}

TEST_F(RotatorTest, ReachIsMeasuredFromTheBirdsCircle) {
  Start(Disc(14, 0, 0), Spin(20));
  const Rotator& rotator = TheRotator();
  for (size_t i = 0; i < rotator.GetAngles().size(); i += 5) {
    SectorSeed& sector = Sector(i);
    const engine::Vec3 point = sector.GetDamagePoint()->localPosition();
    EXPECT_NEAR(point.Length(), 1.4f, 1e-4) << "reach point on the circle of the radius";
    // The reach is the chord from the sector's middle to its edge, which spans half its width. For
    // a sector of 25.7 degrees that is 2 * 1.4 * sin(6.43 degrees), about 0.31.
    const float half = rotator.GetAngleSizes()[i] / 2 * engine::kDeg2Rad;
    EXPECT_NEAR(sector.GetDamageDistance(), 2 * 1.4f * std::sin(half / 2), 1e-4) << "the chord to the left edge";
    const engine::Vec3 world = sector.GetDamagePoint()->GetPosition();
    EXPECT_NEAR(sector.HowIsPointIn(world + engine::Vec3{sector.GetDamageDistance(), 0, 0}), 1.0f, 1e-4);
  }
}

TEST_F(RotatorTest, BadSectorsFailAndGoodOnesVanish) {
  Start(Disc(14, 4, 10), Spin(20, 2));
  ASSERT_TRUE(StrikeWhen(Is("Good")));
  Frames(1);
  int clear = 0;
  // The good sector has to be struck before the bad one, since the bad one ends the level.
  for (size_t i = 0; i < TheRotator().GetAllSeeds().size(); ++i) {
    const bool eaten = Sector(i).GetSeedState() == SeedState::Eaten;
    if (eaten) clear += Sector(i).GetFlat()->GetComponent<engine::SpriteRenderer>()->color.a == 0 ? 1 : 0;
  }
  EXPECT_EQ(clear, 1) << "an eaten sector is drawn clear";
  ASSERT_TRUE(StrikeWhen(Is("Bad")));
  EXPECT_TRUE(Failed());
}

TEST_F(RotatorTest, LevelDataNamesTheRotatorsOwnFields) {
  RegisterGameScenes(std::vector<LevelEntry>{});
  // Starts from a complete level and changes one field: null removes it, an empty name leaves the
  // level as it is, and another value replaces it. Returns the reader's first error, or an empty
  // string if the data was accepted.
  auto firstError = [](const std::string& field, const nlohmann::json& value) {
    nlohmann::json level = {{"class", "Rotator"}, {"seedsAmount", 14}, {"badSeedsAmount", 3}, {"bombsAmount", 0},
                            {"radius", 1.4}, {"speed", 10}, {"henSpeed", -60}, {"insectPresent", false},
                            {"seedsWidth", 1.1}, {"tutorialType", "TT_None"}, {"timeFor2Stars", 20},
                            {"timeFor3Stars", 10}, {"turnsToRespawn", 1.8}, {"hasFog", false},
                            {"gameplayChangingSeedType", "GCST_None"}, {"laserSeedsAmount", 0},
                            {"colorSeedsAmount", 0}, {"seedPrefab", "SectorSeed"}, {"insectPrefab", "GoodInsect"},
                            {"laserPrefab", "LaserBeam"}, {"laserPrefabBoom", "LaserBoom"},
                            {"middle", "rotator/middle"}, {"back", "rotator/back"}, {"rotationSpeedStep", 20},
                            {"layerDepth", 0.5}};
    if (value.is_null()) {
      level.erase(field);
    } else if (!field.empty()) {
      level[field] = value;
    }
    const nlohmann::json doc = {{"levels", {level}}};
    engine::DataFile file = engine::DataFile::Parse(doc.dump(), "trial.json");
    engine::DataReader reader = file.Reader();
    LevelCatalog::Read(reader, 1, 260);
    return reader.Ok() ? std::string() : reader.FirstError();
  };
  EXPECT_EQ(firstError("", 0), "") << "topSpeed and timeToStop may be left out";
  for (const char* field : {"rotationSpeedStep", "layerDepth"}) {
    const std::string missing = firstError(field, nullptr);
    EXPECT_NE(missing.find(field), std::string::npos) << missing;
  }
  // Only the field's name is looked for in the error, so its wording may change but it must still
  // point to the bad field.
  EXPECT_NE(firstError("timeToStop", 0).find("timeToStop"), std::string::npos);
  EXPECT_NE(firstError("layerDepth", -1).find("layerDepth"), std::string::npos);
  EXPECT_NE(firstError("seedPrefab", "CornSeed").find("seedPrefab"), std::string::npos);
}

}  // namespace
}  // namespace grainfall::test
