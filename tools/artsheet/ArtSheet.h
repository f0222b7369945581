#pragma once
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/TextureCache.h"

namespace artsheet {

/// One bird picture on the gallery: a skin, an animation and the time into it.
struct BirdPose {
  std::string skin;
  std::string animation;
  float time = 0;
};

/// Draws the game's looks and its bird into PNG sheets for a developer to look at.
class ArtSheet {
 public:
  explicit ArtSheet(engine::RenderDevice& device);

  /// Every look whose id starts with `prefix`, in cells of `cell` pixels, `columns` wide.
  bool SaveLooks(const std::string& path, const std::string& prefix, int cell, int columns);
  /// Bird pictures in cells of `cell` pixels.
  bool SaveBirds(const std::string& path, const std::vector<BirdPose>& poses, int cell, int columns);

 private:
  void Backdrop(int width, int height);
  void DrawLook(const std::string& id, engine::Vec2 size, float x, float y, float cellSize);
  bool Finish(const std::string& path);

  engine::RenderDevice& device_;
  engine::TextureCache cache_;
};

}  // namespace artsheet
