/*
 * Draws looks or posed birds into a grid of square cells and saves the grid as a PNG. Both save
 * methods take the same path: Backdrop creates and selects a render target, the cells are drawn
 * onto it, and Finish reads the pixels back, releases the target and writes the file. Textures
 * come from one cache shared by all sheets, which is asked for each picture at the pixel size it
 * will be drawn.
 */
#include "ArtSheet.h"

#include <algorithm>
#include <cmath>

#include "art/BirdRig.h"
#include "art/LookLibrary.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/render/PngFile.h"

namespace artsheet {

using engine::Color;
using engine::Vec2;

// The looks are registered before any drawing, because both save methods ask the cache for them by
// id.
ArtSheet::ArtSheet(engine::RenderDevice& device) : device_(device), cache_(device) { art::RegisterLooks(cache_); }

void ArtSheet::Backdrop(int width, int height) {
  device_.SetTarget(device_.CreateRenderTarget(width, height));
  device_.Clear(Color::Hex(0xe8e4ee));
  // A checker so transparent parts of the looks show.
  const float tile = 16;
  for (int y = 0; y < height; y += static_cast<int>(tile)) {
    // Odd rows start one tile in: at y = 16 the first tile is at x = 16, at y = 0 it is at 0.
    // Steps of 32 leave the gaps that make the checker.
    for (int x = (y / static_cast<int>(tile)) % 2 * static_cast<int>(tile); x < width; x += 2 * static_cast<int>(tile)) {
      const std::array<Vec2, 4> q = {Vec2{float(x), float(y)}, {x + tile, float(y)}, {x + tile, y + tile},
                                     {float(x), y + tile}};
      device_.DrawPolygon(q, Color::Hex(0xd6d0de), engine::BlendMode::Normal);
    }
  }
}

void ArtSheet::DrawLook(const std::string& id, Vec2 size, float x, float y, float cellSize) {
  // Scales the longer side to the cell less a margin of 6 pixels on each side. A 2 by 1 look in a
  // 160 cell gets fit 74 and becomes 148 by 74. Cells must be larger than 12 pixels.
  float fit = (cellSize - 12) / std::max(size.x, size.y);
  // At least one pixel each way, so a very thin look does not round down to an empty texture.
  int w = std::max(1, static_cast<int>(std::lround(size.x * fit)));
  int h = std::max(1, static_cast<int>(std::lround(size.y * fit)));
  engine::TexturePtr texture = cache_.Get(id, {w, h});
  if (!texture) return;
  float left = x + (cellSize - static_cast<float>(w)) * 0.5f, top = y + (cellSize - static_cast<float>(h)) * 0.5f;
  const Vec2 corners[4] = {{left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  device_.DrawTexturedQuad(texture.get(), corners, uvs, Color::White(), engine::BlendMode::Normal);
}

bool ArtSheet::Finish(const std::string& path) {
  // The pixels must be read while the sheet is still the target; after SetTarget(nullptr) they
  // would no longer be the sheet's.
  engine::Image image = device_.ReadPixels(engine::PixelFormat::Rgba);
  device_.SetTarget(nullptr);
  return engine::PngFile::Save(image, path);
}

bool ArtSheet::SaveLooks(const std::string& path, const std::string& prefix, int cell, int columns) {
  std::vector<const art::Look*> looks;
  for (const art::Look& look : art::LookLibrary::All()) {
    // Keeps pointers into the library's list, which therefore has to outlive this call. An empty
    // prefix matches every look.
    if (look.art.name.rfind(prefix, 0) == 0) looks.push_back(&look);
  }
  if (looks.empty()) return false;
  // Rounds up so that a part-filled last row gets its space: 17 looks in 8 columns give 24 / 8 = 3
  // rows. columns must be above zero.
  int rows = (static_cast<int>(looks.size()) + columns - 1) / columns;
  Backdrop(cell * columns, cell * rows);
  for (size_t i = 0; i < looks.size(); ++i) {
    float x = static_cast<float>(static_cast<int>(i) % columns * cell);
    float y = static_cast<float>(static_cast<int>(i) / columns * cell);
    DrawLook(looks[i]->art.name, looks[i]->size, x, y, static_cast<float>(cell));
  }
  engine::Log::Info("artsheet: " + std::to_string(looks.size()) + " looks into " + path);
  return Finish(path);
}

bool ArtSheet::SaveBirds(const std::string& path, const std::vector<BirdPose>& poses, int cell, int columns) {
  int rows = (static_cast<int>(poses.size()) + columns - 1) / columns;
  Backdrop(cell * columns, cell * rows);
  // Shared by all birds and not cleared in the loop, which counts on CollectDrawables to replace
  // the previous bird's contents.
  std::vector<engine::SlotDrawable> drawables;
  for (size_t i = 0; i < poses.size(); ++i) {
    engine::Skeleton skeleton(art::BirdRig());
    skeleton.SetSkin(poses[i].skin);
    engine::AnimationState state(skeleton.SharedData());
    state.SetAnimation(0, poses[i].animation, true);
    // The order matters: the time is set, the pose is applied to the bones, world transforms are
    // worked out from them, and only then are the drawables collected.
    state.Update(poses[i].time);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    skeleton.CollectDrawables(drawables);
    // Skeleton units: y up, feet at the origin; the bird stands about 3 units tall.
    float scale = static_cast<float>(cell) / 4.2f;
    // The origin, where the feet stand, goes to the middle of the cell and 86% of the way down. In
    // a 220 cell the scale is about 52, so the feet are at y = 189 and a 3-unit bird reaches up to
    // about 32.
    float ox = static_cast<float>(static_cast<int>(i) % columns * cell) + cell * 0.5f;
    float oy = static_cast<float>(static_cast<int>(i) / columns * cell) + cell * 0.86f;
    auto toPixels = [&](Vec2 p) { return Vec2{ox + p.x * scale, oy - p.y * scale}; };
    for (const engine::SlotDrawable& d : drawables) {
      if (d.type == engine::Attachment::Type::Polygon) {
        std::vector<Vec2> pts;
        for (Vec2 p : d.points) pts.push_back(toPixels(p));
        device_.DrawPolygon(pts, d.color, d.blend);
        continue;
      }
      Vec2 c[4];
      for (int k = 0; k < 4; ++k) c[k] = toPixels(d.corners[static_cast<size_t>(k)]);
      // Measures the edges themselves and not a bounding box, so a rotated picture is still baked
      // at its true width and height.
      int w = std::max(1, static_cast<int>(std::lround((c[1] - c[0]).Length())));
      int h = std::max(1, static_cast<int>(std::lround((c[3] - c[0]).Length())));
      engine::TexturePtr texture = cache_.Get(std::string(d.look), {w, h});
      if (!texture) continue;
      // Corners are bottom-left, bottom-right, top-right, top-left of the picture.
      const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
      device_.DrawTexturedQuad(texture.get(), c, uvs, d.color, d.blend);
    }
  }
  return Finish(path);
}

}  // namespace artsheet
