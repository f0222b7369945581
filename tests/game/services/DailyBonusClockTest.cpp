/*
 * Checks when the daily bonus is due, what a claim stores and how server time reaches the manager.
 * A test usually sets the stored claim and a test time, creates the manager and runs one frame,
 * because the answer is taken on a frame and GetTimeTillBonus() stays at -1 until then. Later
 * frames move the clock on. Results are read from the manager, the preferences and the online
 * snapshot. The restart tests reset the engine but keep the preferences, which carry the claim
 * over to the next manager.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/ScriptCommands.h"
#include "engine/platform/ScriptContext.h"
#include "engine/platform/ScriptError.h"
#include "services/OnlineScriptCommands.h"
#include "tests/game/services/OnlineFixture.h"

namespace grainfall::test {
namespace {

using engine::Prefs;

// Small enough that adding two days still fits an int, so sums such as kLastClaim + 90000 cannot
// overflow before they are widened to int64_t.
constexpr int kLastClaim = 1'600'000'000;

class DailyBonusClockTest : public OnlineFixture {
 protected:
  /// A player whose last claim was at kLastClaim with a series of `series`, and a server that
  /// answers kLastClaim + `sinceClaim`; runs the frame that brings the answer in.
  OnlineManager* ClaimedBefore(int series, int64_t sinceClaim) {
    // The stored claim and the test time are set before Manager(), so the new manager starts from
    // them.
    Prefs::SetInt("lastTimeRewardedDB", kLastClaim);
    Prefs::SetInt("seriesLengthDB", series);
    OnlineManager::SetTestTime(kLastClaim + sinceClaim);
    OnlineManager* manager = Manager();
    Frames(1);
    return manager;
  }
};

// One claim attempt on a series of 4. `rewardSize` is what is offered before the claim; `claimed`
// says whether the claim moves the stored time.
struct ClaimCase {
  const char* name;
  int64_t sinceClaim;
  int rewardSize;
  int seriesAfter;
  bool claimed;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClaimCase.
void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.name; }

class ClaimTest : public DailyBonusClockTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimTest, ClaimFollowsTheTimeSinceTheLastClaim) {
  const ClaimCase& c = GetParam();
  OnlineManager* manager = ClaimedBefore(4, c.sinceClaim);
  EXPECT_EQ(manager->GetRewardSize(), c.rewardSize);

  manager->ClaimBonus();

  EXPECT_EQ(Prefs::GetInt("seriesLengthDB"), c.seriesAfter);
  EXPECT_EQ(Online()["seriesLengthDB"], c.seriesAfter);
  // A refused claim must leave the old time in place. At 86399 s the stored value stays
  // kLastClaim; at 86400 s it becomes kLastClaim + 86400, the server's time and not the due time.
  const int64_t lastClaim = c.claimed ? kLastClaim + c.sinceClaim : kLastClaim;
  EXPECT_EQ(Prefs::GetInt("lastTimeRewardedDB"), lastClaim);
  EXPECT_EQ(Online()["lastTimeRewardedDB"].get<double>(), static_cast<double>(lastClaim));
  if (c.claimed) {
    EXPECT_EQ(manager->GetRewardSize(), 0);
    EXPECT_EQ(manager->GetTimeTillBonus(), 86400) << "a full day to the next bonus";
  }
}

// Both borders belong to the later side: 86400 s already pays and takes the series from 4 to 5,
// 172799 s still continues it, and 172800 s pays the same 10 but drops the series to 0.
INSTANTIATE_TEST_SUITE_P(
    Days, ClaimTest,
    ::testing::Values(ClaimCase{"OneSecondEarly", 86399, 0, 4, false}, ClaimCase{"ExactlyOneDay", 86400, 10, 5, true},
                      ClaimCase{"OneSecondBeforeTwoDays", 172799, 10, 5, true},
                      ClaimCase{"ExactlyTwoDays", 172800, 10, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyBonusClockTest, AFirstClaimEverPaysAndStartsTheSeriesAtZero) {
  OnlineManager::SetTestTime(1'700'000'000);
  OnlineManager* manager = Manager();
  Frames(1);
  EXPECT_EQ(manager->GetTimeTillBonus(), 0);
  EXPECT_EQ(manager->GetRewardSize(), 10);

  manager->ClaimBonus();

  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Prefs::GetInt("seriesLengthDB", -1), 0);
  EXPECT_EQ(Prefs::GetInt("lastTimeRewardedDB"), 1'700'000'000);
  EXPECT_EQ(manager->GetRewardSize(), 0);
}

TEST_F(DailyBonusClockTest, AClaimIsReadBackAfterARestart) {
  OnlineManager::SetTestTime(1'700'000'000);
  Manager();
  Frames(1);
  // The claim needs the frame before it: without a server time nothing is due and ClaimBonus()
  // changes nothing.
  Manager()->ClaimBonus();
  engine::Engine::Get().Reset();  // a new run of the app, same preferences
  OnlineManager::RegisterResource();
  OnlineManager::SetTestTime(1'700'000'000 + 3600);
  Manager();
  Frames(1);
  EXPECT_EQ(Manager()->GetTimeTillBonus(), 86400 - 3600);
}

// A claim across the 2038 boundary is kept in full: it is not paid again on the next start.
TEST_F(DailyBonusClockTest, AClaimPast2038IsReadBackAfterARestart) {
  // The times go upward because the first claim stays in the preferences; the second lies years
  // after it, so its bonus is due as well.
  for (const int64_t claimAt : {int64_t{2147483646}, int64_t{4102444800}}) {
    SCOPED_TRACE(claimAt);
    OnlineManager::SetTestTime(claimAt);
    Manager();
    // 180 frames of 1/60 s take the first clock from 2147483646 to about 2147483649, beyond the
    // largest 32-bit signed value, before the claim is made.
    Frames(180);  // three seconds of play: the clock passes 2147483647 in the first case
    Manager()->ClaimBonus();
    engine::Engine::Get().Reset();
    OnlineManager::RegisterResource();
    OnlineManager::SetTestTime(claimAt + 3600);
    Manager();
    Frames(1);
    EXPECT_EQ(Manager()->GetRewardSize(), 0) << "the bonus was paid again";
    // The claim was made 3 s after claimAt and the new run starts 3600 s after it, which leaves
    // 86400 - 3597 = 82803 s; the tolerance covers summed frame times and rounding.
    EXPECT_NEAR(Manager()->GetTimeTillBonus(), 86400 - 3600 + 3, 1);
    engine::Engine::Get().Reset();
    OnlineManager::RegisterResource();
  }
}

struct CountdownCase {
  int64_t sinceClaim;
  int framesOfATenth;  ///< frames of 0.1 s after the answer arrived
  int timeTillBonus;
  int rewardSize;
};
void PrintTo(const CountdownCase& c, std::ostream* os) {
  *os << c.sinceClaim << " s since the claim, then " << c.framesOfATenth << " frames of 0.1 s";
}

class CountdownTest : public DailyBonusClockTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownTest, TimeTillBonusIsRoundedToWholeSeconds) {
  const CountdownCase& c = GetParam();
  OnlineManager* manager = ClaimedBefore(0, c.sinceClaim);
  // The frame that brought the answer in adds nothing to the clock, so only these frames count:
  // 86399 s and 4 frames make 86399.4 s.
  Frames(c.framesOfATenth, 0.1);
  EXPECT_EQ(manager->GetTimeTillBonus(), c.timeTillBonus);
  EXPECT_EQ(manager->GetRewardSize(), c.rewardSize);
  EXPECT_EQ(Online()["timeTillBonus"], c.timeTillBonus);
}

// Rounding touches only the displayed time. With 0.4 s left the countdown shows 0 while the reward
// is still 0; the reward of 10 appears once the full day has passed, here at 86400.1 s.
INSTANTIATE_TEST_SUITE_P(NearOneDay, CountdownTest,
                         ::testing::Values(CountdownCase{0, 0, 86400, 0}, CountdownCase{86400 - 3725, 0, 3725, 0},
                                           CountdownCase{86399, 4, 1, 0},   // 0.6 s short
                                           CountdownCase{86399, 6, 0, 0},   // 0.4 s short: shown as due
                                           CountdownCase{86399, 11, 0, 10}  // past one day
                                           ));

TEST_F(DailyBonusClockTest, TheServerClockStandsStillAtTimeScaleZero) {
  OnlineManager* manager = ClaimedBefore(0, 86000);
  // Sixty frames at scale 0 leave the 400 s untouched, and sixty more at scale 1 take off one
  // second.
  engine::Time::timeScale = 0;
  Frames(60);
  EXPECT_EQ(manager->GetTimeTillBonus(), 400);
  engine::Time::timeScale = 1;
  Frames(60);
  EXPECT_EQ(manager->GetTimeTillBonus(), 399);
}

TEST_F(DailyBonusClockTest, WithoutServerTimeNothingIsDueAndAClaimChangesNothing) {
  Prefs::SetInt("lastTimeRewardedDB", kLastClaim);
  OnlineManager::SetTestTime(std::nullopt);
  // Captured before the manager exists, so that a warning from its first request is counted too.
  engine::LogCapture log;
  OnlineManager* manager = Manager();
  Frames(30);
  EXPECT_EQ(manager->GetTimeTillBonus(), -1);
  EXPECT_EQ(manager->GetRewardSize(), 0);

  manager->ClaimBonus();

  // The refused claim must not even write a series of 0, hence the check for the key itself.
  EXPECT_FALSE(Prefs::HasKey("seriesLengthDB"));
  EXPECT_EQ(Prefs::GetInt("lastTimeRewardedDB"), kLastClaim);
  EXPECT_EQ(Online()["currentTimeDB"], 0.0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "one outage, one warning";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No server time from the test time"));
}

TEST_F(DailyBonusClockTest, ANewTestTimeRestartsTheClockOfALiveManager) {
  OnlineManager* manager = ClaimedBefore(0, 100);
  ASSERT_EQ(manager->GetTimeTillBonus(), 86300);
  OnlineManager::SetTestTime(std::nullopt);
  // Checked before any frame runs: changing the test time drops the old clock at once, while the
  // new answer needs a frame.
  EXPECT_EQ(manager->GetTimeTillBonus(), -1);
  Frames(1);
  EXPECT_EQ(manager->GetTimeTillBonus(), -1);
  OnlineManager::SetTestTime(kLastClaim + 90000);
  Frames(1);
  EXPECT_EQ(manager->GetRewardSize(), 10);
}

TEST_F(DailyBonusClockTest, ASystemClockSetBackBeforeTheLastClaimGivesNoTime) {
  Prefs::SetInt("lastTimeRewardedDB", kLastClaim);
  int64_t wallClock = kLastClaim - 3600;
  // No test time is set here, so the manager asks the system clock. The source holds a reference,
  // which lets the later change of `wallClock` reach the repeated request.
  engine::Clock::SetSource([&wallClock] { return wallClock; });
  engine::LogCapture log;
  OnlineManager* manager = Manager();
  Frames(1);
  EXPECT_EQ(manager->GetTimeTillBonus(), -1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "earlier than the last daily bonus"));

  wallClock = kLastClaim + 86400 + 10;
  RealTimeTo(5.5);  // the failed request is repeated five seconds after it started
  Frames(1);        // and its answer is taken on the frame after
  EXPECT_EQ(manager->GetRewardSize(), 10);
  EXPECT_EQ(Online()["currentTimeDB"].get<double>(), static_cast<double>(wallClock));
}

/// A script runner's side of the commands: frames run on the engine, prints are dropped.
class FrameContext final : public engine::ScriptContext {
 public:
  void RunFrames(int64_t frames) override {
    for (int64_t i = 0; i < frames; ++i) engine::Engine::Get().RunFrame(1.0 / 60.0);
  }
  // Rounds to the nearest frame: 1.99 s is 119.4 frames and runs 119.
  void RunSeconds(double seconds) override { RunFrames(static_cast<int64_t>(seconds * 60 + 0.5)); }
  void Print(const std::string&) override {}
};

void RunScriptLine(std::vector<std::string> words) {
  // The name is copied out before erase() shifts the arguments down over it. A ScriptError is not
  // caught here but reaches the caller, which the tests of bad lines rely on.
  const std::string name = words.front();
  words.erase(words.begin());
  const engine::ScriptCall call(1, name, words);
  engine::ScriptCommands::Check(call);
  FrameContext context;
  engine::ScriptCommands::Find(name)->run(context, call);
}

TEST_F(DailyBonusClockTest, TheServerTimeScriptCommandSetsAndClearsTheTestTime) {
  OnlineScriptCommands::Register();
  Prefs::SetInt("lastTimeRewardedDB", kLastClaim);
  // Created before the commands run, so both must act on a manager that is already alive.
  OnlineManager* manager = Manager();
  RunScriptLine({"server-time", std::to_string(kLastClaim + 86400)});
  Frames(1);
  EXPECT_EQ(manager->GetRewardSize(), 10);
  RunScriptLine({"server-time", "none"});
  Frames(1);
  EXPECT_EQ(manager->GetTimeTillBonus(), -1);

  for (const char* bad : {"soon", "0", "-4", "253402300800", "12.5"})
    EXPECT_THROW(RunScriptLine({"server-time", bad}), engine::ScriptError) << bad;
  EXPECT_THROW(RunScriptLine({"server-time"}), engine::ScriptError);
}

}  // namespace
}  // namespace grainfall::test
