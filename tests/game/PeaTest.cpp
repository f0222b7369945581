/*
 * Plays levels whose seeds are peas rolling inside pods while the bird travels a closed way made
 * of the pods and the gaps between them. The fixture builds settings and a level table, starts
 * level 0 and gives access to the live level, its peas and their positions. A pea's place is a
 * fraction of its pod from 0 to 1, while the bird's and the insect's are distances along the whole
 * way. Tests step frames and check layout, rolling, turning, blocking, blasts, the pace through
 * gaps and the errors for bad pod data.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/DataReader.h"
#include "fruits/Pea.h"
#include "play/level/LevelCatalog.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using engine::Vec2;
using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

/// Two straight pods, one along the bottom heading right and one along the top heading left, so
/// the way is a rectangle: pod 0 (4 long), a gap of 2 up the right side, pod 1 (4 long) and a
/// closing gap of 2 down the left side.
std::vector<std::vector<Vec2>> Rectangle() { return {{{-2, -1}, {2, -1}}, {{2, 1}, {-2, 1}}}; }

class PeaTest : public GameFixture {
 public:
  // Pea and bomb counts vary per test while the bird keeps a speed of 1, so it covers one unit of
  // the way each second. Tests that need time before a strike lower it.
  static LevelSettings Peas(int n, int bad = 0, int bombs = 0) {
    LevelSettings s;
    s.seedsAmount = n;
    s.badSeedsAmount = bad;
    s.bombsAmount = bombs;
    s.speed = 0;
    s.henSpeed = 1;
    return s;
  }
  static PeaSettings Pods(std::vector<std::vector<Vec2>> pods, float peaSpeed = 1) {
    PeaSettings p;
    p.pods = std::move(pods);
    p.peaSpeed = peaSpeed;
    return p;
  }
  static std::vector<LevelEntry> PeaLevels(const LevelSettings& s, const PeaSettings& p) {
    std::vector<LevelEntry> levels;
    for (int i = 0; i < Gameplay::levelsCount; ++i)
      levels.push_back(LevelEntry{Pea::MakeTemplate(s, p), "Pea", Level::Pea, s.hasFog, {0, 0.5f, 0}});
    return levels;
  }
  void Play(const LevelSettings& s, const PeaSettings& p) { PlayLevel(PeaLevels(s, p), 0); }
  /// Lays the level out and stops on its first frame, before the bird has landed.
  void LayOut(const LevelSettings& s, const PeaSettings& p) {
    // Starting from a reset engine lets a test call this repeatedly in a loop. The sampler is set
    // again after the reset, and the start level is chosen before the scene loads, since the level
    // must already exist one frame later.
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
    RegisterGameScenes(PeaLevels(s, p));
    Gameplay::StartStraightIntoLevel(0);
    ASSERT_TRUE(engine::Engine::Get().LoadSceneNow("Scene1"));
    Frames(1);
    ASSERT_NE(Gameplay::Instance()->GetCurrentLevel(), nullptr);
  }
  // Valid only while a pea level is current. The reference belongs to the running scene, so fetch
  // it again after any reload.
  Pea& ThePea() { return *dynamic_cast<Pea*>(Gameplay::Instance()->GetCurrentLevel()); }
  std::vector<Seed*>& Seeds() { return ThePea().GetAllSeeds(); }
  // The cast relies on every seed of a pea level being a PeaSeed.
  PeaSeed& PeaAt(size_t i) { return *static_cast<PeaSeed*>(Seeds()[i]); }
  std::vector<float> Fractions() {
    std::vector<float> f;
    for (size_t i = 0; i < Seeds().size(); ++i) f.push_back(PeaAt(i).positionInPea);
    return f;
  }
  // Gives the first pea of the type in layout order, or -1 when there is none, so callers check
  // before using it as an index.
  int IndexOf(SeedType type) {
    for (size_t i = 0; i < Seeds().size(); ++i)
      if (Seeds()[i]->GetSeedType() == type) return static_cast<int>(i);
    return -1;
  }
  /// Half a pea's length as a fraction of its pod.
  float HalfFraction(size_t i) {
    const PeaSeed& seed = PeaAt(i);
    // A pea is half as long as its node's x scale, so a quarter of the scale is half a pea. Five
    // equal peas in a pod 4 long are 0.8 each with a scale of 1.6: 0.25 * 1.6 / 4 = 0.1, which
    // puts the first centre at 0.1 and the last at 0.9.
    return 0.25f * seed.GetNode().localScale().x / ThePea().Pods()[static_cast<size_t>(seed.podNumber)].Length();
  }
  /// The two peas overlap by more than a hair.
  bool Overlap(size_t a, size_t b) {
    const Seed& p = *Seeds()[a];
    const Seed& q = *Seeds()[b];
    // Peas that just touch have centres exactly this far apart, so the small allowance below keeps
    // rounding from counting as overlap.
    const float reach = 0.25f * (p.GetNode().localScale().x + q.GetNode().localScale().x);
    return (p.GetNode().GetPosition() - q.GetNode().GetPosition()).Length() < reach - 1e-3f;
  }
  bool StrikeIndex(int index) {
    return StrikeWhen([index](const nlohmann::json& n) { return n["index"] == index; });
  }
};

TEST_F(PeaTest, PeasFillEachPodEndToEndAndTheWayJoinsThePods) {
  Play(Peas(10, 2), Pods(Rectangle()));
  ASSERT_EQ(Seeds().size(), 10u);
  for (int pod = 0; pod < 2; ++pod) {
    // Ten peas over two pods give five each: 0 to 4 in pod 0 and 5 to 9 in pod 1.
    const size_t first = static_cast<size_t>(pod) * 5, last = first + 4;
    EXPECT_NEAR(PeaAt(first).positionInPea, HalfFraction(first), 1e-4f);
    EXPECT_NEAR(PeaAt(last).positionInPea, 1 - HalfFraction(last), 1e-4f);
    // Stops one short of the last pea because each step compares a pea with the next one in the
    // same pod.
    for (size_t i = first; i < last; ++i) {
      EXPECT_EQ(PeaAt(i).podNumber, pod);
      // Neighbours touch: the gap between centres is the sum of their halves.
      EXPECT_NEAR(PeaAt(i + 1).positionInPea - PeaAt(i).positionInPea, HalfFraction(i) + HalfFraction(i + 1), 1e-4f);
    }
  }
  const nlohmann::json level = LevelState();
  EXPECT_EQ(level["class"], "Pea");
  EXPECT_EQ(level["fruitType"], "Pea");
  // The way adds up to 4 + 2 + 4 + 2 = 12. Pod 0 covers 0 to 4 and pod 1 covers 6 to 10, with the
  // closing gap from 10 to 12.
  EXPECT_NEAR(level["henWayLength"].get<float>(), 12.0f, 1e-3f);
  EXPECT_EQ(level["podStarts"], (nlohmann::json{0.0, 6.0}));
  EXPECT_NEAR(level["podEnds"][0].get<float>(), 4.0f, 1e-3f);
  EXPECT_NEAR(level["podEnds"][1].get<float>(), 10.0f, 1e-3f);
  const nlohmann::json pea = level["seeds"][7];
  EXPECT_EQ(pea["podNumber"], 1);
  EXPECT_NEAR(pea["positionInPea"].get<float>(), PeaAt(7).positionInPea, 1e-6f);
  EXPECT_TRUE(pea.contains("movementDirection"));
}

// The peas fill the pod from end to end, so none has room to move, even at a roll speed of 1.5.
// Eating one opens the only gap, and only then may positions change.
TEST_F(PeaTest, APackedPodDoesNotRollUntilAPeaIsEaten) {
  LevelSettings s = Peas(6);
  s.henSpeed = 0.5f;
  Play(s, Pods({{{-2, -1}, {-0.5f, -1.6f}, {2, -1}}}, 1.5f));
  const std::vector<float> laid = Fractions();
  Seconds(3);
  const std::vector<float> later = Fractions();
  for (size_t i = 0; i < laid.size(); ++i) EXPECT_NEAR(later[i], laid[i], 1e-4f) << "pea " << i << " rolled";
  ASSERT_TRUE(StrikeWhen(Is("Good")));
  // The strike does not say which pea it took, so the eaten one is found by its state and left out
  // of the count below.
  int eaten = -1;
  for (size_t i = 0; i < Seeds().size(); ++i)
    if (Seeds()[i]->GetSeedState() == SeedState::Eaten) eaten = static_cast<int>(i);
  ASSERT_GE(eaten, 0);
  // Taken after the strike, so that only movement into the new gap is counted.
  const std::vector<float> before = Fractions();
  Seconds(0.5);
  int rolled = 0;
  for (size_t i = 0; i < Seeds().size(); ++i)
    if (static_cast<int>(i) != eaten && std::fabs(PeaAt(i).positionInPea - before[i]) > 1e-3f) ++rolled;
  EXPECT_GT(rolled, 0) << "the peas roll into the gap";
}

TEST_F(PeaTest, APeaAtAPodEndIsClampedAndTurnedBack) {
  // Two peas in a pod: once one is eaten the other rolls from end to end, turning at each.
  LevelSettings s = Peas(2);
  s.henSpeed = 0.3f;
  Play(s, Pods({{{-1.5f, -1}, {1.5f, -1}}}, 2));
  ASSERT_TRUE(StrikeWhen(Is("Good")));
  // Index of the pea that was not eaten.
  const size_t left = Seeds()[0]->GetSeedState() == SeedState::Eaten ? 1 : 0;
  // The centre can come no nearer to either end than half a pea, so its whole range is h to 1 - h.
  const float h = HalfFraction(left);
  float lowest = 1, highest = 0;
  bool turnedAtEnd = false, turnedAtStart = false;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    Frames(1);
    const PeaSeed& pea = PeaAt(left);
    ASSERT_GE(pea.positionInPea, h - 1e-5f);
    ASSERT_LE(pea.positionInPea, 1 - h + 1e-5f);
    lowest = std::min(lowest, pea.positionInPea);
    highest = std::max(highest, pea.positionInPea);
    // The direction is read only in a frame where the pea sits on the limit. It must already point
    // back there, so clamping and turning happen in the same frame. Once seen, the flag stays set.
    if (std::fabs(pea.positionInPea - (1 - h)) < 1e-6f) turnedAtEnd = turnedAtEnd || pea.movementDirection == -1;
    if (std::fabs(pea.positionInPea - h) < 1e-6f) turnedAtStart = turnedAtStart || pea.movementDirection == 1;
  }
  EXPECT_TRUE(turnedAtEnd) << "clamped to the end with its direction reversed";
  EXPECT_TRUE(turnedAtStart) << "clamped to the start and sent forward again";
  // Reaching both limits rules out a pea that turns back early, which the range checks in the loop
  // would let through.
  EXPECT_NEAR(lowest, h, 1e-5f);
  EXPECT_NEAR(highest, 1 - h, 1e-5f);
}

// One kind of pea that must hold its place. `bombs` and `special` are the settings that put it in
// the level, and `type` is how the test finds it.
struct StayCase {
  const char* name;
  int bombs;
  LevelSettings::GameplayChangingSeedType special;
  SeedType type;
};

class StayingPeaTest : public PeaTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(StayingPeaTest, StaysWhereItIsButBlocksItsNeighbours) {
  const StayCase& c = GetParam();
  LevelSettings s = Peas(12, 2, c.bombs);
  s.gameplayChangingSeedType = c.special;
  s.henSpeed = 0.6f;
  Play(s, Pods({{{-2.2f, -1}, {2.2f, -1}}}, 1.5f));
  const int special = IndexOf(c.type);
  ASSERT_GE(special, 0);
  // The strikes below take peas two places away and leave the direct neighbours. With the special
  // pea at 5 the targets are 3 and 7, so 4 and 6 gain room to roll. Targets outside the pod or not
  // good are skipped.
  const float laid = PeaAt(static_cast<size_t>(special)).positionInPea;
  // Open gaps on both sides of the special pea's bad neighbours, so peas roll up against it.
  for (int target : {special + 2, special - 2})
    if (target >= 0 && target < 12 && Seeds()[static_cast<size_t>(target)]->GetSeedType() == SeedType::Good) {
      ASSERT_TRUE(StrikeIndex(target));
    }
  // Without this flag the test would also pass if no pea ever came near the special one and the
  // blocking was never tried.
  bool pressed = false;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    Frames(1);
    ASSERT_NEAR(PeaAt(static_cast<size_t>(special)).positionInPea, laid, 1e-6f) << "it rolled";
    for (size_t i = 0; i < Seeds().size(); ++i) {
      // An eaten pea no longer blocks or rolls, and the special pea would always overlap itself.
      if (static_cast<int>(i) == special || Seeds()[i]->GetSeedState() == SeedState::Eaten) continue;
      ASSERT_FALSE(Overlap(i, static_cast<size_t>(special))) << "pea " << i << " rolled through it";
      // Centre distance at which the two peas touch. Coming within 0.05 of it counts as having
      // pressed against it.
      const float reach = 0.25f * (PeaAt(i).GetNode().localScale().x +
                                   PeaAt(static_cast<size_t>(special)).GetNode().localScale().x);
      if ((PeaAt(i).GetNode().GetPosition() - PeaAt(static_cast<size_t>(special)).GetNode().GetPosition()).Length() <
          reach + 0.05f)
        pressed = true;
    }
  }
  EXPECT_TRUE(pressed) << "a neighbour came up against it";
}

INSTANTIATE_TEST_SUITE_P(Specials, StayingPeaTest,
                         ::testing::Values(StayCase{"Bomb", 1, LevelSettings::GCST_None, SeedType::Bomb},
                                           StayCase{"UFO", 0, LevelSettings::GCST_UFO, SeedType::UFO}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PeaTest, APeaShowingItsWormStaysPut) {
  LevelSettings s = Peas(10, 3);
  s.henSpeed = 0.4f;
  Play(s, Pods({{{-2.2f, -1}, {2.2f, -1}}}, 1.5f));
  ASSERT_TRUE(StrikeWhen(Is("Good")));  // a gap, so the others roll
  int worm = -1;
  // Gives the worm up to four seconds to appear. If several peas show one in the same frame, the
  // last index is kept, and any of them will do.
  for (int frame = 0; frame < 60 * 4 && worm < 0; ++frame) {
    Frames(1);
    for (size_t i = 0; i < Seeds().size(); ++i)
      if (Seeds()[i]->GetSeedState() == SeedState::Worm) worm = static_cast<int>(i);
  }
  ASSERT_GE(worm, 0) << "the first worm comes out two seconds in";
  const float laid = PeaAt(static_cast<size_t>(worm)).positionInPea;
  // The check lasts exactly as long as the worm shows, because the pea may roll again once it has
  // gone in. The gap made earlier keeps the other peas moving meanwhile.
  while (Seeds()[static_cast<size_t>(worm)]->GetSeedState() == SeedState::Worm) {
    ASSERT_NEAR(PeaAt(static_cast<size_t>(worm)).positionInPea, laid, 1e-6f);
    for (size_t i = 0; i < Seeds().size(); ++i)
      if (static_cast<int>(i) != worm && Seeds()[i]->GetSeedState() != SeedState::Eaten) {
        ASSERT_FALSE(Overlap(i, static_cast<size_t>(worm))) << "pea " << i << " rolled through the worm's pea";
      }
    Frames(1);
  }
}

// The blast counts neighbours by index and not by pod. With 20 peas, pod 0 holds 0 to 9 and pod 1
// holds 10 to 19, so a bomb at 9 takes 7 to 11 and spares 6 and 12.
TEST_F(PeaTest, ABombAtTheEndOfPodZeroTakesTheFirstPeasOfPodOne) {
  LevelSettings s = Peas(20, 4, 1);
  const PeaSettings p = Pods(Rectangle());
  // Find a clock second whose layout puts the bomb on the last pea of pod 0.
  int second = -1;
  for (int sec = 0; sec < 60 && second < 0; ++sec) {
    // The layout follows the clock's second, so fixing it makes a layout repeatable. The search
    // stops at the first second that suits.
    engine::Clock::FixSecond(sec);
    LayOut(s, p);
    if (Seeds()[9]->GetSeedType() == SeedType::Bomb) second = sec;
  }
  ASSERT_GE(second, 0) << "no second lays the bomb at the end of pod 0";
  // The same second is fixed again before the full start, so the layout found in the search comes
  // back. The asserts on 9 and 10 confirm that the pod border lies between them.
  engine::Clock::FixSecond(second);
  engine::Engine::Get().Reset();
  engine::Engine::Get().SetInputSampler([] { engine::Input::BeginFrame(); });
  Play(s, p);
  ASSERT_EQ(PeaAt(9).podNumber, 0);
  ASSERT_EQ(PeaAt(10).podNumber, 1);
  ASSERT_TRUE(StrikeIndex(9));
  for (size_t i : {7u, 8u, 9u, 10u, 11u}) EXPECT_EQ(Seeds()[i]->GetSeedState(), SeedState::Eaten) << "pea " << i;
  for (size_t i : {6u, 12u}) EXPECT_NE(Seeds()[i]->GetSeedState(), SeedState::Eaten) << "pea " << i;
  EXPECT_FALSE(Controller()["isPaused"].get<bool>()) << "bad peas in the blast do not lose the level";
}

// Way distance keeps running at an even pace through a gap, but the bird's place does not. For a
// gap of 2 it stands still for 0.5, crosses both units during the next 1.0 and stands still for
// the last 0.5.
TEST_F(PeaTest, TheBirdWaitsCrossesAtDoublePaceAndWaitsInAGap) {
  // The bird lands on pod 0 at (0, -1) and travels back along it at 1 unit a second into the
  // closing gap, from the start of pod 0 at (-2, -1) up to the end of pod 1 at (-2, 1).
  Play(Peas(10), Pods(Rectangle()));
  const Hen& hen = *Hen::Instance();
  // Points of the pods' own space, where the pods were drawn.
  auto at = [&](Vec2 p) {
    // The bird's world position is taken back into the pods' space, so an offset or turn of the
    // holder does not matter.
    const Vec2 b = ThePea().GetSeedHolder()->InverseTransformPoint(hen.GetNode().GetPosition().xy());
    return std::fabs(b.x - p.x) < 1e-3f && std::fabs(b.y - p.y) < 1e-3f;
  };
  int frame = 0;
  auto runUntil = [&](const std::function<bool()>& done) {
    // The frame counter is shared by all the calls, so together they have 600 frames, and each
    // call returns only its own share in seconds.
    const int start = frame;
    for (; frame < 60 * 10 && !done(); ++frame) Frames(1);
    return (frame - start) / 60.0;
  };
  runUntil([&] { return at({-2, -1}); });
  const double firstWait = runUntil([&] { return !at({-2, -1}); });
  const double crossing = runUntil([&] { return at({-2, 1}); });
  const double lastWait = runUntil([&] { return !at({-2, 1}); });
  // A gap of 2 at 1 unit a second: a quarter still, half crossed at double pace, a quarter still.
  EXPECT_NEAR(firstWait, 0.5, 2.5 / 60);
  EXPECT_NEAR(crossing, 1.0, 2.5 / 60);
  EXPECT_NEAR(lastWait, 0.5, 2.5 / 60);
  // Halfway through the crossing it is halfway across.
  const float y0 = ThePea().GetSeedHolder()->GetPosition().y;
  // The closing gap runs from 10 to 12, with the crossing between 10.5 and 11.5. At 11 the bird is
  // midway, at height 0. At 11.25 three quarters are done: 1 - 0.75 * 2 = -0.5.
  EXPECT_NEAR(ThePea().GetPositionOnHenWay(11).y - y0, 0.0f, 1e-4f);
  EXPECT_NEAR(ThePea().GetPositionOnHenWay(11.25f).y - y0, -0.5f, 1e-4f);
}

TEST_F(PeaTest, TheBirdAndTheInsectTravelTheWayInOppositeDirections) {
  LevelSettings s = Peas(10);
  s.insectPresent = true;
  Play(s, Pods(Rectangle()));
  Seconds(0.5);  // the insect has flown in
  ASSERT_NE(ThePea().GetInsect(), nullptr);
  const float bird = ThePea().HenPositionOnWay(), bug = ThePea().InsectPositionOnWay();
  Seconds(0.5);
  const float way = ThePea().HenWayLength();
  // The way is a loop, so a plain difference jumps when its end is passed. Going from 0.2 to 11.7
  // on a way of 12 gives 11.5, which the remainder turns into -0.5.
  auto moved = [way](float from, float to) { return std::remainder(to - from, way); };
  EXPECT_NEAR(moved(bird, ThePea().HenPositionOnWay()), -0.5f, 0.02f);
  EXPECT_NEAR(moved(bug, ThePea().InsectPositionOnWay()), 0.5f, 0.02f);
  const nlohmann::json level = LevelState();
  EXPECT_NEAR(level["currentInsectPositionOnWay"].get<float>(), ThePea().InsectPositionOnWay(), 1e-6f);
}

TEST_F(PeaTest, ABirdSetToTravelBackwardsWrapsPastTheWaysEnd) {
  LevelSettings s = Peas(10);
  // At three units a second, six seconds cover 18 units, one and a half laps of 12, so the bird
  // passes the end of the way during the test.
  s.henSpeed = -3;
  Play(s, Pods(Rectangle()));
  for (int frame = 0; frame < 60 * 6; ++frame) {
    Frames(1);
    const float d = ThePea().HenPositionOnWay();
    ASSERT_GE(d, 0);
    ASSERT_LE(d, ThePea().HenWayLength());
    const Vec2 b = ThePea().GetSeedHolder()->InverseTransformPoint(Hen::Instance()->GetNode().GetPosition().xy());
    // Every point of the rectangle has |x| = 2 or |y| = 1, so a bird inside both bounds has cut
    // across the middle. The 0.01 allows for rounding.
    ASSERT_TRUE(std::fabs(b.x) > 1.99f || std::fabs(b.y) > 0.99f) << "the bird left the way at frame " << frame;
  }
}

TEST_F(PeaTest, PeasThatDoNotShareOutEvenlyAreLeftOut) {
  LevelSettings s = Peas(11, 2);
  Play(s, Pods({{{-2, -1}, {2, -1}}, {{2, 0}, {0, 1.5f}}, {{-0.5f, 1.5f}, {-2, 0}}}));
  ASSERT_EQ(Seeds().size(), 9u) << "11 peas over 3 pods: 3 each, 2 left out";
  int good = 0;
  for (size_t i = 0; i < Seeds().size(); ++i) {
    // Three peas to a pod, so whole division gives the pod: 0 to 2, then 3 to 5, then 6 to 8.
    EXPECT_EQ(PeaAt(i).podNumber, static_cast<int>(i / 3));
    if (Seeds()[i]->GetSeedType() == SeedType::Good) ++good;
  }
  // The good peas are counted from those laid out, because either kind may be among the two left
  // out. The level's counters must match this number, or it could wait for peas that do not exist.
  EXPECT_EQ(LevelState()["goodSeedCounter"], good);
  EXPECT_EQ(LevelState()["goodSeedsOnStart"], good);
}

TEST_F(PeaTest, AStrikeThatReachesNoPeaDoesNothing) {
  Play(Peas(10, 2), Pods(Rectangle()));
  // Between pods, in a gap, nothing is within reach.
  for (int frame = 0; frame < 60 * 8 && !Controller()["nearest"].is_null(); ++frame) Frames(1);
  ASSERT_TRUE(Controller()["nearest"].is_null());
  Strike();
  // Several frames are watched because a shake would show over time and not necessarily at the
  // strike itself.
  for (int frame = 0; frame < 6; ++frame) {
    EXPECT_EQ(ThePea().GetSeedHolder()->localPosition(), (engine::Vec3{})) << "the pods do not shake";
    Frames(1);
  }
  EXPECT_FALSE(Controller()["isPaused"].get<bool>());
  EXPECT_EQ(LevelState()["goodSeedCounter"], LevelState()["goodSeedsOnStart"]);
}

TEST_F(PeaTest, BadPodDataNamesTheLevelAndTheField) {
  RegisterGameScenes(std::vector<LevelEntry>{});
  struct Case {
    const char* pods;
    int seeds;
    const char* expected;
  };
  // Each case breaks one rule: no pods, fewer peas than pods (2 for 3), a pod with a single point,
  // a point with a single number, and a pod only 0.01 long. The expected text is either the path
  // to the faulty value or the rule it breaks.
  for (const Case& c : {Case{"[]", 4, "`pods` must hold at least one pod"},
                        Case{"[[[0,0],[1,0]],[[1,1],[0,1]],[[0,2],[1,2]]]", 2, "at least the number of pods"},
                        Case{"[[[0,0]]]", 4, "/levels/0/pods/0"},
                        Case{"[[[0,0],[1]]]", 4, "/levels/0/pods/0/1"},
                        Case{"[[[0,0],[0,0.01]]]", 4, "a length of 0.1 or more"}}) {
    const std::string text = std::string(R"({"levels": [{"class": "Pea", "seedsAmount": )") + std::to_string(c.seeds) +
                             R"(, "badSeedsAmount": 0, "bombsAmount": 0, "radius": 1, "speed": 0, "henSpeed": 1,
        "insectPresent": false, "tutorialType": "TT_None", "hasFog": false, "gameplayChangingSeedType": "GCST_None",
        "peaSpeed": 1, "pods": )" + c.pods + "}]}";
    engine::DataFile file = engine::DataFile::Parse(text, "trial.json");
    engine::DataReader reader = file.Reader();
    // A single bad entry makes the whole read come back empty, so no half-read level table is
    // used.
    EXPECT_TRUE(LevelCatalog::Read(reader, 1, 260).empty());
    EXPECT_NE(reader.FirstError().find(c.expected), std::string::npos) << c.pods << ": " << reader.FirstError();
  }
}

}  // namespace
}  // namespace grainfall::test
