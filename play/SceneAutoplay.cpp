/*
 * Keeps a map from scene name to bot maker; Make calls the stored maker each time, and a missing
 * or empty maker gives nullptr.
 */
#include "play/SceneAutoplay.h"

#include <map>

namespace grainfall {

namespace {

std::map<std::string, SceneAutoplay::Maker>& Makers() {
  static std::map<std::string, SceneAutoplay::Maker> makers;
  return makers;
}

}  // namespace

void SceneAutoplay::Register(const std::string& scene, Maker maker) { Makers()[scene] = std::move(maker); }

std::unique_ptr<SceneAutoplay> SceneAutoplay::Make(const std::string& scene) {
  auto it = Makers().find(scene);
  return it != Makers().end() && it->second ? it->second() : nullptr;
}

}  // namespace grainfall
