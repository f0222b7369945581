/*
 * Reads the store settings once, keeps the entries that pass its checks, and hands the desktop
 * page to an opener. Open pulls the address through Get, whose first call runs Load. The opener is
 * a replaceable function held in a static; while it is null, OpenWithXdgOpen starts a helper
 * process instead. Rejected entries become empty strings, so Open needs to test only for
 * emptiness.
 */
#include "screens/StorePage.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "engine/core/DataReader.h"
#include "engine/core/Log.h"

extern char** environ;

namespace grainfall {

namespace {

// Starts as a null function, which Open reads as the choice of xdg-open.
StorePage::Opener& CurrentOpener() {
  static StorePage::Opener opener;
  return opener;
}

StorePage::Settings Load() {
  engine::DataFile file = engine::DataFile::Load("store.json");
  engine::DataReader reader = file.Reader();
  StorePage::Settings s;
  if (file.Ok()) {
    s.storePage = reader.String("storePage");
    s.iosStoreId = reader.String("iosStoreId");
    s.androidStorePage = reader.String("androidStorePage");
  }
  // One reading error discards all three fields, so no half-read settings are used.
  if (!reader.Ok()) {
    reader.LogErrors();
    engine::Log::Error("the store page is unknown: fix data/store.json (errors above)");
    return {};
  }
  // An empty address fails the check too, so a blank entry is logged. An empty iosStoreId passes
  // the digit test below without a message.
  for (const std::string* address : {&s.storePage, &s.androidStorePage}) {
    if (!StorePage::IsSafeAddress(*address)) {
      engine::Log::Error("data/store.json: '" + *address + "' is not an https address; the store page will not open");
      address == &s.storePage ? s.storePage.clear() : s.androidStorePage.clear();
    }
  }
  if (!std::all_of(s.iosStoreId.begin(), s.iosStoreId.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    engine::Log::Error("data/store.json: iosStoreId must be digits only (got '" + s.iosStoreId + "')");
    s.iosStoreId.clear();
  }
  return s;
}

}  // namespace

const StorePage::Settings& StorePage::Get() {
  static const Settings settings = Load();
  return settings;
}

void StorePage::SetOpener(Opener opener) { CurrentOpener() = std::move(opener); }

bool StorePage::IsSafeAddress(const std::string& address) {
  constexpr std::string_view kScheme = "https://";
  if (address.size() <= kScheme.size() || address.size() > 2048 || address.compare(0, kScheme.size(), kScheme) != 0)
    return false;
  if (address[kScheme.size()] == '/' || address[kScheme.size()] == '-') return false;
  constexpr std::string_view kAllowed =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~:/?#[]@!$&()*+,;=%";
  return std::all_of(address.begin(), address.end(), [&](char c) { return kAllowed.find(c) != std::string_view::npos; });
}

bool StorePage::OpenWithXdgOpen(const std::string& address) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    engine::Log::Info("no display to open the store page on: " + address);
    return false;
  }
  std::string program = "xdg-open";
  // argv needs writable char pointers, so the strings are local copies that live through the spawn
  // call.
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp searches PATH and returns an error number, 0 meaning that the child was started.
  // The '&' and ';' an address may contain reach it as plain characters.
  if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    engine::Log::Warning("could not run xdg-open to show the store page " + address + " (is xdg-utils installed?)");
    return false;
  }
  // Reap the helper when it ends, without holding up the frame.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

void StorePage::Open() {
  const std::string& address = Get().storePage;
  if (address.empty()) {
    engine::Log::Warning("no store page to open (see data/store.json)");
    return;
  }
  if (const Opener& opener = CurrentOpener()) {
    opener(address);
  } else {
    OpenWithXdgOpen(address);
  }
}

}  // namespace grainfall
