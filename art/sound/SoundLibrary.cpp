#include "art/sound/SoundLibrary.h"

#include <algorithm>
#include <map>

#include "art/sound/FeedbackSounds.h"
#include "art/sound/FeedingSounds.h"
#include "art/sound/DurianSounds.h"
#include "art/sound/MusicComposer.h"
#include "art/sound/NutSounds.h"
#include "art/football/FootballSounds.h"
#include "art/sound/SoundEffects.h"
#include "engine/core/Log.h"

namespace art {

namespace {
struct Recipe {
  const char* name;
  engine::Synth (*make)();
  bool loop;
};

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

std::shared_ptr<const engine::AudioClip> SoundLibrary::Get(std::string_view name) {
  static std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> made;
  if (auto found = made.find(name); found != made.end()) return found->second;
  const Recipe* recipe = FindRecipe(name);
  if (!recipe) {
    engine::Log::Warning("sound '" + std::string(name) + "' does not exist (known: " + KnownNames() + ")");
    return nullptr;
  }
  auto clip = recipe->make().ToClip(recipe->name);
  made.emplace(recipe->name, clip);
  return clip;
}

const std::vector<std::string>& SoundLibrary::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Recipe& r : kRecipes) all.emplace_back(r.name);
    return all;
  }();
  return names;
}

bool SoundLibrary::IsLoop(std::string_view name) {
  const Recipe* recipe = FindRecipe(name);
  return recipe && recipe->loop;
}

}  // namespace art
