// Fuzz target: the level data reader (data/levels.json). Whatever the bytes, reading never
// crashes, bad data is refused whole with at least one error naming where it is, and data that
// is accepted holds exactly the 260 levels, each with a template of a known fruit class.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/DataReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "play/flow/GameScenes.h"
#include "play/level/LevelCatalog.h"
#include "play/level/LevelClasses.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "levels: %s\n", what);
  std::abort();
}

bool Prepare() {
  engine::Log::SetQuiet(true);
  grainfall::RegisterGameScenes(std::vector<grainfall::LevelEntry>{});  // the fruit classes and templates
  // The game keeps objects across scene loads; they must go before the process's statics do.
  std::atexit([] { engine::Engine::Get().Reset(); });
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool prepared = Prepare();
  (void)prepared;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::DataFile file = engine::DataFile::Parse(text, "levels.json");
  if (!file.Ok()) {
    Require(!file.Error().empty(), "an unreadable document says nothing");
    return 0;
  }
  const engine::DataReader reader = file.Reader();
  const std::vector<grainfall::LevelEntry> levels = grainfall::LevelCatalog::Read(reader);
  if (!reader.Ok()) {
    Require(levels.empty(), "invalid level data was kept in part");
    Require(!reader.FirstError().empty(), "invalid level data gave no error");
    return 0;
  }
  Require(levels.size() == static_cast<size_t>(grainfall::LevelCatalog::kLevelCount), "accepted data is not 260 levels");
  for (const grainfall::LevelEntry& entry : levels)
    Require(grainfall::LevelClasses::Find(entry.className) != nullptr, "a level of an unknown class was accepted");
  return 0;
}
