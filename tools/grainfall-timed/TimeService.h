#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace grainfall::tools {

/// The time service the game asks for its server clock: GET /time.php answers the current
/// seconds since the Unix epoch as plain text. Everything else is 404.
class TimeService {
 public:
  /// `clock` answers the seconds to serve (the system clock by default).
  explicit TimeService(std::function<int64_t()> clock = {});
  ~TimeService();
  TimeService(const TimeService&) = delete;
  TimeService& operator=(const TimeService&) = delete;

  /// Binds `host`:`port` (port 0 picks a free one); the bound port, or -1 when it cannot bind.
  int Bind(const std::string& host, int port);
  /// Serves until Stop() (from any thread); false when it could not serve.
  bool Serve();
  void Stop();
  /// Requests of /time.php answered so far.
  int64_t Answered() const { return answered_.load(); }

  /// True for 127.0.0.0/8, ::1 and "localhost": the hosts served without --allow-remote.
  static bool IsLoopback(const std::string& host);

 private:
  std::unique_ptr<httplib::Server> server_;
  std::function<int64_t()> clock_;
  std::atomic<int64_t> answered_{0};
};

}  // namespace grainfall::tools
