// How a feeding run ends: the edge, the record, the end screen and the ways out of it.
#include "engine/core/Prefs.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "services/photo/PhotoLab.h"
#include "tests/engine/TempDir.h"
#include "tests/game/feeding/FeedingFixture.h"

namespace grainfall::test {
namespace {

using engine::Prefs;

// Plays a run to its end with real shots and leaves the end screen open for the test to inspect.
class FeedingEndTest : public FeedingFixture {
 protected:
  /// Feeds `fed` chicks in turn, then fires at nothing and waits for the end screen.
  void ScoreThenMiss(int fed) {
    // The next chick is looked up anew for each shot because the cannon keeps turning. Callers
    // feed fewer chicks than the stage holds, so no stage change comes between the last feeding
    // and the miss.
    for (int i = 0; i < fed; ++i) Feed(NextInTurn());
    ASSERT_TRUE(FireAtNothing());
    ASSERT_TRUE(RunUntil([this] { return Mode()["isFailed"].get<bool>(); }, 2));
    ASSERT_TRUE(RunUntil([this] { return Final()["shown"].get<bool>(); }, 2));
  }
  // Asks for up to ten entries, which leaves room for a run reported twice to show.
  std::vector<LeaderboardEntry> Board() const { return OnlineManager::GetInstance()->GetFeedingLeaderboard(10); }
};

TEST_F(FeedingEndTest, AShotReachingTheEdgeEndsTheRunOnceWithTheRedBorder) {
  OpenFeeding(Stages({{90, 4}}));
  Feed(NextInTurn());
  const int score = Mode()["score"];
  // Two misses in flight at once: only the first that reaches the edge counts.
  ASSERT_TRUE(FireAtNothing());
  // FireAtNothing fires only when every chick is at least 35 degrees off the aim, so the cannon
  // can turn for eight more frames and the second shot still misses.
  Frames(8);
  Strike();
  ASSERT_TRUE(RunUntil([this] { return Mode()["isFailed"].get<bool>(); }, 2));
  EXPECT_TRUE(Mode()["isPaused"].get<bool>());
  EXPECT_TRUE(Mode()["redBorder"].get<bool>());
  EXPECT_FALSE(Section("nodes")["hud"]["active"].get<bool>());
  const float angle = Mode()["angle"];
  Seconds(0.5);
  EXPECT_EQ(Mode()["angle"].get<float>(), angle) << "the cannon stops turning once the run is over";
  ASSERT_TRUE(RunUntil([this] { return Final()["shown"].get<bool>(); }, 2));
  // Gives the second miss time to reach the edge as well before the reports are counted.
  Seconds(2);
  ASSERT_EQ(Board().size(), 1u) << "the run is reported once";
  EXPECT_EQ(Board()[0].score, score);
  EXPECT_EQ(Final()["score"], score);
}

TEST_F(FeedingEndTest, ShotsInFlightDuringAStageChangeFeedNothingAndTheEdgeLetsThemGo) {
  // One chick per stage at the top; slow shots, so that a second one is still flying while the
  // flock changes and meets the next chick as it comes down onto its platform.
  FeedingStages stages = Stages({{20, 1}, {20, 1}}, 1.5f);
  // Segment 1 is the fixture's top edge. As the only zone it holds the single chick of both
  // stages, so ChickAt(90) finds each of them.
  stages.zones = {{1, 1, 0}};
  OpenFeeding(stages);
  const Chick* first = ChickAt(90);
  ASSERT_TRUE(FireAt(first));
  // At a speed of 1.5, eight frames put the second shot 1.5 * 8 / 60 = 0.2 units behind the first.
  Frames(8);
  Strike();  // a second shot close behind, on the same line
  ASSERT_TRUE(RunUntil([first] { return !first->IsActive(); }, 3));
  const int score = Mode()["score"];
  ASSERT_TRUE(RunUntil([this] { return Mode()["currentLevel"] == 1; }, 3));
  // Looked up again after the stage has changed, because `first` belongs to the flock that was
  // fed.
  const Chick* next = ChickAt(90);
  ASSERT_NE(next, nullptr);
  ASSERT_TRUE(RunUntil([next] { return !next->IsActive(); }, 1.2)) << "the rising chick never met the second shot";
  EXPECT_TRUE(Mode()["isPaused"].get<bool>()) << "it ate while the flock was still arriving";
  EXPECT_EQ(Mode()["score"], score) << "a feeding while paused scores nothing";
  EXPECT_EQ(Mode()["bullets"].size(), 2u) << "the shot flies on, the loaded one waits";
  const auto* platform = next->GetNode().FindChild("platform")->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(platform->color, engine::Color::White());
  ASSERT_TRUE(RunUntil([this] { return !Mode()["isPaused"].get<bool>(); }, 2));
  // Play has resumed by now, so a shot that still counted would have this second to reach the edge
  // and fail the run.
  Seconds(1);
  EXPECT_FALSE(Mode()["isFailed"].get<bool>()) << "the edge ignored the shot while the mode was paused";
}

/// Records what would have gone to the share chooser.
class RecordingShare final : public ShareTarget {
 public:
  explicit RecordingShare(std::vector<std::string>& texts) : texts(texts) {}
  void Share(const std::string&, const std::string& text) override { texts.push_back(text); }

 private:
  // Refers to the test's own vector, which must outlive this target; the test resets the share
  // target before the vector goes away.
  std::vector<std::string>& texts;
};

TEST_F(FeedingEndTest, ThePhotoButtonSharesAPictureOfTheFlockWithTheScore) {
  enginetest::TempDir folder;
  std::vector<std::string> texts;
  // A render system on a null device lets the photo be taken without a screen. It is added before
  // the scene opens.
  engine::Engine::Get().AddSystem(std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderDevice>(1080, 1920)));
  PhotoLab::SetDataFolder(folder.Path());
  PhotoLab::SetShareTarget(std::make_unique<RecordingShare>(texts));
  OpenFeeding(Stages({{90, 3}}));
  ScoreThenMiss(2);
  const int score = Mode()["score"];
  Press("FinalScreenInfinite.SharePhoto");
  // Read straight after the press, since the photo is shared and the studio hidden again within
  // the next three frames.
  EXPECT_EQ(Section("photo")["caption"], std::to_string(score));
  Frames(3);
  PhotoLab::SetShareTarget(nullptr);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "Hey! I earned " + std::to_string(score) + " in feeding mode in Grainfall!");
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / PhotoLab::photoName));
  EXPECT_FALSE(Section("photo")["visible"].get<bool>()) << "the studio hides once the photo is handed over";
}

struct RecordCase {
  const char* name;
  int storedBest;  ///< -1: no best stored yet
  bool record;
};

class FeedingRecordTest : public FeedingEndTest, public testing::WithParamInterface<RecordCase> {};

// With no best stored, `best` counts as 0 and the score is a record that gets saved. With 1000
// stored, the header shows 1000 and the stored value stays. The winner and loser buttons must be
// exact opposites, so both sets are checked.
TEST_P(FeedingRecordTest, TheEndScreenShowsARecordOrTheBestSoFar) {
  const RecordCase& c = GetParam();
  if (c.storedBest >= 0) Prefs::SetInt("feedingScore", c.storedBest);
  OpenFeeding(Stages({{90, 4}}));
  ScriptAds();
  ScoreThenMiss(2);
  const int score = Mode()["score"];
  ASSERT_GT(score, 0);
  // A score equal to the best has a test of its own below.
  ASSERT_NE(score, c.storedBest);
  const int best = std::max(c.storedBest, 0);
  const nlohmann::json f = Final();
  EXPECT_EQ(f["isRecord"], c.record);
  EXPECT_EQ(f["header"], c.record ? "新纪录" : "最高: " + std::to_string(best));
  EXPECT_EQ(f["scoreText"], std::to_string(score));
  EXPECT_EQ(f["scoreWhite"], c.record);
  EXPECT_EQ(f["backWinner"], c.record);
  EXPECT_EQ(f["restartWinner"], c.record);
  EXPECT_EQ(f["backLoser"], !c.record);
  EXPECT_EQ(f["restartLoser"], !c.record);
  EXPECT_EQ(f["shine"], c.record ? "appear" : "");
  EXPECT_EQ(f["birdHolder"], 3) << "four chicks in the stage: the group of four";
  const std::string dance = f["flockAnimation"];
  // The last character of the animation name may vary, so it is cut off before comparing. An empty
  // name stays empty and fails the check.
  EXPECT_EQ(dance.substr(0, dance.size() - 1), c.record ? "small_dance" : "small_fail");
  EXPECT_EQ(f["skinNames"].size(), 4u);
  EXPECT_EQ(Prefs::GetInt("feedingScore", 0), c.record ? score : best);
  EXPECT_EQ(ads.natives, std::vector<int>{1}) << "the end screen asks for the native ad of slot 1";
}

const RecordCase kRecords[] = {
    {"FirstRunIsARecord", -1, true},
    {"BelowTheBest", 1000, false},
};
INSTANTIATE_TEST_SUITE_P(Ends, FeedingRecordTest, testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedingEndTest, AScoreEqualToTheBestIsNoRecord) {
  OpenFeeding(Stages({{90, 4}}));
  for (int i = 0; i < 2; ++i) Feed(NextInTurn());
  // Stored in the middle of the run, after the last feeding, so it equals the final score whatever
  // a feeding is worth. ScoreThenMiss cannot be used here because it leaves no gap before the
  // miss. The end screen must read the best only when the run ends.
  Prefs::SetInt("feedingScore", Mode()["score"].get<int>());
  ASSERT_TRUE(FireAtNothing());
  ASSERT_TRUE(RunUntil([this] { return Final()["shown"].get<bool>(); }, 3));
  EXPECT_FALSE(Final()["isRecord"].get<bool>());
  EXPECT_EQ(Final()["header"], "最高: " + std::to_string(Mode()["score"].get<int>()));
}

// Follows one score from the end screen through the main scene. The waits between presses give the
// modes panel time to open and to close again before the next button is used.
TEST_F(FeedingEndTest, TheNewBestReachesTheModeMenuAndTheLeaderboardScreen) {
  OpenFeeding(Stages({{90, 4}}));
  ScoreThenMiss(3);
  const int score = Mode()["score"];
  Press("FinalScreenInfinite.Home");
  ASSERT_TRUE(RunUntil([this] { return Section("scene") == "Scene1"; }, 1));
  Seconds(0.5);
  Press("StartScreen.OpenModes");
  Seconds(0.6);
  EXPECT_EQ(Section("modes")["feedingScore"], std::to_string(score));
  Press("Modes.CloseModes");
  Seconds(0.6);
  Press("StartScreen.ShowLeaderboards");
  Frames(1);
  const nlohmann::json board = Section("leaderboard");
  ASSERT_EQ(board["entries"].size(), 1u);
  EXPECT_EQ(board["entries"][0]["score"], score);
}

struct ExitCase {
  const char* name;
  const char* button;
  const char* scene;
  const char* screenShown;  ///< the main scene's screen that opens, or "" for the feeding scene
};

class FeedingExitTest : public FeedingEndTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(FeedingExitTest, EachButtonLeadsToItsPlace) {
  const ExitCase& c = GetParam();
  OpenFeeding(Stages({{90, 2}}));
  ScoreThenMiss(1);
  Seconds(0.5);
  Press(c.button);
  // Home and Skins leave the scene, but Restart loads the same one again, so there the full fade
  // is the sign to wait for. The scene name is tested first because the mode's state is read only
  // while the feeding scene is loaded.
  ASSERT_TRUE(RunUntil([this] { return Section("scene") != "Feeding" || Mode()["fadeOpacity"].get<float>() >= 1; }, 1));
  Frames(3);
  EXPECT_EQ(Section("scene"), c.scene);
  if (std::string(c.screenShown).empty()) {
    // The old run had fed one chick, so a score of 0 shows that the scene really started over.
    EXPECT_EQ(Mode()["score"], 0) << "a new run";
    EXPECT_FALSE(Mode()["isFailed"].get<bool>());
  } else {
    Seconds(0.5);
    EXPECT_TRUE(Section("screens")[c.screenShown].get<bool>());
  }
}

// Home and Skins both lead to the main scene and differ only in the screen that opens there.
const ExitCase kExits[] = {
    {"Restart", "FinalScreenInfinite.Restart", "Feeding", ""},
    {"Home", "FinalScreenInfinite.Home", "Scene1", "startScreen"},
    {"Skins", "FinalScreenInfinite.Skins", "Scene1", "skins"},
};
INSTANTIATE_TEST_SUITE_P(Ways, FeedingExitTest, testing::ValuesIn(kExits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grainfall::test
