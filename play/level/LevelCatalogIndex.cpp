#include "play/level/LevelCatalogIndex.h"

#include <cstdint>
#include <cstring>
#include <mutex>

#include "engine/core/DataReader.h"
#include "engine/core/DiskCache.h"
#include "engine/core/Log.h"
#include "play/level/LevelCatalog.h"
#include "play/level/LevelClasses.h"

namespace grainfall {

namespace {

constexpr std::string_view kCacheName = "levels-index";
// Part of the cache key: raise it when the index's form changes.
constexpr uint64_t kIndexLayout = 1;

uint64_t KeyOf(std::string_view text) { return engine::DiskCache::Hash(text, kIndexLayout); }

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

/// Reads the index front to back; any short read leaves it failed.
struct IndexReader {
  const std::vector<uint8_t>& bytes;
  std::size_t at = 0;
  bool ok = true;

  uint32_t U32() {
    if (!ok || bytes.size() - at < 4) return Fail();
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[at++]) << (8 * i);
    return value;
  }
  uint8_t U8() {
    if (!ok || at >= bytes.size()) return static_cast<uint8_t>(Fail());
    return bytes[at++];
  }
  std::string Text(std::size_t length) {
    if (!ok || bytes.size() - at < length) {
      Fail();
      return std::string();
    }
    std::string text(reinterpret_cast<const char*>(bytes.data() + at), length);
    at += length;
    return text;
  }
  uint32_t Fail() {
    ok = false;
    return 0;
  }
};

/// One level's entry, read and made into its template the first time the level is built.
class LazyLevel {
 public:
  LazyLevel(std::shared_ptr<const std::string> text, std::size_t begin, std::size_t end, std::string className,
            int number, std::string label)
      : text_(std::move(text)), begin_(begin), end_(end), className_(std::move(className)), number_(number),
        label_(std::move(label)) {}

  engine::Node* Build(engine::Node* parent) {
    std::call_once(read_, [this] { Read(); });
    return made_ ? made_.build(parent) : nullptr;
  }

 private:
  void Read() {
    const std::string where = label_ + " level " + std::to_string(number_ + 1);
    engine::DataFile entry = engine::DataFile::Parse(std::string_view(*text_).substr(begin_, end_ - begin_), where);
    engine::DataReader reader = entry.Reader();
    const LevelClass* levelClass = LevelClasses::Find(className_);
    if (entry.Ok() && levelClass != nullptr) {
      const LevelSettings settings = LevelCatalog::ReadLevelSettings(reader);
      made_ = levelClass->read(reader, settings);
      made_.name = "Level " + std::to_string(number_);
    }
    // Only a cache that lies could bring this about: the bytes were checked when it was written.
    if (!reader.Ok() || levelClass == nullptr) {
      reader.LogErrors();
      engine::Log::Error(where + " cannot be made (errors above): delete the game's cache folder");
      made_ = engine::Template{};
    }
    text_.reset();
  }

  std::shared_ptr<const std::string> text_;
  std::size_t begin_, end_;
  std::string className_;
  int number_;
  std::string label_;
  std::once_flag read_;
  engine::Template made_;
};

/// The end of the string whose opening quote is at `at` (the closing quote), skipping escapes.
std::size_t StringEnd(std::string_view text, std::size_t at) {
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == '\\') ++i;
    else if (text[i] == '"') return i;
  }
  return text.size();
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> LevelCatalogIndex::LevelSpans(std::string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> spans, current;
  std::size_t depth = 0, start = 0;
  std::string_view key;  // the last string met in the root object: the key of the value that follows
  bool inLevels = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t end = StringEnd(text, i);
      if (depth == 1) key = text.substr(i + 1, end - i - 1);
      i = end;
    } else if (c == '{' || c == '[') {
      if (depth == 1 && c == '[' && key == "levels") {
        inLevels = true;
        current.clear();
      }
      if (inLevels && depth == 2) start = i;
      ++depth;
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
      if (inLevels && depth == 2) current.emplace_back(start, i + 1);
      if (inLevels && depth == 1) {
        inLevels = false;
        spans = current;
      }
    }
  }
  return spans;
}

void LevelCatalogIndex::Store(std::string_view text, const std::vector<LevelEntry>& entries) {
  if (!engine::DiskCache::Enabled()) return;
  const std::vector<std::pair<std::size_t, std::size_t>> spans = LevelSpans(text);
  if (spans.size() != entries.size()) return;  // not a table this index can describe
  std::vector<uint8_t> bytes;
  PutU32(bytes, static_cast<uint32_t>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    PutU32(bytes, static_cast<uint32_t>(spans[i].first));
    PutU32(bytes, static_cast<uint32_t>(spans[i].second));
    bytes.push_back(entries[i].hasFog ? 1 : 0);
    PutU32(bytes, static_cast<uint32_t>(entries[i].className.size()));
    bytes.insert(bytes.end(), entries[i].className.begin(), entries[i].className.end());
  }
  engine::DiskCache::Store(kCacheName, KeyOf(text), bytes);
}

std::optional<std::vector<LevelEntry>> LevelCatalogIndex::Entries(std::shared_ptr<const std::string> text,
                                                                   std::string label) {
  if (!engine::DiskCache::Enabled()) return std::nullopt;
  const std::optional<std::vector<uint8_t>> bytes = engine::DiskCache::Load(kCacheName, KeyOf(*text));
  if (!bytes) return std::nullopt;
  IndexReader index{*bytes};
  const uint32_t count = index.U32();
  // The game's table holds exactly its 260 levels: an index of any other count is not its own.
  if (count != static_cast<uint32_t>(LevelCatalog::kLevelCount)) return std::nullopt;
  std::vector<LevelEntry> entries(count);
  std::size_t previousEnd = 0;
  for (uint32_t i = 0; i < count && index.ok; ++i) {
    const std::size_t begin = index.U32(), end = index.U32();
    const bool hasFog = index.U8() != 0;
    const std::string className = index.Text(index.U32());
    const LevelClass* levelClass = LevelClasses::Find(className);
    // Spans in order inside the text, each an object: anything else is not this text's index.
    if (!index.ok || levelClass == nullptr || begin < previousEnd || end <= begin || end > text->size() ||
        (*text)[begin] != '{' || (*text)[end - 1] != '}')
      return std::nullopt;
    previousEnd = end;
    auto lazy = std::make_shared<LazyLevel>(text, begin, end, className, static_cast<int>(i), label);
    LevelEntry& entry = entries[i];
    entry.levelTemplate.name = "Level " + std::to_string(i);
    entry.levelTemplate.build = [lazy](engine::Node* parent) { return lazy->Build(parent); };
    entry.className = className;
    entry.fruitType = levelClass->fruitType;
    entry.hasFog = hasFog;
    entry.startPosition = levelClass->startPosition;
  }
  if (!index.ok || index.at != bytes->size()) return std::nullopt;
  return entries;
}

}  // namespace grainfall
