/*
 * Fetches the time on a worker thread and leaves the outcome for the main thread to poll. Start
 * creates a fresh Exchange and a worker; the worker runs Fetch and stores a TimeReply under the
 * mutex, and TakeReply moves it out. The atomic flag in the Exchange goes the other way and asks
 * the transfer to stop. Failures travel as replies too, with a reason in place of the seconds.
 */
#include "services/HttpTimeSource.h"

#include <memory>
#include <utility>

#include "services/CurlLibrary.h"
#include "services/TimeReplyParser.h"

namespace grainfall {

namespace {

// Carries the library pointer because easyCleanup is reached through it; unique_ptr does not call
// the deleter for a null handle.
struct CurlDeleter {
  const CurlLibrary* curl = nullptr;
  void operator()(CURL* handle) const { curl->easyCleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

/// Collects the body, refusing more than a time reply can need (a wrong URL may serve a page).
size_t AppendBody(char* data, size_t size, size_t count, void* userdata) {
  auto* body = static_cast<std::string*>(userdata);
  const size_t bytes = size * count;
  // Returning fewer bytes than were offered makes curl end with CURLE_WRITE_ERROR, which Fetch
  // turns into its own message.
  if (body->size() + bytes > TimeReplyParser::kMaxReplyBytes) return 0;  // aborts the transfer
  body->append(data, bytes);
  return bytes;
}

// curl calls this during the transfer; a nonzero answer aborts it, which is what keeps the join in
// StopWorker short.
int CheckCancelled(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(userdata)->load() ? 1 : 0;
}

TimeReply Failure(std::string why) { return TimeReply{std::nullopt, std::move(why)}; }

}  // namespace

HttpTimeSource::HttpTimeSource(std::string url, std::chrono::milliseconds connectTimeout,
                               std::chrono::milliseconds totalTimeout)
    : url_(std::move(url)), connectTimeout_(connectTimeout), totalTimeout_(totalTimeout) {}

HttpTimeSource::~HttpTimeSource() { StopWorker(); }

// The flag must be set before the join, or the join could last until the total timeout. Dropping
// the exchange afterwards also discards a reply nobody took.
void HttpTimeSource::StopWorker() {
  if (exchange_) exchange_->cancelled = true;
  if (worker_.joinable()) worker_.join();
  exchange_.reset();
}

void HttpTimeSource::Start() {
  // Assigning to a thread that is still joinable would terminate the program, so the previous
  // worker is ended first.
  StopWorker();
  exchange_ = std::make_shared<Exchange>();
  // Everything is captured by value, so the worker does not touch this object's members.
  worker_ = std::thread([exchange = exchange_, url = url_, connect = connectTimeout_,
                         total = totalTimeout_] {
    // Fetch runs outside the lock, so TakeReply does not wait for the network.
    TimeReply reply = Fetch(url, connect, total, exchange->cancelled);
    std::lock_guard lock(exchange->mutex);
    exchange->reply = std::move(reply);
  });
}

// Empty before Start, while the request runs and after the reply has been taken, so each reply is
// handed out once.
std::optional<TimeReply> HttpTimeSource::TakeReply() {
  if (!exchange_) return std::nullopt;
  std::optional<TimeReply> reply;
  {
    std::lock_guard lock(exchange_->mutex);
    // A moved-from optional would still count as holding a value, so it is replaced by nullopt.
    reply = std::exchange(exchange_->reply, std::nullopt);
  }
  if (reply && worker_.joinable()) worker_.join();  // it has stored its reply and is ending
  return reply;
}

TimeReply HttpTimeSource::Fetch(const std::string& url, std::chrono::milliseconds connectTimeout,
                                std::chrono::milliseconds totalTimeout,
                                const std::atomic<bool>& cancelled) {
  const CurlLibrary* library = CurlLibrary::System();
  if (library == nullptr) return Failure("no HTTP client: " + CurlLibrary::SystemError());
  CurlHandle curl(library->easyInit(), CurlDeleter{library});
  if (!curl) return Failure("the HTTP client could not be created");
  std::string body;
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  library->easySetopt(c, CURLOPT_URL, url.c_str());
  library->easySetopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  library->easySetopt(c, CURLOPT_NOSIGNAL, 1L);  // signals cannot interrupt a worker thread safely
  library->easySetopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
  library->easySetopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout.count()));
  // Statuses of 400 and above become curl errors here; redirects and other successes reach the
  // status check below.
  library->easySetopt(c, CURLOPT_FAILONERROR, 1L);
  library->easySetopt(c, CURLOPT_USERAGENT, "grainfall");
  library->easySetopt(c, CURLOPT_ERRORBUFFER, errorText);
  library->easySetopt(c, CURLOPT_WRITEFUNCTION, AppendBody);
  library->easySetopt(c, CURLOPT_WRITEDATA, &body);
  // Progress reporting is off by default, and without this line CheckCancelled would not be
  // called.
  library->easySetopt(c, CURLOPT_NOPROGRESS, 0L);
  library->easySetopt(c, CURLOPT_XFERINFOFUNCTION, CheckCancelled);
  library->easySetopt(c, CURLOPT_XFERINFODATA, &cancelled);

  const CURLcode result = library->easyPerform(c);
  // Tested ahead of the general case so that an oversized body gets a clearer reason than curl's
  // own text.
  if (result == CURLE_WRITE_ERROR) return Failure("the reply is longer than a time");
  if (result != CURLE_OK)
    return Failure(errorText[0] != '\0' ? std::string(errorText) : library->easyStrerror(result));
  // Only a plain answer tells the time: a redirect or any other status may carry digits that
  // are not the time.
  long status = 0;
  // A 302, for example, ends as "the server answered HTTP 302, not 200" and its body is not
  // parsed.
  library->easyGetinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) return Failure("the server answered HTTP " + std::to_string(status) + ", not 200");
  const std::optional<int64_t> seconds = TimeReplyParser::Parse(body);
  if (!seconds) return Failure("the reply is not whole seconds since 1970");
  return TimeReply{*seconds, {}};
}

}  // namespace grainfall
