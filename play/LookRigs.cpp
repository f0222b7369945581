/*
 * Maps a rig name to shared skeleton data, with a function-local set remembering unknown names so
 * that repeated lookups of the same one log only once.
 */
#include "play/LookRigs.h"

#include <set>
#include <string>

#include "art/BirdRig.h"
#include "engine/core/Log.h"

namespace grainfall {

std::shared_ptr<const engine::SkeletonData> LookRigs::Find(std::string_view name) {
  if (name == "bird") return art::BirdRig();
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(std::string(name)).second)
    engine::Log::Warning("the art has no rig named '" + std::string(name) + "' yet: that figure is not drawn");
  return nullptr;
}

}  // namespace grainfall
