#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "services/TimeSource.h"

namespace grainfall {

/// The time service over HTTP(S): one GET of its URL on a worker thread, bounded by a connect
/// timeout and a total timeout; the body must be whole seconds (TimeReplyParser). Redirects are
/// not followed and only http and https are spoken. The reply waits for the main thread, which
/// takes it with TakeReply between frames.
class HttpTimeSource final : public TimeSource {
 public:
  HttpTimeSource(std::string url, std::chrono::milliseconds connectTimeout,
                 std::chrono::milliseconds totalTimeout);
  /// Cancels a running request and waits for its thread (promptly: the transfer checks for
  /// cancellation while it waits).
  ~HttpTimeSource() override;
  HttpTimeSource(const HttpTimeSource&) = delete;
  HttpTimeSource& operator=(const HttpTimeSource&) = delete;

  void Start() override;
  std::optional<TimeReply> TakeReply() override;
  std::string Name() const override { return url_; }

 private:
  /// What the worker and the main thread share; the worker keeps it alive while it runs.
  struct Exchange {
    std::mutex mutex;
    std::optional<TimeReply> reply;
    std::atomic<bool> cancelled{false};
  };

  void StopWorker();
  static TimeReply Fetch(const std::string& url, std::chrono::milliseconds connectTimeout,
                         std::chrono::milliseconds totalTimeout, const std::atomic<bool>& cancelled);

  std::string url_;
  std::chrono::milliseconds connectTimeout_;
  std::chrono::milliseconds totalTimeout_;
  std::shared_ptr<Exchange> exchange_;
  std::thread worker_;
};

}  // namespace grainfall
