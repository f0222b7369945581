/*
 * Turns a sound's name into one shared clip, composed on the calling thread or on a worker. A
 * request goes from the recipe table to Make, which tries the disk cache before composing, and
 * ends in a map that later calls read. One mutex guards the maps, the flags and the waiting list,
 * and is let go while Get composes or waits. A worker's result stays in its future until Get moves
 * it among the finished clips. IsReady polls that future without blocking and can itself start a
 * music track.
 */
#include "art/sound/SoundLibrary.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <map>
#include <mutex>

#include "art/sound/FeedbackSounds.h"
#include "art/sound/FeedingSounds.h"
#include "art/sound/DurianSounds.h"
#include "art/sound/MusicComposer.h"
#include "art/sound/NutSounds.h"
#include "art/football/FootballSounds.h"
#include "art/sound/SoundEffects.h"
#include "engine/core/DiskCache.h"
#include "engine/core/Log.h"

namespace art {

namespace {
struct Recipe {
  const char* name;
  engine::Synth (*make)();
  // Read by IsLoop alone; Make does not pass it on to the clip.
  bool loop;
};

// Searched from the top, so names must be unique: a second entry with the same name could not be
// reached.
const Recipe kRecipes[] = {
    {"peck", &SoundEffects::Peck, false},       {"wood", &SoundEffects::Wood, false},
    {"bomb", &SoundEffects::Bomb, false},       {"laser", &SoundEffects::Laser, false},
    {"worm", &SoundEffects::Worm, false},       {"coin", &SoundEffects::Coin, false},
    {"click", &SoundEffects::Click, false},     {"error", &SoundEffects::Error, false},
    {"star", &SoundEffects::Star, false},       {"victory", &SoundEffects::Victory, false},
    {"fail", &SoundEffects::Fail, false},       {"freeze", &SoundEffects::Freeze, false},
    {"ufo", &SoundEffects::Ufo, true},          {"ufo_shot", &SoundEffects::UfoShot, false},
    {"blink", &SoundEffects::Blink, false},     {"fireworks", &SoundEffects::Fireworks, false},
    {"buzz", &SoundEffects::Buzz, true},        {"music", &MusicComposer::Bright, true},
    {"fogmusic", &MusicComposer::Fog, true},     {"ak47", &SoundEffects::Ak47, false},
    {"glock", &SoundEffects::Glock, false},     {"shotgun", &SoundEffects::Shotgun, false},
    {"shoot", &FeedingSounds::Shoot, false},    {"over", &FeedingSounds::Over, false},
    {"chirp", &FeedingSounds::Chirp, false},
    {"tick", &DurianSounds::Tick, true},
    {"shell_click", &NutSounds::ShellClick, false},
    {"shell_crack", &NutSounds::ShellCrack, false},
    {"magic", &SoundEffects::Magic, false},     {"tear", &SoundEffects::Tear, false},
    {"cough1", &SoundEffects::Cough1, false},   {"cough2", &SoundEffects::Cough2, false},
    {"worm_hello", &SoundEffects::WormHello, false},
    {"gold_worm_hello", &SoundEffects::GoldWormHello, false},
    {"worm_eat", &SoundEffects::WormEat, false},
    {"gold_worm_eat", &SoundEffects::GoldWormEat, false},
    {"ufo_start", &SoundEffects::UfoStart, false},
    {"color_switch", &SoundEffects::ColorSwitch, true},
    {"football_kick", &FootballSounds::Kick, false},     {"football_catch", &FootballSounds::Catch, false},
    {"football_swing", &FootballSounds::Swing, false},   {"football_drop", &FootballSounds::Drop, false},
    {"football_bounce", &FootballSounds::Bounce, false},
    {"miss", &FeedbackSounds::Miss, false},          {"locked", &FeedbackSounds::Locked, false},
    {"chosen", &FeedbackSounds::Chosen, false},      {"countdown_tick", &FeedbackSounds::CountdownTick, false},
};

const Recipe* FindRecipe(std::string_view name) {
  for (const Recipe& r : kRecipes) {
    if (name == r.name) return &r;
  }
  return nullptr;
}

std::string KnownNames() {
  std::string list;
  for (const Recipe& r : kRecipes) list += (list.empty() ? "" : ", ") + std::string(r.name);
  return list;
}
}  // namespace

namespace {

using ClipPtr = std::shared_ptr<const engine::AudioClip>;

// Clips longer than this are worth keeping on disk between runs (the music takes a good part of
// a second to compose; the effects take milliseconds).
constexpr float kCachedSeconds = 5.0f;
// Part of every cache key: raise it when the cached form changes. 2: 16-bit samples.
constexpr uint64_t kCacheLayout = 2;

// Loading and storing both take their key from here, so they cannot disagree on it.
uint64_t CacheKey(const Recipe& recipe) { return engine::DiskCache::Hash(recipe.name, kCacheLayout); }

// The entry is an 8-byte header, rate then channels, followed by the raw samples. A missing entry,
// a short one or one ending in half a sample gives nullptr, and Make composes instead.
ClipPtr FromCache(const Recipe& recipe) {
  std::optional<std::vector<uint8_t>> bytes = engine::DiskCache::Load(std::string("sound-") + recipe.name, CacheKey(recipe));
  if (!bytes || bytes->size() < 8 || (bytes->size() - 8) % sizeof(int16_t) != 0) return nullptr;
  int32_t rate = 0, channels = 0;
  std::memcpy(&rate, bytes->data(), 4);
  std::memcpy(&channels, bytes->data() + 4, 4);
  std::vector<int16_t> samples((bytes->size() - 8) / sizeof(int16_t));
  std::memcpy(samples.data(), bytes->data() + 8, samples.size() * sizeof(int16_t));
  return engine::AudioClip::FromInt16(recipe.name, std::move(samples), channels, rate);  // nullptr if the layout is wrong
}

void ToCache(const Recipe& recipe, const engine::AudioClip& clip, const std::vector<int16_t>& samples) {
  // Must match the layout FromCache reads: 220,500 samples, for example, take 8 + 441,000 =
  // 441,008 bytes.
  std::vector<uint8_t> bytes(8 + samples.size() * sizeof(int16_t));
  const int32_t rate = clip.SampleRate(), channels = clip.Channels();
  std::memcpy(bytes.data(), &rate, 4);
  std::memcpy(bytes.data() + 4, &channels, 4);
  std::memcpy(bytes.data() + 8, samples.data(), samples.size() * sizeof(int16_t));
  engine::DiskCache::Store(std::string("sound-") + recipe.name, CacheKey(recipe), bytes);
}

/// Composed, then turned into the 16-bit samples every device is given: done here, on the thread
/// that composes (a worker, for the music), not at the first play on the main thread.
ClipPtr Make(const Recipe& recipe) {
  if (ClipPtr cached = FromCache(recipe)) return cached;
  const engine::Synth synth = recipe.make();
  const ClipPtr composed = synth.ToClip(recipe.name);
  if (!composed) return nullptr;
  std::vector<int16_t> samples = composed->ToInt16();
  // Stored before the next line moves the samples away. Shorter clips are not stored, so for them
  // the lookup above simply misses.
  if (synth.Seconds() >= kCachedSeconds) ToCache(recipe, *composed, samples);
  return engine::AudioClip::FromInt16(recipe.name, std::move(samples), composed->Channels(), composed->SampleRate());
}

/// Clips made so far, and those being made on a worker. Guarded: workers add to it.
struct Made {
  std::mutex guard;
  bool background = false;
  bool held = false;
  std::vector<const Recipe*> wanted;  ///< music asked for while held
  // The transparent comparator lets a string_view be looked up without building a string.
  std::map<std::string, ClipPtr, std::less<>> clips;
  // A shared future lets several callers wait for the same worker. A finished clip also stays here
  // until Get collects it.
  std::map<std::string, std::shared_future<ClipPtr>, std::less<>> coming;
};

// Built on first use, and every access to its fields takes the guard first.
Made& Library() {
  static Made made;
  return made;
}

const Recipe* Known(std::string_view name) {
  const Recipe* recipe = FindRecipe(name);
  if (!recipe) engine::Log::Warning("sound '" + std::string(name) + "' does not exist (known: " + KnownNames() + ")");
  return recipe;
}
}  // namespace

std::shared_ptr<const engine::AudioClip> SoundLibrary::Get(std::string_view name) {
  Made& made = Library();
  std::shared_future<ClipPtr> coming;
  {
    std::lock_guard lock(made.guard);
    if (auto found = made.clips.find(name); found != made.clips.end()) return found->second;
    // The future is copied out so that the wait below happens without the guard; otherwise one
    // slow track would block callers asking for other sounds.
    if (auto pending = made.coming.find(name); pending != made.coming.end()) coming = pending->second;
  }
  // A pending name was matched to a recipe when its worker started, so only a name not pending
  // goes through the lookup that warns.
  const Recipe* recipe = coming.valid() ? FindRecipe(name) : Known(name);
  if (!recipe) return nullptr;
  ClipPtr clip = coming.valid() ? coming.get() : Make(*recipe);
  std::lock_guard lock(made.guard);
  // Erased and added under one lock, so no other thread finds the name in neither map and makes
  // the clip again.
  made.coming.erase(recipe->name);
  // If two threads made the same clip at once, emplace keeps the first and both get that one. A
  // nullptr from Make is kept as well, so the recipe is not tried again.
  return made.clips.emplace(recipe->name, clip).first->second;
}

namespace {
bool IsMusic(std::string_view name) { return name == "music" || name == "fogmusic"; }

/// Starts making the clip on a worker unless it is made or being made (the guard is held).
void StartMaking(Made& made, const Recipe& recipe) {
  if (made.clips.contains(recipe.name) || made.coming.contains(recipe.name)) return;
  const Recipe* r = &recipe;
  // Make does not take the guard, so the worker can run while the caller still holds it. The
  // pointer stays good because recipes live in a static table.
  made.coming.emplace(recipe.name, std::async(std::launch::async, [r] { return Make(*r); }).share());
}
}  // namespace

// Starts at once whatever the background and held flags say, and works for effects as well as
// music.
void SoundLibrary::MakeInBackground(std::string_view name) {
  const Recipe* recipe = Known(name);
  if (!recipe) return;
  Made& made = Library();
  std::lock_guard lock(made.guard);
  StartMaking(made, *recipe);
}

// Only IsReady reads this flag, so turning it off does not stop a worker already running.
void SoundLibrary::SetBackgroundMaking(bool on) {
  Made& made = Library();
  std::lock_guard lock(made.guard);
  made.background = on;
}

void SoundLibrary::HoldBackgroundMaking(bool hold) {
  Made& made = Library();
  std::lock_guard lock(made.guard);
  made.held = hold;
  if (hold) return;
  // Tracks that were made or started in the meantime are skipped by StartMaking.
  for (const Recipe* recipe : made.wanted) StartMaking(made, *recipe);
  made.wanted.clear();
}

// True means no worker is busy with the clip, not that it exists: an effect not made yet is ready,
// and Get then composes it on the spot.
bool SoundLibrary::IsReady(std::string_view name) {
  Made& made = Library();
  std::lock_guard lock(made.guard);
  if (made.background && IsMusic(name) && !made.clips.contains(name) && !made.coming.contains(name)) {
    const Recipe* recipe = FindRecipe(name);
    if (recipe == nullptr) return true;
    if (!made.held) {
      StartMaking(made, *recipe);
    } else {
      // IsReady may be polled every frame while held, so a track is listed once.
      if (std::find(made.wanted.begin(), made.wanted.end(), recipe) == made.wanted.end()) made.wanted.push_back(recipe);
      return false;
    }
  }
  auto pending = made.coming.find(name);
  // A zero wait only asks for the state. A track started just above is found here, still pending.
  return pending == made.coming.end() || pending->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Built on the first call, in table order; the reference stays valid for later calls.
const std::vector<std::string>& SoundLibrary::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Recipe& r : kRecipes) all.emplace_back(r.name);
    return all;
  }();
  return names;
}

// An unknown name gives false without a warning.
bool SoundLibrary::IsLoop(std::string_view name) {
  const Recipe* recipe = FindRecipe(name);
  return recipe && recipe->loop;
}

}  // namespace art
