// The loopback time service under abuse from local clients: oversized requests are refused,
// slow and idle clients are cut off, and a normal request is answered all the while.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "TimeService.h"

namespace grainfall::test {
namespace {

using namespace std::chrono_literals;
using tools::TimeService;

/// The service on a free loopback port, served by a thread of its own.
class Served {
 public:
  explicit Served(TimeService::Limits limits = {}) : service_([] { return int64_t{1'700'000'000}; }, limits) {
    port_ = service_.Bind("127.0.0.1", 0);
    thread_ = std::thread([this] { service_.Serve(); });
  }
  ~Served() {
    service_.Stop();
    thread_.join();
  }
  int Port() const { return port_; }
  const TimeService& Service() const { return service_; }

 private:
  TimeService service_;
  int port_ = -1;
  std::thread thread_;
};

/// A client socket on the loopback port; reads give up after `timeout`.
class Client {
 public:
  explicit Client(int port, std::chrono::milliseconds timeout = 3000ms) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const timeval limit{static_cast<time_t>(timeout.count() / 1000), static_cast<suseconds_t>(timeout.count() % 1000 * 1000)};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Client() { close(fd_); }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  bool Connected() const { return connected_; }
  /// False once the server no longer takes what is sent.
  bool Send(const std::string& bytes) {
    return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  /// Everything the server sends until it closes the connection or the read times out.
  std::string ReadAll() {
    std::string all;
    char buffer[4096];
    ssize_t n;
    while ((n = recv(fd_, buffer, sizeof buffer, 0)) > 0) all.append(buffer, static_cast<size_t>(n));
    closedByServer_ = n == 0;
    return all;
  }
  /// Reads until `count` answers have arrived (or the connection ends).
  std::string ReadAnswers(int count) {
    std::string all;
    char buffer[4096];
    while (Count(all, "HTTP/1.1 ") < count) {
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      all.append(buffer, static_cast<size_t>(n));
    }
    return all;
  }
  bool ClosedByServer() const { return closedByServer_; }

  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
  bool closedByServer_ = false;
};

/// A plain GET, as the game makes it; the answer must end in the time's digits.
void ExpectANormalGetAnswersWithinASecond(int port) {
  const auto started = std::chrono::steady_clock::now();
  Client client(port, 1000ms);
  ASSERT_TRUE(client.Connected());
  ASSERT_TRUE(client.Send("GET /time.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
  const std::string answer = client.ReadAll();
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
  EXPECT_NE(answer.find("\r\n\r\n1700000000"), std::string::npos) << answer;
  EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
}

struct OversizedCase {
  const char* name;
  std::string head;  ///< sent first
  std::string more;  ///< then sent again and again (5 MB at most) while the server takes it
  const char* status;
};
void PrintTo(const OversizedCase& c, std::ostream* os) { *os << c.name; }

class TimeServiceOversizedTest : public ::testing::TestWithParam<OversizedCase> {};

TEST_P(TimeServiceOversizedTest, IsRefusedWithoutBeingHeldInMemory) {
  Served served;
  Client client(served.Port());
  ASSERT_TRUE(client.Connected());
  ASSERT_TRUE(client.Send(GetParam().head));
  size_t sent = GetParam().head.size();
  while (!GetParam().more.empty() && sent < (5u << 20) && client.Send(GetParam().more)) sent += GetParam().more.size();
  const std::string answer = client.ReadAll();
  EXPECT_EQ(answer.rfind(std::string("HTTP/1.1 ") + GetParam().status, 0), 0u) << answer.substr(0, 80);
  EXPECT_TRUE(client.ClosedByServer());
  EXPECT_LT(sent, 5u << 20) << "the server read the whole stream instead of refusing it early";
  EXPECT_EQ(served.Service().Refused(), 1);
  ExpectANormalGetAnswersWithinASecond(served.Port());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, TimeServiceOversizedTest,
    ::testing::Values(
        OversizedCase{"EndlessHeaderFields", "GET /time.php HTTP/1.1\r\n",
                      "X-Filler: " + std::string(4000, 'x') + "\r\n", "431"},
        OversizedCase{"RequestLineTooLong", "GET /" + std::string(8000, 'a'), std::string(4096, 'a'), "431"},
        OversizedCase{"HugeBody", "POST /time.php HTTP/1.1\r\nContent-Length: 900000000\r\n\r\n",
                      std::string(64 * 1024, 'b'), "413"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two hundred connections that never send and forty that send their headers a byte at a time
// take no worker from anyone: the service answers a normal request at once all the while.
TEST(TimeServiceAbuseTest, IdleAndSlowClientsCannotStarveANormalRequest) {
  Served served;
  std::vector<std::unique_ptr<Client>> idle;
  for (int i = 0; i < 200; ++i) idle.push_back(std::make_unique<Client>(served.Port()));
  std::vector<std::unique_ptr<Client>> slow;
  for (int i = 0; i < 40; ++i) {
    slow.push_back(std::make_unique<Client>(served.Port()));
    ASSERT_TRUE(slow.back()->Send("GET /time.php HTTP/1.1\r\nX-Slow: "));
  }
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    for (int round = 0; round < 20 && !done; ++round) {
      for (auto& client : slow) client->Send("z");
      std::this_thread::sleep_for(50ms);
    }
  });
  for (int i = 0; i < 5; ++i) ExpectANormalGetAnswersWithinASecond(served.Port());
  done = true;
  trickle.join();
  EXPECT_EQ(served.Service().Answered(), 5);
}

// A request must arrive whole within its time and a connection may not idle for ever.
TEST(TimeServiceAbuseTest, SlowAndIdleConnectionsAreClosedAfterTheirTime) {
  TimeService::Limits limits;
  limits.requestTime = 300ms;
  limits.idleTime = 300ms;
  Served served(limits);
  Client idle(served.Port()), slow(served.Port());
  ASSERT_TRUE(slow.Send("GET /time.php HTTP/1.1\r\nX-Slow: "));
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(idle.ReadAll(), "");
  EXPECT_TRUE(idle.ClosedByServer());
  EXPECT_EQ(slow.ReadAll(), "");
  EXPECT_TRUE(slow.ClosedByServer());
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
}

TEST(TimeServiceAbuseTest, AConnectionServesALimitedNumberOfRequests) {
  TimeService::Limits limits;
  limits.requestsPerConnection = 3;
  Served served(limits);
  Client client(served.Port());
  std::string four;
  for (int i = 0; i < 4; ++i) four += "GET /time.php HTTP/1.1\r\nHost: x\r\n\r\n";
  ASSERT_TRUE(client.Send(four));
  const std::string answers = client.ReadAll();
  EXPECT_EQ(Client::Count(answers, "HTTP/1.1 200 OK"), 3) << answers;
  EXPECT_EQ(Client::Count(answers, "Connection: close"), 1) << answers;
  EXPECT_TRUE(client.ClosedByServer());
}

TEST(TimeServiceAbuseTest, OnlyTheTimeIsServed) {
  Served served;
  struct Case {
    const char* request;
    const char* status;
  };
  for (const Case c : {Case{"GET /other HTTP/1.1\r\n\r\n", "404"}, Case{"DELETE /time.php HTTP/1.1\r\n\r\n", "405"},
                       Case{"NONSENSE\r\n\r\n", "400"}, Case{"GET /time.php?x=1 HTTP/1.0\r\n\r\n", "200"}}) {
    Client client(served.Port());
    ASSERT_TRUE(client.Send(c.request));
    EXPECT_EQ(client.ReadAnswers(1).rfind(std::string("HTTP/1.1 ") + c.status, 0), 0u) << c.request;
  }
}

}  // namespace
}  // namespace grainfall::test
