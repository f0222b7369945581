// A stand-in for libFuzzer's main where there is none (g++ builds): runs the target over every
// file of the seed corpus folders, then over deterministic mutations of them for a bounded time.
// An input that makes the target crash is written to "crash-input" in the working folder.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// The target under test, defined in whichever fuzz target is linked with this driver. Its return
// value is ignored here; a target reports a failed check by aborting.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Input = std::vector<uint8_t>;

// Applied after each mutation. Corpus files that are longer still run whole as seeds.
constexpr size_t kMaxInputBytes = 4096;
// Pieces that single-byte changes would rarely build, such as 2147483647, the largest 32-bit
// signed integer, and 2147483648, one past it.
constexpr std::array<std::string_view, 20> kTokens = {
    "|", ",", "int", "float", "string", "0,0,0", "int,coins,", "-", ".", "e", "nan", "inf", " ", "\n", "\r\n",
    "0", "9", "2147483647", "2147483648", "1700000000"};

// The input being run, for the crash handler (which may only use async-signal-safe calls).
const uint8_t* g_current = nullptr;
size_t g_currentSize = 0;

// Saves the current input, then restores the default action and raises the same signal again, so
// the process still ends as crashed and its caller sees that.
void WriteCrashInput(int signal) {
  const int fd = ::open("crash-input", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    if (::write(fd, g_current, g_currentSize) < 0) {
    }
    ::close(fd);
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

/// xorshift64*: the same sequence of mutations on every run.
class Generator {
 public:
  // The state must never become 0, because shifts and XORs would keep it there. Each step is
  // reversible, so a nonzero start stays nonzero; the multiplication changes just the returned
  // value.
  uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 2685821657736338717ULL;
  }
  // Returns 0 to n - 1, and 0 for n = 0 to avoid dividing by zero. Callers must still check for an
  // empty input before using the result as an index.
  size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }

 private:
  uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

// The globals borrow the input's storage without copying it, so they must be set before the target
// is called.
void Run(const Input& input) {
  g_current = input.data();
  g_currentSize = input.size();
  LLVMFuzzerTestOneInput(input.data(), input.size());
}

// Makes one random change in place; `seeds` must not be empty. `at` may equal the size, which is a
// valid place to insert but not to read or erase, hence the checks in the cases.
void Mutate(Input& input, const std::vector<Input>& seeds, Generator& random) {
  const size_t at = random.Below(input.size() + 1);
  switch (random.Below(8)) {
    case 0:
      if (!input.empty()) input[random.Below(input.size())] ^= static_cast<uint8_t>(1u << random.Below(8));
      break;
    case 1:
      if (!input.empty()) input[random.Below(input.size())] = static_cast<uint8_t>(random.Next());
      break;
    case 2: input.insert(input.begin() + at, static_cast<uint8_t>(random.Next())); break;
    case 3: {
      const std::string_view token = kTokens[random.Below(kTokens.size())];
      input.insert(input.begin() + at, token.begin(), token.end());
      break;
    }
    case 4:
      // Erases at least one byte and never passes the end: with size 10 and at = 7, Below(3) gives
      // 0 to 2, so 1 to 3 bytes go.
      if (at < input.size()) input.erase(input.begin() + at, input.begin() + at + 1 + random.Below(input.size() - at));
      break;
    case 5:
      if (at < input.size()) {
        // Up to 32 bytes are copied out first, since inserting a vector's own range into itself is
        // not allowed.
        const Input piece(input.begin() + at, input.begin() + at + 1 + random.Below(std::min<size_t>(input.size() - at, 32)));
        input.insert(input.begin() + random.Below(input.size() + 1), piece.begin(), piece.end());
      }
      break;
    // Splices: the input's first `at` bytes, then the tail of a random seed.
    case 6: {
      const Input& other = seeds[random.Below(seeds.size())];
      const size_t from = random.Below(other.size() + 1);
      input.resize(at);
      input.insert(input.end(), other.begin() + from, other.end());
      break;
    }
    default: input.resize(at); break;
  }
  if (input.size() > kMaxInputBytes) input.resize(kMaxInputBytes);
}

// Folders are read one level deep, and places that don't exist are skipped.
std::vector<Input> LoadSeeds(const std::vector<std::filesystem::path>& places) {
  std::vector<std::filesystem::path> files;
  for (const auto& place : places) {
    if (std::filesystem::is_directory(place)) {
      for (const auto& entry : std::filesystem::directory_iterator(place))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else if (std::filesystem::is_regular_file(place)) {
      files.push_back(place);
    }
  }
  std::sort(files.begin(), files.end());  // the same order on every machine
  std::vector<Input> seeds;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return seeds;
}

int Usage() {
  std::fprintf(stderr, "usage: fuzz_TARGET [--seconds S] [--min-runs N] CORPUS_FOLDER_OR_FILE...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 5;
  long minRuns = 5000;
  std::vector<std::filesystem::path> places;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--seconds" || arg == "--min-runs") && i + 1 < argc) {
      char* end = nullptr;
      const double value = std::strtod(argv[++i], &end);
      // Rejects a value with no digits or with trailing text, such as "5s".
      if (end == argv[i] || *end != '\0' || value < 0) return Usage();
      if (arg == "--seconds") seconds = value;
      else minRuns = static_cast<long>(value);
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      places.emplace_back(arg);
    }
  }
  std::vector<Input> seeds = LoadSeeds(places);
  // Mutate and the loop below pick seeds by index, so the list needs at least one.
  if (seeds.empty()) seeds.emplace_back();  // the empty input is a seed of its own
  for (int s : {SIGABRT, SIGSEGV, SIGILL, SIGFPE, SIGBUS}) ::signal(s, WriteCrashInput);

  for (const Input& seed : seeds) Run(seed);

  Generator random;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long runs = 0;
  Input input;
  // Both limits must be met: with --seconds 0 and --min-runs 100 exactly 100 mutated inputs run,
  // while a longer time keeps the loop going.
  while (runs < minRuns || std::chrono::steady_clock::now() < deadline) {
    // Mostly keep mutating the last input; start again from a seed now and then.
    if (runs % 16 == 0) input = seeds[random.Below(seeds.size())];
    const size_t steps = 1 + random.Below(4);
    for (size_t i = 0; i < steps; ++i) Mutate(input, seeds, random);
    Run(input);
    ++runs;
  }
  std::printf("%zu seeds and %ld mutations ran without a fault\n", seeds.size(), runs);
  return 0;
}
