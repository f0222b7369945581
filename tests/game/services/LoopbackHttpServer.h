#pragma once
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace grainfall::test {

/// An HTTP server on 127.0.0.1 that misbehaves on request: it answers /time.php with a chosen
/// status and body, or stalls until it is destroyed (at most `kLongestStall`).
class LoopbackHttpServer {
 public:
  static constexpr auto kLongestStall = std::chrono::seconds(10);

  struct Answer {
    int status = 200;
    std::string body;
    bool stall = false;
  };

  explicit LoopbackHttpServer(Answer answer) : answer_(std::move(answer)) {
    server_.Get("/time.php", [this](const httplib::Request&, httplib::Response& response) {
      ++requests_;
      if (answer_.stall) {
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, kLongestStall, [this] { return release_; });
        return;
      }
      response.status = answer_.status;
      response.set_content(answer_.body, "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LoopbackHttpServer() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/time.php"; }
  int Requests() const { return requests_.load(); }

 private:
  Answer answer_;
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

/// A loopback port that nothing listens on (it was free a moment ago), for refused connections.
inline int ClosedLoopbackPort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  int port = -1;
  if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(probe);
  return port;
}

}  // namespace grainfall::test
