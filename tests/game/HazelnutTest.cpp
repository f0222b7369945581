/*
 * Plays generated Hazelnut levels, which use Garnet's ring settings but whose seeds are nuts with
 * shells that open and close. The tests pin three outcomes: a peck on a closed nut loses, a bomb
 * makes nuts vanish where they are, and a cleared ring throws its shells outward. Because a strike
 * is only good on an open nut, the tests wait for a shell that is open and will stay so for a
 * moment before they peck.
 */
#include <algorithm>
#include <cmath>

#include "fruits/Hazelnut.h"
#include "fruits/HazelnutSeed.h"
#include "tests/game/GameFixture.h"

namespace grainfall::test {
namespace {

using SeedType = Seed::SeedType;
using SeedState = Seed::SeedState;

class HazelnutTest : public GameFixture {
 public:
  static LevelSettings Turning() {
    LevelSettings s;
    s.seedsAmount = 1;
    s.radius = 2.0f;
    s.speed = 24;
    s.henSpeed = -52;
    return s;
  }
  // One number per ring, outermost first, as for a Garnet; the seed template and the middle are
  // what make it a hazelnut. Empty bombs mean none in any ring.
  static GarnetSettings Rings(std::vector<int> rings, std::vector<int> bad, std::vector<int> bombs = {}) {
    GarnetSettings g;
    const size_t n = rings.size();
    g.seedsOnRadiuses = std::move(rings);
    g.badSeedsOnRadiuses = std::move(bad);
    g.bombsOnRadiuses = bombs.empty() ? std::vector<int>(n, 0) : std::move(bombs);
    g.laserSeedsAmount = std::vector<int>(n, 0);
    g.colorSeedsAmount = std::vector<int>(n, 0);
    g.seedPrefab = "HazelnutSeed";
    g.middle = "hazelnut/cluster";
    return g;
  }
  static std::vector<LevelEntry> Levels(const GarnetSettings& g) {
    std::vector<LevelEntry> levels;
    for (int i = 0; i < Gameplay::levelsCount; ++i)
      levels.push_back(LevelEntry{Hazelnut::MakeTemplate(Turning(), g), "Hazelnut", Level::Hazelnut, false, {0, 0.5f, 0}});
    return levels;
  }
  Hazelnut& Fruit() { return *dynamic_cast<Hazelnut*>(Gameplay::Instance()->GetCurrentLevel()); }
  std::vector<Seed*>& Seeds() { return Fruit().GetAllSeeds(); }
  // Takes the flat index across rings. The cast is dereferenced unchecked, so the running level
  // must be a Hazelnut made of nuts.
  HazelnutSeed& Nut(int index) { return *dynamic_cast<HazelnutSeed*>(Seeds()[static_cast<size_t>(index)]); }
};

TEST_F(HazelnutTest, AClosedNutFailsAPeck) {
  PlayLevel(Levels(Rings({14, 10}, {1, 1})), 0);
  EXPECT_EQ(LevelState()["fruitType"], "Hazelnut");
  int opened = 0;
  for (int i = 0; i < 24; ++i) opened += Nut(i).IsOpened();
  // The bounds are loose on purpose: both open and closed nuts must exist, but the exact split is
  // not fixed.
  EXPECT_GT(opened, 0) << "about half the nuts start open";
  EXPECT_LT(opened, 24);
  EXPECT_FLOAT_EQ(Nut(0).GetRadius(), 0.3f);
  // The target is a good seed, so the closed shell is the only thing that can make this peck lose.
  ASSERT_TRUE(StrikeWhen([](const nlohmann::json& nearest) {
    return nearest["type"] == "Good" && nearest["isOpened"] == false && nearest["distance"].get<float>() < 0.9f;
  }));
  Frames(2);
  EXPECT_TRUE(Controller()["isPaused"].get<bool>()) << "pecking a closed nut loses the level";
}

TEST_F(HazelnutTest, ABlastMakesTheNutsVanishInPlaceTheBombFirst) {
  PlayLevel(Levels(Rings({16, 12}, {0, 0}, {1, 0})), 0);
  int bomb = -1;
  for (int j = 0; j < 16; ++j)
    if (Seeds()[static_cast<size_t>(j)]->GetSeedType() == SeedType::Bomb) bomb = j;
  ASSERT_GE(bomb, 0);
  // Wait for the bomb's shell to open and stay open long enough to take it.
  ASSERT_TRUE(StrikeWhen([&](const nlohmann::json& nearest) {
    // More than 0.1 s left open is over six frames, so the shell cannot close before the strike is
    // read on the next one.
    return nearest["index"] == bomb && nearest["isOpened"] == true && nearest["distance"].get<float>() < 0.9f &&
           Nut(bomb).SecondsOpenAtLeast() > 0.1f;
  }, 40));
  EXPECT_FALSE(Controller()["isPaused"].get<bool>());
  // Read just after the blast and compared ten frames later; a nut that flew off would have moved
  // by then.
  const auto positionBefore = Nut((bomb + 1) % 16).GetBody()->localPosition();
  EXPECT_NE(Nut(bomb).BodyAnimation().find("disappear"), std::string::npos) << "the bomb nut vanishes too";
  for (int by : {1, 2, -1, -2, -3}) {
    // Wraps around the ring of 16: with the bomb at 0, three behind is nut 13.
    HazelnutSeed& nut = Nut(((bomb + by) % 16 + 16) % 16);
    EXPECT_EQ(nut.GetSeedState(), SeedState::Eaten) << "offset " << by;
    EXPECT_NE(nut.BodyAnimation().find("disappear"), std::string::npos) << "offset " << by;
  }
  Frames(10);
  EXPECT_EQ(Nut((bomb + 1) % 16).GetBody()->localPosition(), positionBefore) << "blasted nuts do not fly";
}

TEST_F(HazelnutTest, AClearedRingFlingsEveryShellOutward) {
  PlayLevel(Levels(Rings({8, 8}, {1, 0})), 0);
  // Eat the outer ring's good nuts whenever the strike takes an open one that stays open.
  std::vector<engine::Ref<engine::Node>> bodies;
  // Held as Refs and taken while the ring is whole: once a shell's node is destroyed its Ref gives
  // null, which the last check relies on.
  for (int j = 0; j < 8; ++j) bodies.emplace_back(Nut(j).GetBody());
  // Gives up after 3600 turns, a minute of frames when none strikes twice; the assertion after the
  // loop then reports the uncleared ring.
  for (int i = 0; i < 60 * 60 && LevelState()["currentRow"] == 0; ++i) {
    const nlohmann::json nearest = Controller()["nearest"];
    if (!nearest.is_null() && nearest["type"] == "Good" && nearest["isOpened"] == true &&
        nearest["distance"].get<float>() < 0.9f && Nut(nearest["index"]).SecondsOpenAtLeast() > 0.1f) {
      Strike();
    } else {
      Frames(1);
    }
    ASSERT_FALSE(Controller()["isPaused"].get<bool>()) << "the bot-like eater lost the level";
  }
  ASSERT_EQ(LevelState()["currentRow"], 1);
  const engine::Vec3 centre = Fruit().GetNode().GetPosition();
  std::vector<float> before;
  // All eight shells are measured, the bad nut's too, since the whole ring is flung and not just
  // the pecked nuts.
  for (auto& body : bodies) {
    ASSERT_NE(body.Get(), nullptr);
    before.push_back((body->GetPosition() - centre).Length());
  }
  // Twelve frames are 0.2 s, in which each shell must get more than 0.5 further from the centre.
  // The shells still exist here; 30 frames later they must not.
  Frames(12);
  for (size_t i = 0; i < bodies.size(); ++i) {
    ASSERT_NE(bodies[i].Get(), nullptr);
    EXPECT_GT((bodies[i]->GetPosition() - centre).Length(), before[i] + 0.5f) << "shell " << i << " flies out";
  }
  Seconds(0.5);
  for (auto& body : bodies) EXPECT_EQ(body.Get(), nullptr) << "the flung shells are gone after half a second";
}

}  // namespace
}  // namespace grainfall::test
