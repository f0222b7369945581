/*
 * Runs HttpTimeSource against real servers on the loopback address, then checks when the game's
 * manager asks for the time. A source works in two steps: Start begins a request, and TakeReply is
 * polled until it hands over a time or an error. The schedule tests point OnlineServices at a
 * server, move game time with the fixture's helpers and count the requests that arrive. Servers
 * answer on their own threads, so results are awaited and not read at once.
 */
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "TimeService.h"
#include "engine/core/Log.h"
#include "services/HttpTimeSource.h"
#include "tests/game/services/LoopbackHttpServer.h"
#include "tests/game/services/OnlineFixture.h"

namespace grainfall::test {
namespace {

using namespace std::chrono_literals;

constexpr int64_t kServerSeconds = 1'700'000'000;

/// The loopback time service (the grainfall-timed tool's own code), serving a fixed time.
class TimeServiceRunner {
 public:
  explicit TimeServiceRunner(int port = 0) : service_([] { return kServerSeconds; }) {
    // Binding happens here and not on the thread, so the port is known before a test asks for
    // Url(). With port 0 the system picks a free one. If binding fails, no thread is started and
    // Port() is not positive.
    port_ = service_.Bind("127.0.0.1", port);
    if (port_ > 0) thread_ = std::thread([this] { service_.Serve(); });
  }
  ~TimeServiceRunner() {
    // Stop has to come before join, because the thread ends only when Serve returns. The joinable
    // check covers a failed Bind, where there is no thread to join.
    service_.Stop();
    if (thread_.joinable()) thread_.join();
  }
  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/time.php"; }
  int64_t Answered() const { return service_.Answered(); }

 private:
  tools::TimeService service_;
  int port_ = -1;
  std::thread thread_;
};

/// Waits (at most 5 s) for the source's reply.
std::optional<TimeReply> AwaitReply(TimeSource& source) {
  // The steady clock keeps the deadline right even if the system time is changed during the wait.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (std::optional<TimeReply> reply = source.TakeReply()) return reply;
    std::this_thread::sleep_for(2ms);
  }
  return std::nullopt;
}

// The source is built directly in the caller's variable, so it need not be copyable or movable.
// The second limit is 400 ms, against 2000 ms in the success test, to keep failing cases short.
HttpTimeSource SourceFor(const std::string& url) { return HttpTimeSource(url, 1000ms, 400ms); }

TEST(HttpTimeSourceTest, ReadsTheTimeServiceReply) {
  TimeServiceRunner service;
  ASSERT_GT(service.Port(), 0);
  HttpTimeSource source(service.Url(), 1000ms, 2000ms);
  EXPECT_FALSE(source.TakeReply().has_value()) << "nothing before a request";
  source.Start();
  const std::optional<TimeReply> reply = AwaitReply(source);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->seconds, kServerSeconds) << reply->error;
  EXPECT_FALSE(source.TakeReply().has_value()) << "a reply is handed out once";
}

struct BadServer {
  const char* name;
  LoopbackHttpServer::Answer answer;
};
void PrintTo(const BadServer& c, std::ostream* os) { *os << c.name; }

class HttpTimeSourceFailureTest : public ::testing::TestWithParam<BadServer> {};

TEST_P(HttpTimeSourceFailureTest, IsAFailureWithAReason) {
  LoopbackHttpServer server(GetParam().answer);
  HttpTimeSource source = SourceFor(server.Url());
  const auto started = std::chrono::steady_clock::now();
  source.Start();
  const std::optional<TimeReply> reply = AwaitReply(source);
  ASSERT_TRUE(reply.has_value()) << "the request must end within its timeout";
  EXPECT_FALSE(reply->seconds.has_value());
  EXPECT_FALSE(reply->error.empty());
  // The bound is below AwaitReply's 5 s, so a late failure is told apart from a prompt one.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
  // One request means that the source does not retry by itself; asking again is left to the
  // manager's schedule.
  EXPECT_EQ(server.Requests(), 1);
}

// The 500, 404, 302 and 202 answers carry digits that would be a valid time, so these cases fail
// on the status alone. The 5000 sevens are all digits too, but far too long for a time.
INSTANTIATE_TEST_SUITE_P(
    Servers, HttpTimeSourceFailureTest,
    ::testing::Values(BadServer{"Garbage", {200, "soon", false}}, BadServer{"Fraction", {200, "1700000000.25", false}},
                      BadServer{"ServerError", {500, "1700000000", false}},
                      BadServer{"NotFound", {404, "1700000000", false}},
                      BadServer{"RedirectWithDigits", {302, "1700000000", false}},
                      BadServer{"AcceptedNotOk", {202, "1700000000", false}},
                      BadServer{"PageInsteadOfATime", {200, std::string(5000, '7'), false}},
                      BadServer{"Stalls", {200, "", true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpTimeSourceTest, ARefusedConnectionIsAFailure) {
  HttpTimeSource source = SourceFor("http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/time.php");
  source.Start();
  const std::optional<TimeReply> reply = AwaitReply(source);
  ASSERT_TRUE(reply.has_value());
  EXPECT_FALSE(reply->seconds.has_value());
}

TEST(HttpTimeSourceTest, OnlyHttpIsSpoken) {
  // A refused scheme still has to produce a reply, or a caller polling TakeReply would wait for
  // ever.
  HttpTimeSource source = SourceFor("file:///etc/hostname");
  source.Start();
  const std::optional<TimeReply> reply = AwaitReply(source);
  ASSERT_TRUE(reply.has_value());
  EXPECT_FALSE(reply->seconds.has_value());
}

TEST(HttpTimeSourceTest, DestroyingItCancelsARequestInFlight) {
  LoopbackHttpServer server({200, "", true});
  const auto started = std::chrono::steady_clock::now();
  {
    // The inner block destroys the source before the clock is read. With an 8000 ms limit and a
    // server that stalls, a destructor that waited for the request to run out would break the 4 s
    // bound below.
    HttpTimeSource source(server.Url(), 1000ms, 8000ms);
    source.Start();
    // Gives the request time to get under way, so that there is something to cancel.
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

// --- the manager's request schedule -------------------------------------------------------------

class ServerTimeScheduleTest : public OnlineFixture {};

TEST_F(ServerTimeScheduleTest, AfterASuccessTheTimeIsAskedForAgainAfter900Seconds) {
  TimeServiceRunner service;
  OnlineServices::SetTimeUrl(service.Url());
  Manager();
  // GetTimeTillBonus returns -1 until a server time has arrived, so leaving -1 marks the first
  // success.
  ASSERT_TRUE(FramesUntil([] { return Manager()->GetTimeTillBonus() != -1; }));
  EXPECT_EQ(Online()["currentTimeDB"].get<double>(), static_cast<double>(kServerSeconds));
  EXPECT_EQ(service.Answered(), 1);

  RealTimeTo(899.5);
  Frames(2);
  // Game time is set by hand, but the server works in real time. Without this pause a request sent
  // too early might not have been counted yet, and the check would pass by luck.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(service.Answered(), 1) << "not asked again before 900 s";

  RealTimeTo(900.5);
  EXPECT_TRUE(FramesUntil([&] { return service.Answered() == 2; }));
}

TEST_F(ServerTimeScheduleTest, AfterAFailureTheTimeIsAskedForAgainAfter5Seconds) {
  LoopbackHttpServer server({200, "not a time", false});
  OnlineServices::SetTimeUrl(server.Url());
  engine::LogCapture log;
  Manager();
  ASSERT_TRUE(FramesUntil([&] { return log.Contains(engine::LogLevel::Warning, "No server time from"); }));
  // Waiting for the warning must not have used up the 5 seconds, or the step to 4.9 below would
  // prove nothing.
  ASSERT_LT(engine::Time::realtime, 4.5);
  EXPECT_EQ(server.Requests(), 1);

  RealTimeTo(4.9);
  Frames(2);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(server.Requests(), 1) << "not asked again before 5 s";
  EXPECT_EQ(Manager()->GetTimeTillBonus(), -1);

  RealTimeTo(5.1);
  EXPECT_TRUE(FramesUntil([&] { return server.Requests() == 2; }));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "an outage is reported once";
}

TEST_F(ServerTimeScheduleTest, AServerThatComesBackIsFoundByTheNextRetry) {
  // The port is closed for the first request and opened later by TimeServiceRunner, so the same
  // URL fails first and then works.
  const int port = ClosedLoopbackPort();
  OnlineServices::SetTimeUrl("http://127.0.0.1:" + std::to_string(port) + "/time.php");
  engine::LogCapture log;
  Manager();
  // The failure must be seen before the service starts, otherwise the first request might succeed
  // and no retry would be tested.
  ASSERT_TRUE(FramesUntil([&] { return log.Contains(engine::LogLevel::Warning, "No server time from"); }));

  TimeServiceRunner service(port);
  // Another process could have taken the port in the meantime; this stops the test with a clear
  // cause.
  ASSERT_EQ(service.Port(), port);
  RealTimeTo(5.5);
  ASSERT_TRUE(FramesUntil([] { return Manager()->GetTimeTillBonus() != -1; }));
  EXPECT_EQ(Manager()->GetRewardSize(), 10);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Server time received from http://127.0.0.1:"));
}

TEST_F(ServerTimeScheduleTest, WithoutAnEndpointTheSystemClockAnswers) {
  // online.json names no endpoint; without the option the system clock answers.
  engine::Clock::SetSource([] { return int64_t{1'234'567'890}; });
  Manager();
  Frames(1);
  // The value differs from kServerSeconds, so it can only have come from the clock source set
  // above.
  EXPECT_EQ(Online()["currentTimeDB"].get<double>(), 1'234'567'890.0);
}

}  // namespace
}  // namespace grainfall::test
