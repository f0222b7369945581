#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/TempDir.h"

namespace apptest {

/// What one run of the real game binary left behind.
struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

/// The arguments with "--lang zh" in front unless they choose a language: the tests read the
/// game's Chinese texts, whatever the machine's locale.
inline std::vector<std::string> WithTestLanguage(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--lang") return args;
  std::vector<std::string> chosen = {"--lang", "zh"};
  chosen.insert(chosen.end(), args.begin(), args.end());
  return chosen;
}

/// Runs the built grainfall with these arguments, capturing its output; `unsetEnv` names
/// environment variables the child must not see.
inline RunResult RunGrainfall(const std::vector<std::string>& args, const std::vector<std::string>& unsetEnv = {}) {
  enginetest::TempDir capture;
  const std::string outPath = (capture / "out.txt").string();
  const std::string errPath = (capture / "err.txt").string();
  pid_t pid = fork();
  if (pid == 0) {
    for (const std::string& name : unsetEnv) unsetenv(name.c_str());
    if (!freopen(outPath.c_str(), "w", stdout) || !freopen(errPath.c_str(), "w", stderr)) _exit(127);
    std::vector<char*> argv;
    std::string binary = GRAINFALL_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copies = WithTestLanguage(args);
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  RunResult result;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.out = enginetest::ReadFile(outPath);
  result.err = enginetest::ReadFile(errPath);
  return result;
}

/// Runs a script headless on a fresh data folder.
inline RunResult RunScript(const std::string& script, const std::filesystem::path& dataDir,
                           const std::vector<std::string>& extra = {}) {
  enginetest::TempDir folder;
  const auto file = folder / "script.txt";
  enginetest::WriteFile(file, script);
  std::vector<std::string> args = {"--headless", "--script", file.string(), "--data-dir", dataDir.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunGrainfall(args);
}

}  // namespace apptest
