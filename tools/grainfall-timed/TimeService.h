#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace grainfall::tools {

/// The bounds a request of the time service must keep.
struct TimeServiceLimits {
  size_t requestLineBytes = 1024;   ///< "GET /time.php HTTP/1.1" needs 24
  size_t headerBytes = 8192;        ///< the whole head: request line and header fields
  size_t bodyBytes = 1024;          ///< a GET needs none
  std::chrono::milliseconds requestTime{5000};  ///< from a request's first byte to its end
  std::chrono::milliseconds idleTime{5000};     ///< a kept-alive connection with no request
  int requestsPerConnection = 100;  ///< then the connection is closed
  size_t connections = 512;         ///< at most open at once; the longest idle one makes room
};

/// The time service the game asks for its server clock: GET /time.php answers the current
/// seconds since the Unix epoch as plain text. Everything else is 404 (405 for other methods).
///
/// One thread serves every connection through poll(), so no client can hold a worker: a request
/// must arrive whole within its time, a connection idle too long is closed, and each request is
/// bounded in size (431 for a request line or header block too long, 413 for a body).
class TimeService {
 public:
  using Limits = TimeServiceLimits;


  /// `clock` answers the seconds to serve (the system clock by default).
  explicit TimeService(std::function<int64_t()> clock = {}, Limits limits = Limits());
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
  /// Requests refused for their size (413 and 431) so far.
  int64_t Refused() const { return refused_.load(); }

  /// True for 127.0.0.0/8, ::1 and "localhost": the hosts served without --allow-remote.
  static bool IsLoopback(const std::string& host);

 private:
  struct Loop;

  std::function<int64_t()> clock_;
  Limits limits_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};  ///< Stop() writes to wake_[1]; the loop watches wake_[0]
  std::atomic<bool> stopping_{false};
  std::atomic<int64_t> answered_{0};
  std::atomic<int64_t> refused_{0};
};

}  // namespace grainfall::tools
