/*
 * Keeps computed byte blobs in files, one per name and build, and gives them back only while they
 * still match their header. Store writes a header of magic, key, payload length and checksum, then
 * the payload, to a temporary file that it renames into place. Both load calls go through LoadAs,
 * which checks those fields in that order and removes a file that fails one. The root folder is
 * shared state behind one mutex; until Use sets it, loads return nullopt and stores return false.
 */
#include "engine/core/DiskCache.h"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>

#include "engine/core/BitMix.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'G', 'F', 'C', 'A', 'C', 'H', 'E', '3'};  // 3: checksums of two operations a word
// 8 + 3 * 8 = 32 bytes, which puts the key at offset 8, the length at 16 and the checksum at 24.
// LoadAs reads at those offsets, so the order of the PutWord calls in Store must stay in step with
// them.
constexpr size_t kHeaderSize = sizeof(kMagic) + 3 * sizeof(uint64_t);  // magic, key, length, checksum

std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}

// Callers hold Guard() for as long as they use the returned reference.
std::optional<std::filesystem::path>& Root() {
  static std::optional<std::filesystem::path> root;
  return root;
}

// Sixteen digits and the terminating zero fill the 17 chars. The zero padding matters:
// RemoveOtherBuilds compares name lengths, and FileFor cuts off the first 8 digits.
std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string BuildFolderName() { return "build-" + Hex(DiskCache::CodeVersion()); }

// Lowest byte first whatever the processor's own order: 0x0102 is stored as 02 01 and six zeros.
// GetWord reverses it by starting from the last byte.
void PutWord(std::vector<uint8_t>& out, uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t GetWord(const uint8_t* at) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

struct BuildIdSearch {
  uint64_t hash = 0;
  bool found = false;
};

// Callback for dl_iterate_phdr, which stops at the first nonzero return. Returning 1 even without
// a match keeps the search from going on to a shared library and taking that library's id for the
// program's.
int FindBuildId(struct dl_phdr_info* info, size_t, void* data) {
  auto* search = static_cast<BuildIdSearch*>(data);
  // The first object listed is the program itself.
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_NOTE) continue;
    // Header addresses are relative to where the object was loaded, so the load base is added.
    const auto* at = reinterpret_cast<const uint8_t*>(info->dlpi_addr + segment.p_vaddr);
    const uint8_t* end = at + segment.p_memsz;
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, at, sizeof note);
      const uint8_t* name = at + sizeof note;
      // Name and descriptor are each padded to a multiple of 4: a size of 5 takes (5 + 3) & ~3 = 8
      // bytes, while "GNU" with its zero takes exactly 4.
      const uint8_t* desc = name + ((note.n_namesz + 3) & ~3u);
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
          desc + note.n_descsz <= end) {
        search->hash = DiskCache::Hash(std::span<const uint8_t>(desc, note.n_descsz));
        search->found = true;
        return 1;
      }
      at = desc + ((note.n_descsz + 3) & ~3u);
    }
  }
  return 1;
}

}  // namespace

void DiskCache::Use(std::optional<std::filesystem::path> folder) {
  std::lock_guard lock(Guard());
  Root() = std::move(folder);
}

bool DiskCache::Enabled() { return Folder().has_value(); }

// Takes the mutex itself, and that mutex is not recursive, so code already holding Guard() must
// not call this.
std::optional<std::filesystem::path> DiskCache::Folder() {
  std::lock_guard lock(Guard());
  if (!Root()) return std::nullopt;
  return *Root() / BuildFolderName();
}

void DiskCache::RemoveOtherBuilds() {
  std::optional<std::filesystem::path> root;
  {
    // Copies the root and lets go of the lock, so that loads and stores on other threads need not
    // wait for the deletions.
    std::lock_guard lock(Guard());
    root = Root();
  }
  if (!root) return;
  std::error_code ec;
  const std::string mine = BuildFolderName();
  for (const auto& entry : std::filesystem::directory_iterator(*root, ec)) {
    const std::string name = entry.path().filename().string();
    // Only folders this cache made: "build-" and 16 hex digits.
    if (name == mine || name.size() != mine.size() || !name.starts_with("build-") || !entry.is_directory(ec)) continue;
    std::filesystem::remove_all(entry.path(), ec);
  }
}

// "a/b" becomes "a_b-", 8 hash digits and ".bin". Since a slash turns into '_', every name stays a
// single file directly in the folder.
std::filesystem::path DiskCache::FileFor(const std::filesystem::path& folder, std::string_view name) {
  std::string safe;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    safe += plain ? c : '_';
  }
  // The hash keeps names apart that the plain form would merge ("a/b", "a_b").
  return folder / (safe + "-" + Hex(Hash(name)).substr(0, 8) + ".bin");
}

std::optional<std::vector<uint8_t>> DiskCache::Load(std::string_view name, uint64_t key) {
  return LoadAs<std::vector<uint8_t>>(name, key);
}

std::optional<Bytes> DiskCache::LoadBytes(std::string_view name, uint64_t key) { return LoadAs<Bytes>(name, key); }

template <class Buffer>
std::optional<Buffer> DiskCache::LoadAs(std::string_view name, uint64_t key) {
  const std::optional<std::filesystem::path> folder = Folder();
  if (!folder) return std::nullopt;
  const std::filesystem::path file = FileFor(*folder, name);
  // Opening at the end makes tellg() give the file size.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff length = in.tellg();
  in.seekg(0);
  uint8_t header[kHeaderSize] = {};
  Buffer payload;
  const char* fault = nullptr;
  // The length test comes first so that the subtractions of kHeaderSize below cannot wrap around.
  // A failed tellg() gives -1, which the signed comparison also turns away.
  if (length < static_cast<std::streamoff>(kHeaderSize) || !in.read(reinterpret_cast<char*>(header), kHeaderSize) ||
      std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    fault = "is damaged";
  } else if (GetWord(header + 8) != key) {
    fault = "is out of date";
  } else if (GetWord(header + 16) != static_cast<uint64_t>(length) - kHeaderSize) {
    fault = "is cut short or overlong";
  } else {
    // The stored length has matched the real file size by now, so a damaged length field cannot
    // cause a huge allocation.
    payload.resize(static_cast<size_t>(length) - kHeaderSize);
    if (!in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(payload.size())) ||
        GetWord(header + 24) != Hash(payload))
      fault = "fails its checksum";
  }
  if (fault != nullptr) {
    Log::Info("cache: " + file.string() + " " + fault + "; making it again");
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return std::nullopt;
  }
  return payload;
}

bool DiskCache::Store(std::string_view name, uint64_t key, std::span<const uint8_t> bytes) {
  const std::optional<std::filesystem::path> folder = Folder();
  if (!folder) return false;
  // Shared by all calls; exchange returns the previous value, so when several threads fail at once
  // just one of them logs.
  static std::atomic<bool> reported{false};
  auto fail = [&](const std::string& why) {
    if (!reported.exchange(true)) Log::Warning("cache: cannot write in " + folder->string() + " (" + why + "); starts stay slower");
    return false;
  };
  std::error_code ec;
  std::filesystem::create_directories(*folder, ec);
  if (ec) return fail(ec.message());
  const std::filesystem::path file = FileFor(*folder, name);
  // The process id separates running programs and the serial separates calls within one, so two
  // writers of the same name never share a temporary file. The last rename wins.
  static std::atomic<unsigned> serial{0};
  std::filesystem::path temporary = file;
  temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  std::vector<uint8_t> header(kMagic, kMagic + sizeof kMagic);
  PutWord(header, key);
  PutWord(header, bytes.size());
  PutWord(header, Hash(bytes));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed by hand because buffered bytes may only reach the disk here; the destructor would
    // hide a failure such as a full disk.
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, ec);
      return fail("writing failed");
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return fail(ec.message());
  }
  return true;
}

// Takes 64-byte blocks through the lanes, then whole words, then the remaining bytes: 100 bytes
// make one block, four words and a tail of 4.
uint64_t DiskCache::Hash(std::span<const uint8_t> bytes, uint64_t seed) {
  // A start checks megabytes of looks: each word is added to one of eight lanes, which is then
  // multiplied by an odd number (so a change to any one word changes its lane for good). Two
  // operations a word, and the lanes let the processor overlap the multiplies; the lanes are
  // mixed thoroughly only once, at the end.
  constexpr uint64_t kOdd = 0x9fb21c651e98df25ULL;
  constexpr size_t kLanes = 8;
  uint64_t lanes[kLanes];
  // The size goes into lane 0 because the tail alone cannot show trailing zeros: the inputs {1}
  // and {1, 0} both give a tail of 1.
  for (size_t lane = 0; lane < kLanes; ++lane) lanes[lane] = MixBits(seed + lane + (lane == 0 ? bytes.size() : 0));
  size_t i = 0;
  for (; i + 8 * kLanes <= bytes.size(); i += 8 * kLanes) {
    for (size_t lane = 0; lane < kLanes; ++lane) {
      uint64_t word;
      // memcpy because the bytes may start at an address not aligned for a 64-bit read.
      std::memcpy(&word, bytes.data() + i + 8 * lane, 8);
      lanes[lane] = (lanes[lane] + word) * kOdd;
    }
  }
  uint64_t h = 0x9e3779b97f4a7c15ULL;
  for (size_t lane = 0; lane < kLanes; ++lane) h = MixBits(h ^ lanes[lane]) + lane;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    h = (h ^ word) * 0x9fb21c651e98df25ULL;
    h ^= h >> 29;
  }
  uint64_t tail = 0;
  // At most seven bytes remain, so the shift ends at 48 or below. The bytes 01 02 03 give
  // 0x030201.
  for (size_t shift = 0; i < bytes.size(); ++i, shift += 8) tail |= static_cast<uint64_t>(bytes[i]) << shift;
  return MixBits(h ^ MixBits(tail + 1));
}

uint64_t DiskCache::Hash(std::string_view text, uint64_t seed) {
  return Hash(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), seed);
}

// Worked out once, on the first call, and the same for the rest of the run, so the build folder's
// name cannot change midway.
uint64_t DiskCache::CodeVersion() {
  static const uint64_t version = [] {
    BuildIdSearch search;
    dl_iterate_phdr(&FindBuildId, &search);
    if (search.found) return search.hash;
    struct stat program {};
    // With neither a build id nor file details the version is 0, and the folder is "build-"
    // followed by sixteen zeros.
    if (::stat("/proc/self/exe", &program) != 0) return uint64_t{0};
    // The time is mixed before the XOR so that equal bits in size and time do not simply cancel: 5
    // ^ 5 would be 0, like any other equal pair.
    return MixBits(static_cast<uint64_t>(program.st_size) ^ MixBits(static_cast<uint64_t>(program.st_mtime)));
  }();
  return version;
}

}  // namespace engine
