#include "TimeService.h"

#include <httplib.h>

#include <chrono>
#include <utility>

namespace grainfall::tools {

namespace {
int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}
}  // namespace

TimeService::TimeService(std::function<int64_t()> clock)
    : server_(std::make_unique<httplib::Server>()), clock_(clock ? std::move(clock) : SystemSeconds) {
  server_->Get("/time.php", [this](const httplib::Request&, httplib::Response& response) {
    response.set_header("Cache-Control", "no-store");
    response.set_content(std::to_string(clock_()), "text/plain");
    ++answered_;
  });
}

TimeService::~TimeService() { Stop(); }

int TimeService::Bind(const std::string& host, int port) {
  if (port == 0) return server_->bind_to_any_port(host);
  return server_->bind_to_port(host, port) ? port : -1;
}

bool TimeService::Serve() { return server_->listen_after_bind(); }

void TimeService::Stop() { server_->stop(); }

bool TimeService::IsLoopback(const std::string& host) {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace grainfall::tools
