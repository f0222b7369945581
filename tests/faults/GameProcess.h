#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace faulttest {

/// How to start the real game binary for one fault.
struct Launch {
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env;  ///< set in the child only
  std::optional<rlim_t> fileSizeLimit;  ///< RLIMIT_FSIZE in bytes: a full disk (SIGXFSZ ignored)

  static Launch Of(std::vector<std::string> args) {
    Launch launch;
    launch.args = std::move(args);
    return launch;
  }
};

/// How the run ended and what it wrote.
struct Outcome {
  int exitCode = -1;  ///< -1 when it did not exit by itself
  int signal = 0;     ///< the signal that ended it, 0 if none
  std::string out, err;
  bool killed = false;  ///< ended by the test's SIGKILL
};

/// Runs GRAINFALL_BINARY with its output on pipes (a file size limit must not stop the log).
/// `onLine` sees each standard-output line as it comes; when it answers true the game is killed
/// with SIGKILL at once. The run is killed anyway after `timeoutSeconds`.
inline Outcome RunGame(const Launch& launch, const std::function<bool(const std::string&)>& onLine = {},
                       int timeoutSeconds = 300) {
  int outPipe[2], errPipe[2];
  Outcome o;
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return o;
  const pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [name, value] : launch.env) setenv(name.c_str(), value.c_str(), 1);
    if (launch.fileSizeLimit) {
      signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG instead of killing
      const rlimit limit{*launch.fileSizeLimit, *launch.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    close(outPipe[0]);
    close(errPipe[0]);
    std::string binary = GRAINFALL_BINARY;
    // The tests read the game's Chinese texts, whatever the machine's locale.
    std::vector<std::string> copies = {"--lang", "zh"};
    copies.insert(copies.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> argv{binary.data()};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  std::vector<pollfd> fds{{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string pendingLine;
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    if (std::chrono::steady_clock::now() > deadline && !o.killed) {
      kill(pid, SIGKILL);
      o.killed = true;
    }
    if (poll(fds.data(), fds.size(), 200) < 0) break;
    for (size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        continue;
      }
      (i == 0 ? o.out : o.err).append(buffer, static_cast<size_t>(n));
      if (i != 0 || !onLine || o.killed) continue;
      pendingLine.append(buffer, static_cast<size_t>(n));
      for (size_t end; !o.killed && (end = pendingLine.find('\n')) != std::string::npos;) {
        const std::string line = pendingLine.substr(0, end);
        pendingLine.erase(0, end + 1);
        if (onLine(line)) {
          kill(pid, SIGKILL);
          o.killed = true;
        }
      }
    }
  }
  int status = 0;
  if (waitpid(pid, &status, 0) == pid) {
    if (WIFEXITED(status)) o.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
  }
  return o;
}

/// The lines of `text` that start with `prefix` ("[error]").
inline int CountLines(const std::string& text, const std::string& prefix) {
  int n = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (text.compare(start, prefix.size(), prefix) == 0) ++n;
    start = end + 1;
  }
  return n;
}

}  // namespace faulttest
