#include "services/HttpTimeSource.h"

#include <curl/curl.h>

#include <memory>
#include <utility>

#include "services/TimeReplyParser.h"

namespace grainfall {

namespace {

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

/// curl_global_init is not thread-safe everywhere; run it once, from the first source made.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

/// Collects the body, refusing more than a time reply can need (a wrong URL may serve a page).
size_t AppendBody(char* data, size_t size, size_t count, void* userdata) {
  auto* body = static_cast<std::string*>(userdata);
  const size_t bytes = size * count;
  if (body->size() + bytes > TimeReplyParser::kMaxReplyBytes) return 0;  // aborts the transfer
  body->append(data, bytes);
  return bytes;
}

int CheckCancelled(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(userdata)->load() ? 1 : 0;
}

TimeReply Failure(std::string why) { return TimeReply{std::nullopt, std::move(why)}; }

}  // namespace

HttpTimeSource::HttpTimeSource(std::string url, std::chrono::milliseconds connectTimeout,
                               std::chrono::milliseconds totalTimeout)
    : url_(std::move(url)), connectTimeout_(connectTimeout), totalTimeout_(totalTimeout) {
  InitCurlOnce();
}

HttpTimeSource::~HttpTimeSource() { StopWorker(); }

void HttpTimeSource::StopWorker() {
  if (exchange_) exchange_->cancelled = true;
  if (worker_.joinable()) worker_.join();
  exchange_.reset();
}

void HttpTimeSource::Start() {
  StopWorker();
  exchange_ = std::make_shared<Exchange>();
  worker_ = std::thread([exchange = exchange_, url = url_, connect = connectTimeout_,
                         total = totalTimeout_] {
    TimeReply reply = Fetch(url, connect, total, exchange->cancelled);
    std::lock_guard lock(exchange->mutex);
    exchange->reply = std::move(reply);
  });
}

std::optional<TimeReply> HttpTimeSource::TakeReply() {
  if (!exchange_) return std::nullopt;
  std::optional<TimeReply> reply;
  {
    std::lock_guard lock(exchange_->mutex);
    reply = std::exchange(exchange_->reply, std::nullopt);
  }
  if (reply && worker_.joinable()) worker_.join();  // it has stored its reply and is ending
  return reply;
}

TimeReply HttpTimeSource::Fetch(const std::string& url, std::chrono::milliseconds connectTimeout,
                                std::chrono::milliseconds totalTimeout,
                                const std::atomic<bool>& cancelled) {
  CurlHandle curl(curl_easy_init());
  if (!curl) return Failure("the HTTP client could not be created");
  std::string body;
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // signals cannot interrupt a worker thread safely
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout.count()));
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "grainfall");
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, CheckCancelled);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &cancelled);

  const CURLcode result = curl_easy_perform(c);
  if (result == CURLE_WRITE_ERROR) return Failure("the reply is longer than a time");
  if (result != CURLE_OK)
    return Failure(errorText[0] != '\0' ? std::string(errorText) : curl_easy_strerror(result));
  // Only a plain answer tells the time: a redirect or any other status may carry digits that
  // are not the time.
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) return Failure("the server answered HTTP " + std::to_string(status) + ", not 200");
  const std::optional<int64_t> seconds = TimeReplyParser::Parse(body);
  if (!seconds) return Failure("the reply is not whole seconds since 1970");
  return TimeReply{*seconds, {}};
}

}  // namespace grainfall
