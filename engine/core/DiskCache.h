#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/NoFillAllocator.h"

namespace engine {

/// Work that gives the same bytes on every run of the same program (synthesised music, baked
/// looks) kept in files so that the next start need not redo it. Never a source of truth: a
/// missing, damaged or out-of-date file is made again. Files live in one folder per build of the
/// program (its build id), so a new build never reads what an older one made. Each file is
/// written to a temporary name and renamed into place, so a start killed while writing leaves
/// no half file under the real name, and a file is trusted only when its length, key and
/// checksum agree. Off until Use() names a folder. Load and Store may be called from any thread
/// once the folder is set.
class DiskCache {
 public:
  /// Keeps files under `folder` (made when needed); nullopt turns the cache off.
  static void Use(std::optional<std::filesystem::path> folder);
  static bool Enabled();
  /// The folder of this build's files, when the cache is on.
  static std::optional<std::filesystem::path> Folder();
  /// Removes the folders older builds left beside this build's.
  static void RemoveOtherBuilds();

  /// The bytes stored under `name` with that key; nullopt when absent, stored with another key,
  /// or damaged (logged, and the file removed so that it is made again).
  static std::optional<std::vector<uint8_t>> Load(std::string_view name, uint64_t key);
  /// Same, read into bytes that are never zero-filled first: for large files.
  static std::optional<Bytes> LoadBytes(std::string_view name, uint64_t key);
  /// Stores the bytes under `name` (replacing an older file atomically); false (logged once)
  /// when the folder cannot be written.
  static bool Store(std::string_view name, uint64_t key, std::span<const uint8_t> bytes);

  /// A 64-bit hash of bytes, for keys and checksums.
  static uint64_t Hash(std::span<const uint8_t> bytes, uint64_t seed = 0);
  static uint64_t Hash(std::string_view text, uint64_t seed = 0);
  /// Identifies the running program's code (its GNU build id, else its size and time).
  static uint64_t CodeVersion();

 private:
  static std::filesystem::path FileFor(const std::filesystem::path& folder, std::string_view name);
  template <class Buffer>
  static std::optional<Buffer> LoadAs(std::string_view name, uint64_t key);
};

}  // namespace engine
