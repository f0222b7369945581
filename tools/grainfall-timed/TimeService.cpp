/*
 * Serves the current seconds over HTTP/1.x from one thread that sleeps in poll() between events.
 * Receive() puts bytes into a connection's input buffer, Process() cuts whole heads out of it,
 * Route() picks the answer, and Answer() queues it for Flush() to send at once or when the socket
 * next takes data. Each connection carries one deadline, moved as it goes from waiting to sending
 * a request. Bind() must succeed before Serve(), and Stop() ends the loop through a flag and a
 * pipe that poll() watches.
 */
#include "TimeService.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>
#include <vector>

namespace grainfall::tools {

namespace {

using SteadyClock = std::chrono::steady_clock;

int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Folds ASCII letters only, whatever the locale. The sizes are compared first because std::equal()
// reads as many characters of `b` as `a` has.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
         });
}

// Returns a view into the same buffer. Lines are split at '\n', so the '\r' of a CRLF is still at
// the end and goes here.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

/// What the server needs of a request's head.
struct Head {
  // Copies, not views: Process() erases the head from the input buffer right after parsing and
  // still needs these.
  std::string method, path, version;
  size_t contentLength = 0;
  bool chunked = false;
  bool close = false;
};

/// Reads the request line and the header fields; false for a head that is not HTTP/1.x.
bool ParseHead(std::string_view text, Head& head) {
  size_t lineEnd = text.find('\n');
  const std::string_view requestLine = Trim(text.substr(0, lineEnd));
  // The first and last spaces bound the target: in "GET /time.php HTTP/1.1" they are at 3 and 13,
  // which leaves nine characters from 4.
  const size_t first = requestLine.find(' '), last = requestLine.rfind(' ');
  if (first == std::string_view::npos || first == last) return false;
  head.method = std::string(requestLine.substr(0, first));
  const std::string_view target = requestLine.substr(first + 1, last - first - 1);
  head.path = std::string(target.substr(0, target.find('?')));
  head.version = std::string(requestLine.substr(last + 1));
  if (head.version != "HTTP/1.1" && head.version != "HTTP/1.0") return false;
  head.close = head.version == "HTTP/1.0";
  while (lineEnd != std::string_view::npos) {
    const size_t start = lineEnd + 1;
    lineEnd = text.find('\n', start);
    const std::string_view line = Trim(text.substr(start, lineEnd == std::string_view::npos ? lineEnd : lineEnd - start));
    if (line.empty()) continue;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view name = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
    if (EqualsIgnoringCase(name, "Content-Length")) {
      // Digits alone keep out a sign, which std::stoull() would accept, and 18 of them fit into 64
      // bits, so the conversion cannot throw.
      if (value.empty() || value.size() > 18 || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
      head.contentLength = std::stoull(std::string(value));
    } else if (EqualsIgnoringCase(name, "Transfer-Encoding")) {
      head.chunked = true;
    } else if (EqualsIgnoringCase(name, "Connection")) {
      if (EqualsIgnoringCase(value, "close")) head.close = true;
      if (EqualsIgnoringCase(value, "keep-alive")) head.close = false;
    }
  }
  return true;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    default: return "Error";
  }
}

}  // namespace

/// One client: what it has sent of its request, what it still has to be told, and until when
/// it may take its time.
struct Connection {
  int fd = -1;
  std::string in;
  std::string out;
  SteadyClock::time_point deadline;
  bool midRequest = false;  ///< part of a request has arrived
  size_t bodyLeft = 0;      ///< body bytes still to come, read and dropped
  int served = 0;
  bool closeAfterAnswer = false;
  bool draining = false;    ///< answered and shut for writing: reading what is left, then closing
  size_t drained = 0;       ///< bytes read and dropped while draining
  bool dead = false;
};

/// The poll loop of Serve(): accepts, reads, answers and expires connections on one thread.
struct TimeService::Loop {
  /// What a refused client may still send before its connection is simply closed.
  static constexpr size_t kMaxDrainBytes = 64 * 1024;

  TimeService& service;
  std::vector<Connection> connections;

  const Limits& limits() const { return service.limits_; }

  bool Run() {
    std::vector<pollfd> fds;
    while (!service.stopping_.load()) {
      // Rebuilt on each pass, as connections come and go; the two fixed entries put connection i
      // at fds[i + 2].
      fds.assign({{service.listener_, POLLIN, 0}, {service.wake_[0], POLLIN, 0}});
      for (const Connection& c : connections)
        fds.push_back({c.fd, static_cast<short>(c.out.empty() ? POLLIN : POLLOUT), 0});
      if (poll(fds.data(), fds.size(), MillisecondsToNextDeadline()) < 0 && errno != EINTR) return false;
      for (size_t i = 0; i < connections.size(); ++i) Handle(connections[i], fds[i + 2].revents);
      Expire();
      // Dead connections stay in place until here: erasing one earlier would shift the others away
      // from their poll results. Accepting comes last, so that the slots freed here count.
      std::erase_if(connections, [](const Connection& c) { return c.dead; });
      if (fds[0].revents & POLLIN) AcceptAll();
    }
    for (Connection& c : connections) Close(c);
    connections.clear();
    return true;
  }

  int MillisecondsToNextDeadline() const {
    auto wait = std::chrono::milliseconds(1000);
    const auto now = SteadyClock::now();
    for (const Connection& c : connections)
      wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(c.deadline - now));
    // The cast above cuts off fractions, so 1 is added: with 4.6 ms left poll() waits 5 ms, and
    // the deadline has passed on waking. A deadline already past gives 1.
    return static_cast<int>(std::max<int64_t>(0, wait.count()) + 1);
  }

  void Handle(Connection& c, short events) {
    if (events == 0) return;
    if (events & POLLOUT) Flush(c, true);
    if (!c.dead && (events & (POLLIN | POLLHUP | POLLERR))) Receive(c);
    if ((events & POLLNVAL) != 0) c.dead = true;
  }

  void Receive(Connection& c) {
    char buffer[4096];
    // A bounded amount per turn, so that one fast sender cannot keep the others waiting.
    for (int turn = 0; turn < 16 && !c.dead; ++turn) {
      const ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        Close(c);
        return;
      }
      if (n < 0) break;
      if (c.draining || c.closeAfterAnswer) {  // answered already: the rest is dropped, up to a point
        c.drained += static_cast<size_t>(n);
        if (c.drained > kMaxDrainBytes) return Close(c);
        continue;
      }
      std::string_view bytes(buffer, static_cast<size_t>(n));
      // The rest of an answered request's body comes first in the stream and must not reach the
      // head parser.
      const size_t dropped = std::min(c.bodyLeft, bytes.size());
      c.bodyLeft -= dropped;
      bytes.remove_prefix(dropped);
      if (!bytes.empty() && !c.midRequest) {
        c.midRequest = true;
        // Set at the first byte and not extended by later ones, so a request sent in trickles
        // still runs out of time.
        c.deadline = SteadyClock::now() + limits().requestTime;
      }
      c.in.append(bytes);
      // Never hold more than a head's worth: a longer one is refused as soon as it is seen.
      if (c.in.size() > limits().headerBytes + 4) break;
    }
    if (!c.dead) Process(c);
  }

  /// Answers the whole requests that have arrived, one at a time.
  void Process(Connection& c) {
    // An answer must be sent in full before the next request is taken up; Flush() resumes here
    // once the socket has taken the rest. A body still coming also stops the loop.
    while (!c.dead && c.out.empty() && !c.closeAfterAnswer && !c.draining && c.bodyLeft == 0) {
      const size_t lineEnd = c.in.find('\n');
      // Without a newline yet, all bytes so far count as the request line: with the default of
      // 1024, 1025 of them are refused without waiting for the end.
      if ((lineEnd == std::string::npos ? c.in.size() : lineEnd) > limits().requestLineBytes) return Refuse(c, 431);
      size_t headEnd = c.in.find("\r\n\r\n");
      size_t separator = 4;
      // Bare newlines end a head too, and the earlier end wins. If no CRLF end was found, headEnd
      // is npos, the largest value, so a bare one is smaller.
      if (const size_t bare = c.in.find("\n\n"); bare != std::string::npos && bare < headEnd) {
        headEnd = bare;
        separator = 2;
      }
      if (headEnd == std::string::npos) {
        if (c.in.size() > limits().headerBytes) Refuse(c, 431);
        return;
      }
      if (headEnd + separator > limits().headerBytes) return Refuse(c, 431);
      Head head;
      const bool valid = ParseHead(std::string_view(c.in).substr(0, headEnd), head);
      c.in.erase(0, headEnd + separator);
      if (!valid) return Answer(c, 400, "", true);
      // The end of such a body is not worked out here, so the connection cannot go on to a next
      // request.
      if (head.chunked) return Answer(c, 501, "", true);
      if (head.contentLength > limits().bodyBytes) return Refuse(c, 413);
      const size_t bodyInHand = std::min(c.in.size(), head.contentLength);
      c.in.erase(0, bodyInHand);
      // With a Content-Length of 10 and 4 bytes in hand, 6 are left for Receive() to drop. The
      // answer does not wait for them.
      c.bodyLeft = head.contentLength - bodyInHand;
      ++c.served;
      Route(c, head, head.close || c.served >= limits().requestsPerConnection);
      // Bytes left over already start the next request, so its time runs from here and not from
      // the next receive.
      c.midRequest = !c.in.empty() || c.bodyLeft > 0;
      c.deadline = SteadyClock::now() + (c.midRequest ? limits().requestTime : limits().idleTime);
    }
  }

  void Route(Connection& c, const Head& head, bool close) {
    if (head.path != "/time.php") return Answer(c, 404, "", close);
    if (head.method != "GET" && head.method != "HEAD") return Answer(c, 405, "", close);
    const std::string seconds = std::to_string(service.clock_());
    ++service.answered_;
    // HEAD is told the length a GET would have, but gets no body: ten digits give Content-Length
    // 10.
    Answer(c, 200, head.method == "GET" ? seconds : std::string(), close, seconds.size());
  }

  void Refuse(Connection& c, int status) {
    ++service.refused_;
    Answer(c, status, "", true);
  }

  void Answer(Connection& c, int status, const std::string& body, bool close, size_t length = std::string::npos) {
    c.out += "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
    if (status == 200) c.out += "Content-Type: text/plain\r\nCache-Control: no-store\r\n";
    c.out += "Content-Length: " + std::to_string(length == std::string::npos ? body.size() : length) + "\r\n";
    c.out += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    c.out += body;
    c.closeAfterAnswer = c.closeAfterAnswer || close;
    Flush(c);
  }

  /// Sends what it can of the answer; `thenProcess` goes on with requests that wait behind it.
  void Flush(Connection& c, bool thenProcess = false) {
    while (!c.out.empty()) {
      // MSG_NOSIGNAL turns a write to a closed peer into an error; SIGPIPE would by default end
      // the whole process.
      const ssize_t n = send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // the rest when it can be sent
      if (n <= 0) return Close(c);
      c.out.erase(0, static_cast<size_t>(n));
    }
    if (c.closeAfterAnswer && !c.draining) {
      // Shut for writing and read what the client still sends for a moment, so that it gets the
      // answer instead of a reset.
      shutdown(c.fd, SHUT_WR);
      c.draining = true;
      c.deadline = SteadyClock::now() + std::chrono::seconds(1);
      return;
    }
    if (thenProcess && !c.closeAfterAnswer) Process(c);  // requests sent one after another
  }

  void Expire() {
    const auto now = SteadyClock::now();
    for (Connection& c : connections)
      if (!c.dead && now >= c.deadline) Close(c);
  }

  void AcceptAll() {
    while (true) {
      // Fails once no client is waiting, which ends the loop, as the listener does not block. A
      // blocking one would hold up every connection here.
      const int fd = accept4(service.listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) return;
      if (connections.size() >= limits().connections && !MakeRoom()) {
        // Accepted and closed rather than left in the queue, where it would keep the listener
        // readable and poll() from waiting.
        close(fd);
        continue;
      }
      Connection c;
      c.fd = fd;
      c.deadline = SteadyClock::now() + limits().idleTime;
      connections.push_back(std::move(c));
    }
  }

  /// Closes the connection that has waited longest without a request; false when every one is busy.
  bool MakeRoom() {
    Connection* oldest = nullptr;
    for (Connection& c : connections)
      if (!c.dead && !c.midRequest && c.out.empty() && (oldest == nullptr || c.deadline < oldest->deadline)) oldest = &c;
    if (oldest == nullptr) return false;
    Close(*oldest);
    std::erase_if(connections, [](const Connection& c) { return c.dead; });
    return true;
  }

  static void Close(Connection& c) {
    if (c.fd >= 0) close(c.fd);
    // A second Close() must not close the same number again, as the system may have given it to
    // another socket by then.
    c.fd = -1;
    c.dead = true;
  }
};

// An empty `clock` falls back to the system clock. If the pipe cannot be made, both ends are -1
// and Serve() returns false.
TimeService::TimeService(std::function<int64_t()> clock, Limits limits)
    : clock_(clock ? std::move(clock) : SystemSeconds), limits_(limits) {
  if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
}

// Stop() does not wait, so a Serve() on another thread must have returned before the object is
// destroyed.
TimeService::~TimeService() {
  Stop();
  for (int fd : {listener_, wake_[0], wake_[1]})
    if (fd >= 0) close(fd);
}

// Tries the addresses of `host` in turn and keeps the first that can listen. A failed call leaves
// an earlier listener in place, a successful one replaces it. The port is read back from the
// socket, which tells the one chosen for port 0.
int TimeService::Bind(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
  int bound = -1;
  for (addrinfo* a = found; a != nullptr && bound < 0; a = a->ai_next) {
    const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (bind(fd, a->ai_addr, a->ai_addrlen) != 0 || listen(fd, SOMAXCONN) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      close(fd);
      continue;
    }
    if (listener_ >= 0) close(listener_);
    listener_ = fd;
    bound = address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                                          : ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  }
  freeaddrinfo(found);
  return bound;
}

// A stopped service cannot serve again: stopping_ is not reset, so a later call returns at once.
bool TimeService::Serve() {
  if (listener_ < 0 || wake_[0] < 0) return false;
  Loop loop{*this, {}};
  return loop.Run();
}

void TimeService::Stop() {
  // The flag goes first, so that the loop finds it set when the byte wakes it. The write does not
  // block, and a full pipe is readable anyway.
  stopping_ = true;
  if (wake_[1] >= 0) {
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = write(wake_[1], &wake, 1);
  }
}

bool TimeService::IsLoopback(const std::string& host) {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace grainfall::tools
