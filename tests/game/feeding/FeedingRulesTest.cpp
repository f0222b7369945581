// The feeding mode's rules, played through the scene: the cannon, the stages, the combo, the score.
#include <set>

#include "engine/core/Prefs.h"
#include "engine/anim/Animator.h"
#include "modes/FeedingBullet.h"
#include "modes/FeedingHud.h"
#include "tests/game/feeding/FeedingFixture.h"

namespace grainfall::test {
namespace {

using engine::Vec2;

class FeedingRulesTest : public FeedingFixture {};

TEST_F(FeedingRulesTest, TheCannonSpeedsUpAt300DegreesASecondToEachStagesSpeedAndTurnsItsWay) {
  FeedingStages stages = Stages({{120, 1}, {-60, 1}});
  stages.zones = {{0, 1, 0}};  // the chick stands on the right
  OpenFeeding(stages, false);
  // 300 degrees per second per second: 5 more each frame from standing still, landing on 120.
  Frames(10);
  EXPECT_NEAR(Mode()["canonVelocity"].get<float>(), 50, 1e-3);
  Frames(14);
  EXPECT_EQ(Mode()["canonVelocity"].get<float>(), 120.0f);
  float ramp = 0;
  for (int k = 1; k <= 24; ++k) ramp += 5.0f * static_cast<float>(k) / 60;
  EXPECT_NEAR(Mode()["currentPath"].get<float>(), ramp, 1e-2);
  const float before = Mode()["angle"];
  Frames(30);
  EXPECT_NEAR(Mode()["angle"].get<float>() - before, 60, 1e-2);  // counter-clockwise for a positive speed
  Feed(ChickAt(0));
  ASSERT_TRUE(RunUntil([this] { return Mode()["currentLevel"] == 1; }, 3));
  // Towards -60: it slows, turns round and settles, and the angle now falls.
  ASSERT_TRUE(RunUntil([this] { return Mode()["canonVelocity"].get<float>() == -60.0f; }, 2));
  const float angle = Mode()["angle"];
  const float path = Mode()["currentPath"];
  Frames(60);
  EXPECT_NEAR(Mode()["angle"].get<float>() - angle, -60, 1e-2);
  EXPECT_NEAR(Mode()["currentPath"].get<float>() - path, 60, 1e-2);  // the path counts turns without sign
}

TEST_F(FeedingRulesTest, EachChickOfAStageGetsAZoneOfItsOwnAtARandomPlaceInsideIt) {
  // The data's six zones on the real field: full stages, and every place inside its stretch.
  const std::optional<FeedingStages> data = FeedingStages::Load();
  ASSERT_TRUE(data.has_value());
  FeedingStages stages = *data;
  stages.levels = {{80, {1.5f, 1.2f, 1.0f, 0.8f, 0.6f, 0.5f}}};
  OpenFeeding(stages);
  for (int stage = 0; stage < 3; ++stage) {
    ASSERT_TRUE(RunUntil([this] { return !Mode()["isPaused"].get<bool>(); }, 3));
    std::set<int> zonesUsed;
    const std::vector<Chick*> chicks = Controller().GetChicks();
    ASSERT_EQ(chicks.size(), 6u);
    for (size_t i = 0; i < chicks.size(); ++i) {
      const Vec2 at = chicks[i]->GetNode().GetPosition().xy();
      EXPECT_FLOAT_EQ(chicks[i]->GetSize(), stages.levels[0].sizes[i]) << "sizes go to chicks in order";
      int found = -1;
      for (size_t z = 0; z < stages.zones.size(); ++z) {
        const FeedingZone& zone = stages.zones[z];
        const auto& seg = stages.segments[static_cast<size_t>(zone.segment)];
        const float length = Vec2::Distance(seg.start, seg.end), part = length / static_cast<float>(zone.stretches);
        const Vec2 dir = (seg.end - seg.start).Normalized();
        const float along = Vec2::Dot(at - seg.start, dir);
        const float off = ((at - seg.start) - dir * along).Length();
        const float s = chicks[i]->GetSize();
        if (off < 1e-3f && along >= s + part * static_cast<float>(zone.stretch) - 1e-3f &&
            along <= part * static_cast<float>(zone.stretch + 1) - s + 1e-3f)
          found = static_cast<int>(z);
      }
      ASSERT_GE(found, 0) << "chick " << i << " at (" << at.x << ", " << at.y << ") lies in no zone";
      EXPECT_TRUE(zonesUsed.insert(found).second) << "zone " << found << " drawn twice";
    }
    for (Chick* chick : chicks) Feed(chick);
    ASSERT_TRUE(RunUntil([this, stage] { return Mode()["currentLevel"] == stage + 1; }, 3));
  }
}

TEST_F(FeedingRulesTest, AFlockRisesInOneSecondFromBelowItsPlatformsAndSinksBackOnceFed) {
  FeedingStages stages = Stages({{90, 1}, {90, 1}});
  stages.zones = {{0, 1, 0}};  // the chick stands on the right
  OpenFeeding(stages, false);
  Frames(1);  // the scene starts: the flock's first step
  const Chick* chick = ChickAt(0);
  ASSERT_NE(chick, nullptr);
  EXPECT_TRUE(Mode()["isPaused"].get<bool>());
  // The right-hand chick comes in from 2.3 units beyond its platform, along the x axis.
  const float start = kSide + 2.3f;
  EXPECT_NEAR(chick->GetNode().GetPosition().x, start - 2.3f / 60, 1e-3);
  Frames(29);  // half a second in all
  EXPECT_NEAR(chick->GetNode().GetPosition().x, start - 2.3f * 0.5f, 1e-3);
  EXPECT_TRUE(Mode()["isPaused"].get<bool>());
  Frames(29);
  EXPECT_TRUE(Mode()["isPaused"].get<bool>()) << "still arriving just before the second is out";
  Frames(1);
  EXPECT_NEAR(chick->GetNode().GetPosition().x, kSide, 1e-3);
  // Live on the first frame after the timer reached a second (a frame of rounding either way).
  EXPECT_TRUE(RunUntil([this] { return !Mode()["isPaused"].get<bool>(); }, 2.0 / 60));

  Feed(chick);
  ASSERT_TRUE(Mode()["isPaused"].get<bool>()) << "the stage is cleared the moment its last chick eats";
  Frames(30);
  EXPECT_NEAR(chick->GetNode().GetPosition().x, kSide + 2.3f * 0.5f, 0.05);
  ASSERT_TRUE(RunUntil([this] { return Mode()["currentLevel"] == 1; }, 0.6));
  EXPECT_EQ(Chicks().size(), 1u);
  EXPECT_EQ(Mode()["previousChick"], -1);
}

TEST_F(FeedingRulesTest, ChicksFedInTurnRaiseTheComboAndScoreOneTwoThree) {
  OpenFeeding(Stages({{90, 3}}));
  int expected = 0;
  for (int i = 0; i < 3; ++i) {
    const bool worm = LoadedIsWorm();
    Feed(NextInTurn());
    EXPECT_EQ(Mode()["currentComboLevel"], i);
    expected += worm ? 0 : i + 1;  // 1, then 2, then 3 for seed shots
    EXPECT_EQ(Mode()["score"], expected);
  }
  EXPECT_EQ(Section("feedingHud")["comboText"], "2");
  EXPECT_EQ(Section("feedingHud")["scoreText"], std::to_string(expected));
}

TEST_F(FeedingRulesTest, SkippingAHungryChickBetweenTwoFeedingsResetsTheCombo) {
  OpenFeeding(Stages({{90, 4}}));
  Feed(ChickAt(-90));
  Feed(ChickAt(0));
  ASSERT_EQ(Mode()["currentComboLevel"], 1);
  const int score = Mode()["score"];
  const bool worm = LoadedIsWorm();
  Feed(ChickAt(135));  // the top chick, still hungry, lies between the last one fed and this
  EXPECT_EQ(Mode()["currentComboLevel"], 0);
  EXPECT_EQ(Mode()["score"].get<int>() - score, worm ? 0 : 1);
}

TEST_F(FeedingRulesTest, AFeedingAFullTurnOfTheCannonAfterTheLastResetsTheCombo) {
  OpenFeeding(Stages({{120, 3}}));
  Feed(NextInTurn());
  Feed(NextInTurn());
  ASSERT_EQ(Mode()["currentComboLevel"], 1);
  const float fedAt = Mode()["previousChickPath"];
  // Let the cannon pass the last chick and come round again before feeding it.
  ASSERT_TRUE(RunUntil([&] { return Mode()["currentPath"].get<float>() - fedAt > 300; }, 4));
  Feed(NextInTurn());
  EXPECT_GE(Mode()["previousChickPath"].get<float>() - fedAt, 360);
  EXPECT_EQ(Mode()["currentComboLevel"], 0);
}

TEST_F(FeedingRulesTest, AComboCarriesIntoTheNextStageAndTheShotsLookFollowsIt) {
  OpenFeeding(Stages({{90, 4}, {90, 4}}));
  for (int i = 0; i < 4; ++i) Feed(NextInTurn());
  EXPECT_EQ(Mode()["currentComboLevel"], 3);
  ASSERT_TRUE(RunUntil([this] { return Mode()["currentLevel"] == 1 && !Mode()["isPaused"].get<bool>(); }, 3));
  Feed(NextInTurn());  // the first feeding of a stage carries a running combo on
  EXPECT_EQ(Mode()["currentComboLevel"], 4);
  const nlohmann::json mode = Mode();
  for (const auto& shot : mode["bullets"]) EXPECT_EQ(shot["tier"], 2) << "combo 4 shows the third look";
}

TEST_F(FeedingRulesTest, AWormShotPaysACoinScoresNothingAndStillRaisesTheCombo) {
  OpenFeeding(Stages({{90, 4}, {90, 4}, {90, 4}, {90, 4}, {90, 4}, {90, 4}}));
  bool checked = false;
  for (int shots = 0; shots < 24 && !checked; ++shots) {
    ASSERT_TRUE(RunUntil([this] { return !Mode()["isPaused"].get<bool>(); }, 3));
    const bool worm = LoadedIsWorm();
    const int coins = Coins(), score = Mode()["score"], combo = Mode()["currentComboLevel"];
    Feed(NextInTurn());
    if (!worm) continue;
    EXPECT_EQ(Coins(), coins + 1);
    EXPECT_EQ(engine::Prefs::GetInt("coins", 0), coins + 1) << "the coin is saved at once";
    EXPECT_EQ(Mode()["score"], score);
    EXPECT_EQ(Mode()["currentComboLevel"].get<int>(), shots == 0 ? 0 : combo + 1);
    checked = true;
  }
  EXPECT_TRUE(checked) << "no worm shot in 24 shots";
}

struct TierCase {
  int combo;
  int tier;
};

TEST_F(FeedingRulesTest, AShotShowsOneLookPerComboTier) {
  OpenFeeding(Stages({{90, 1}}));
  const TierCase cases[] = {{-1, 0}, {0, 0}, {1, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3}, {40, 3}};
  engine::Node* loaded = engine::Engine::Get().Find("startPoint")->GetChild(0);
  ASSERT_NE(loaded, nullptr);
  auto* bullet = loaded->GetComponent<FeedingBullet>();
  for (const TierCase& c : cases) {
    bullet->SetComboLevel(c.combo);
    for (int look = 0; look < 4; ++look)
      EXPECT_EQ(loaded->GetChild(static_cast<size_t>(look))->IsActiveSelf(), look == c.tier) << "combo " << c.combo;
  }
}

TEST_F(FeedingRulesTest, TheComboDisplayHasNineStatesAndStopsChangingAboveEight) {
  OpenFeeding(Stages({{90, 1}}));
  FeedingHud* hud = engine::Engine::Get().FindComponent<FeedingHud>();
  engine::Node* combo = engine::Engine::Get().Find("combo");
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(combo, nullptr);
  auto* animator = combo->GetComponent<engine::Animator>();
  for (int level : {1, 5, 8, 12, 0}) {
    hud->Combo(level);
    EXPECT_TRUE(animator->IsInState("Base Layer.Combo" + std::to_string(std::min(level, 8)))) << level;
    EXPECT_EQ(Section("feedingHud")["comboText"], std::to_string(level));
  }
}

}  // namespace
}  // namespace grainfall::test
