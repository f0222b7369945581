/*
 * Pecks the UFO seed on hand-typed rings and checks what follows: the saucer's flight behind the
 * bird, the seeds it shoots, the win it can bring and the sky behind it. Frame samples the bird
 * once per frame into path, and BirdAt reads that track at a past moment, so the flight can be
 * compared with where the bird used to be. PeckUFO plays up to the launch through the same Frame,
 * so the track already reaches back before the saucer appears.
 */
#include "tests/game/powerups/PowerupFixture.h"

#include "art/OverlayRigs.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace grainfall::test {
namespace {

using T = SeedType;

class UfoTest : public PowerupFixture {
 public:
  struct Pose {
    double time, x, y;
  };
  /// Plays frames, remembering where the bird was at each game time.
  void Frame() {
    Frames(1);
    const nlohmann::json bird = Section("bird");
    path.push_back({GameTime(), bird["x"].get<double>(), bird["y"].get<double>()});
  }
  // Interpolates linearly between the samples around the wanted time: with samples at 2.0 and 2.1,
  // time 2.05 gives f = 0.5, the midpoint. A time before the first sample extends the first
  // segment backwards, and one after the last answers the newest sample. The path must hold at
  // least one sample.
  Pose BirdAt(double time) const {
    for (size_t i = 1; i < path.size(); ++i)
      if (path[i].time >= time) {
        const Pose& a = path[i - 1];
        const Pose& b = path[i];
        const double f = (time - a.time) / (b.time - a.time);
        return {time, a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
      }
    return path.back();
  }
  void PeckUFO() {
    // Waits at most twenty seconds at sixty frames a second, through Frame and not RunUntil, so
    // that the bird's track is recorded on the way.
    for (int i = 0; i < 60 * 20 && !(NearestType() == "UFO" && NearestState() == "Default"); ++i) Frame();
    ASSERT_EQ(NearestType(), "UFO");
    Strike();
    ASSERT_TRUE(Controller()["isUFOInTheSky"].get<bool>());
  }
  std::vector<Pose> path;
};

TEST_F(UfoTest, FliesTheBirdsPathBehindItAndShootsFiveGoodSeedsOnly) {
  // Every kind of seed lies on the saucer's way; no worms come (the level has a tutorial card).
  const std::vector<T> ring = Join({{T::UFO, T::Bad, T::Good, T::Bomb, T::Good, T::Laser, T::Good, T::Color, T::Good},
                                    {T::Freeze, T::Good, T::Fire, T::Respawn, T::Bad, T::Good, T::Good}});
  // The ring holds seven good seeds and one respawn seed, so five shots leave three and the level
  // is not won while the saucer flies.
  PlayLevel(TypedLevels(ring, TT_GoodAndBad), 5);
  PeckUFO();
  const double launch = GameTime();
  const nlohmann::json camera = Section("camera");
  EXPECT_GT(std::hypot(camera["x"].get<double>(), camera["y"].get<double>()), 0.01) << "the camera is pushed";
  EXPECT_TRUE(Section("nodes")["space"]["active"].get<bool>());

  double firstShot = -1;
  int followedFrames = 0;
  // Stays null until the saucer has been seen once, so its first sighting is not taken for a
  // movement.
  nlohmann::json last = nullptr;
  while (Controller()["isUFOInTheSky"].get<bool>()) {
    Frame();
    ASSERT_LT(GameTime() - launch, 30) << "the UFO never finished";
    const nlohmann::json c = Controller();
    const int shots = c["ufoShots"].get<int>();
    if (shots > 0 && firstShot < 0) firstShot = GameTime() - launch;
    if (c["ufo"].is_null()) break;
    // Whenever the saucer moves it is where the bird was 1 s ago, half a second more per shot.
    if (!last.is_null() && (c["ufo"]["x"] != last["x"] || c["ufo"]["y"] != last["y"])) {
      // After two shots, for example, the lag is 1 + 0.5 * 2 = 2 s.
      const Pose then = BirdAt(GameTime() - (1 + 0.5 * shots));
      EXPECT_NEAR(c["ufo"]["x"].get<double>(), then.x, 0.08) << "shots " << shots;
      EXPECT_NEAR(c["ufo"]["y"].get<double>(), then.y, 0.08) << "shots " << shots;
      ++followedFrames;
    }
    last = c["ufo"];
  }
  // Guards against an empty pass: the position checks above run only on frames in which the saucer
  // moved.
  EXPECT_GT(followedFrames, 30);
  EXPECT_GE(firstShot, 1 + 0.15 + 0.35);
  EXPECT_EQ(Controller()["ufoShots"], 5);
  EXPECT_EQ(Count(T::Good, SeedState::Eaten) + Count(T::Respawn, SeedState::Eaten), 5);
  for (T kept : {T::Bad, T::Bomb, T::Laser, T::Color, T::Freeze, T::Fire})
    EXPECT_EQ(Count(kept, SeedState::Eaten), 0) << Seed::TypeName(kept);
  EXPECT_EQ(LevelState()["goodSeedCounter"], UneatenGood());
  EXPECT_FALSE(Controller()["isPaused"].get<bool>());
}

TEST_F(UfoTest, AShotThatEmptiesTheFruitWinsAndTheEndStopsTheSaucer) {
  // Just two good seeds sit among the bad ones, so the second shot empties the fruit.
  PlayLevel(TypedLevels(Join({{T::UFO, T::Bad, T::Good, T::Bad}, Many(T::Bad, 3), {T::Good}, Many(T::Bad, 3)}), TT_GoodAndBad), 5);
  PeckUFO();
  for (int i = 0; i < 60 * 20 && !Controller()["trimphSecond"].get<bool>(); ++i) Frame();
  EXPECT_TRUE(Controller()["trimphSecond"].get<bool>()) << "two shots win the level";
  EXPECT_FALSE(Controller()["isUFOInTheSky"].get<bool>());
  // Two seeds are shot but the count stays at 1, because the routine ends before the winning shot
  // is added.
  EXPECT_EQ(Controller()["ufoShots"], 1) << "the winning shot ends the routine";
  Seconds(2);
  EXPECT_TRUE(Section("screens")["finalScreen"].get<bool>());
  EXPECT_FALSE(Controller()["finalScreen"]["isFail"].get<bool>());
  EXPECT_EQ(Controller()["lastLevelUnlocked"], 6);
}

TEST_F(UfoTest, ASeedTheBirdEatsWhileTheSaucerAimsIsNotCountedTwice) {
  // The bird stands still, so the saucer hovers where it is: both go for the seed under them.
  PlayLevel(TypedLevels(Join({{T::UFO}, Many(T::Good, 13)}), TT_GoodAndBad, 0), 5);
  PeckUFO();
  int strikes = 0;
  while (Controller()["isUFOInTheSky"].get<bool>() && !Controller()["trimphSecond"].get<bool>()) {
    const nlohmann::json nearest = Controller()["nearest"];
    if (!nearest.is_null() && nearest["type"] == "Good" && nearest["distance"].get<double>() < 0.5) {
      Strike();
      ++strikes;
    } else {
      // Time passes here until the seed under the bird is a good one close enough to strike, while
      // the saucer goes on aiming.
      Frame();
    }
    // Compared after each step, so a seed taken off the counter twice shows up at the step where
    // it happens.
    ASSERT_EQ(LevelState()["goodSeedCounter"], UneatenGood());
    ASSERT_LT(GameTime(), 40);
  }
  EXPECT_GT(strikes, 0);
}

TEST_F(UfoTest, TheNightSkyCoversTheWholeViewOnATallPhone) {
  // Set before the level loads, because the camera sees more of the world at this shape: its size
  // is about 6.09 instead of 5 at 1080 by 2340.
  engine::Screen::width = 1080;
  engine::Screen::height = 2340;
  PlayLevel(TypedLevels(Join({{T::UFO}, Many(T::Good, 13)}), TT_GoodAndBad), 5);
  PeckUFO();
  Seconds(1);  // the sky has come in and the camera has been pushed
  // The rig is built here just to read the size of its overlay picture; the position comes from
  // the live node in the scene.
  const auto rig = art::OverlayRigs::Space();
  const engine::Attachment* sky = rig->DefaultSkin()->Find(rig->FindSlot("overlay"), "overlay");
  ASSERT_NE(sky, nullptr);
  engine::Node* space = engine::Engine::Get().Find("space");
  engine::Node* cameraNode = engine::Engine::Get().Find("Main Camera");
  ASSERT_NE(space, nullptr);
  ASSERT_NE(cameraNode, nullptr);
  const engine::Vec2 half = cameraNode->GetComponent<engine::Camera>()->HalfExtents();
  const engine::Vec3 view = cameraNode->GetPosition(), at = space->GetPosition();
  // Both the sky and the view are centred on their nodes, so each edge lies half a size away, and
  // the sky's four edges must reach at least as far as the view's.
  EXPECT_LE(at.y - sky->height / 2, view.y - half.y) << "the grass shows under the sky";
  EXPECT_GE(at.y + sky->height / 2, view.y + half.y) << "the day shows over the sky";
  EXPECT_LE(at.x - sky->width / 2, view.x - half.x);
  EXPECT_GE(at.x + sky->width / 2, view.x + half.x);
  engine::Screen::height = 1920;
}

}  // namespace
}  // namespace grainfall::test
