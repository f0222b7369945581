/*
 * Spreads a list of jobs over forked child processes and gathers their trials in the parent. Each
 * child works through a fixed share of the list and writes one line per trial to its own pipe; the
 * parent polls the pipes, cuts the bytes into lines and parses them, then reaps the children and
 * sorts the trials. With a single worker nothing is forked.
 */
#include "tools/levelcheck/TrialPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

namespace levelcheck {

namespace {

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string pending;
};

/// The child's side: every `workers`-th job from `first`, one line per trial on `fd`.
[[noreturn]] void Serve(const std::vector<TrialPool::Job>& jobs, size_t first, size_t workers, int fd,
                        const TrialPool::Runner& runner) {
  // With 3 workers and 8 jobs, the one starting at 1 takes jobs 1, 4 and 7.
  for (size_t i = first; i < jobs.size(); i += workers) {
    const std::string line = runner(jobs[i]).Serialize() + "\n";
    for (size_t done = 0; done < line.size();) {
      const ssize_t n = write(fd, line.data() + done, line.size() - done);
      if (n <= 0) _exit(3);
      done += static_cast<size_t>(n);
    }
  }
  close(fd);
  // _exit skips destructors and stdio flushing, which belong to the parent's copy of the state.
  _exit(0);
}

}  // namespace

std::vector<LevelTrial> TrialPool::Run(const std::vector<Job>& jobs, int workerCount, const Runner& runner) {
  std::vector<LevelTrial> trials;
  // At most one worker per job: 8 workers for 3 jobs become 3, and a count of 0 or less becomes 1.
  const size_t count = std::clamp<size_t>(static_cast<size_t>(std::max(workerCount, 1)), 1, std::max<size_t>(jobs.size(), 1));
  if (count == 1) {
    for (const Job& job : jobs) trials.push_back(runner(job));
    return trials;
  }
  std::fflush(nullptr);  // nothing buffered is written twice by the children
  std::vector<Worker> workers(count);
  for (size_t w = 0; w < count; ++w) {
    int fds[2];
    if (pipe(fds) != 0) {
      std::perror("levelcheck: pipe");
      break;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      for (size_t o = 0; o < w; ++o) close(workers[o].fd);
      Serve(jobs, w, count, fds[1], runner);
    }
    // While the parent holds a write end, read never reports end of file and the loop below cannot
    // finish.
    close(fds[1]);
    workers[w].pid = pid;
    workers[w].fd = fds[0];
  }
  std::vector<pollfd> open;
  for (const Worker& w : workers)
    if (w.fd >= 0) open.push_back({w.fd, POLLIN, 0});
  while (!open.empty()) {
    if (poll(open.data(), open.size(), -1) < 0) break;
    for (size_t i = 0; i < open.size();) {
      if (open[i].revents == 0) {
        ++i;
        continue;
      }
      Worker& w = *std::find_if(workers.begin(), workers.end(), [&](const Worker& x) { return x.fd == open[i].fd; });
      char buffer[4096];
      const ssize_t n = read(w.fd, buffer, sizeof buffer);
      if (n > 0) {
        w.pending.append(buffer, static_cast<size_t>(n));
        // A read can end mid-line, so the tail without a newline stays in `pending` for the next
        // one.
        for (size_t end; (end = w.pending.find('\n')) != std::string::npos; w.pending.erase(0, end + 1))
          if (auto trial = LevelTrial::Parse(w.pending.substr(0, end))) trials.push_back(std::move(*trial));
        ++i;
      } else {
        close(w.fd);
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  // Reaping comes after draining, since a child blocked on a full pipe would never exit.
  for (const Worker& w : workers) {
    int status = 0;
    if (w.pid > 0 && (waitpid(w.pid, &status, 0) != w.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0))
      std::cerr << "levelcheck: a worker stopped early; some trials are missing\n";
  }
  std::sort(trials.begin(), trials.end(),
            [](const LevelTrial& a, const LevelTrial& b) { return std::pair(a.level, a.second) < std::pair(b.level, b.second); });
  return trials;
}

}  // namespace levelcheck
