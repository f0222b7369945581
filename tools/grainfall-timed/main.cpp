// grainfall-timed: a small time service for development and tests. It answers GET /time.php with
// the seconds since the Unix epoch, on the loopback interface unless told otherwise.
#include <pthread.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <thread>

#include "TimeService.h"

int main(int argc, char** argv) {
  CLI::App app{"Serves GET /time.php with the seconds since the Unix epoch."};
  std::string host = "127.0.0.1";
  int port = 8080;
  bool allowRemote = false;
  app.add_option("--host", host, "Address to listen on")->capture_default_str();
  app.add_option("--port", port, "Port to listen on (0: any free port, printed at start)")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_flag("--allow-remote", allowRemote, "Allow a host other than the loopback interface");
  CLI11_PARSE(app, argc, argv);

  if (!allowRemote && !grainfall::tools::TimeService::IsLoopback(host)) {
    std::fprintf(stderr, "grainfall-timed: %s is not a loopback address; add --allow-remote to serve it\n",
                 host.c_str());
    return 2;
  }

  // Stop cleanly on Ctrl+C or kill: the signals are taken by a thread of their own, since a
  // signal handler may not stop the server.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  grainfall::tools::TimeService service;
  const int bound = service.Bind(host, port);
  if (bound < 0) {
    std::fprintf(stderr, "grainfall-timed: cannot listen on %s:%d (in use, or not an address of this machine)\n",
                 host.c_str(), port);
    return 1;
  }
  std::printf("grainfall-timed: serving http://%s:%d/time.php\n", host.c_str(), bound);
  std::fflush(stdout);

  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    service.Stop();
  });
  const bool served = service.Serve();
  if (stopper.joinable()) {
    pthread_kill(stopper.native_handle(), SIGTERM);  // wakes the waiting thread if Serve failed
    stopper.join();
  }
  return served ? 0 : 1;
}
