/*
 * Turns UI meshes and text lines, given in screen pixels with y pointing up, into draw calls on a
 * device whose rows count from the top. Looks, plain textures and text all end in Draw, which
 * tries the device's quad path first and falls back to a triangle list; both paths flip the
 * positions and the v coordinate, and clips get the same flip. The target height is read anew at
 * each call rather than stored.
 */
#include "engine/ui/RenderUiPainter.h"

#include <cmath>

#include "engine/render/LookBinding.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/UiLooks.h"

namespace engine {

namespace {

// Font sizes reach the rasteriser as whole pixels, at least 1: 18.4 becomes 18 and 0.2 becomes 1.
// Measuring and drawing both go through here, so widths match the glyphs drawn.
int FontPixels(float size) { return std::max(1, static_cast<int>(std::lround(size))); }


}  // namespace

RenderUiPainter::RenderUiPainter(RenderDevice& device, TextureCache& looks, TextRasterizer& text)
    : device_(device), looks_(looks), text_(text) {
  UiLooks::Register(looks_);
}

float RenderUiPainter::LineWidth(std::string_view utf8, float size) {
  return static_cast<float>(text_.Measure(utf8, TextStyle{.pixelSize = FontPixels(size)}).width);
}

float RenderUiPainter::LineHeight(float size) {
  const int lineHeight = text_.LineHeight(FontPixels(size));
  // Without a height from the rasteriser, lines are spaced at 1.2 times the size, so 20 gives 24.
  return lineHeight > 0 ? static_cast<float>(lineHeight) : size * 1.2f;
}

void RenderUiPainter::SetClip(std::optional<UiRect> clip) {
  if (!clip) {
    device_.SetClipRect(std::nullopt);
    return;
  }
  // The device counts rows from the top.
  int left = static_cast<int>(std::floor(clip->min.x));
  // Edges round outwards, so a pixel partly inside the clip stays visible: x from 10.3 to 20.2
  // becomes 10 to 21.
  int right = static_cast<int>(std::ceil(clip->Max().x));
  // The flip swaps the edges. On a target 1080 high, y from 100 to 300 gives rows 780 to 980.
  int top = device_.TargetHeight() - static_cast<int>(std::ceil(clip->Max().y));
  int bottom = device_.TargetHeight() - static_cast<int>(std::floor(clip->min.y));
  device_.SetClipRect(RectI{left, top, std::max(0, right - left), std::max(0, bottom - top)});
}

bool RenderUiPainter::DrawAsQuad(const UiMesh& mesh, const Texture* texture) {
  if (texture == nullptr || mesh.vertices.size() != 4 || mesh.indices.size() != 6) return false;
  // Just this order of indices is accepted; a mesh with another order goes to the triangle path.
  static constexpr int kFan[6] = {0, 1, 2, 0, 2, 3};
  for (size_t i = 0; i < 6; ++i)
    if (mesh.indices[i] != kFan[i]) return false;
  const Color tint = mesh.vertices[0].color;
  auto height = static_cast<float>(device_.TargetHeight());
  Vec2 corners[4], uvs[4];
  for (size_t i = 0; i < 4; ++i) {
    const UiVertex& v = mesh.vertices[i];
    // The quad call takes one tint, so corners of different colours need the triangle path.
    if (!(v.color == tint)) return false;
    corners[i] = {v.position.x, height - v.position.y};
    uvs[i] = {v.uv.x, 1 - v.uv.y};
  }
  device_.DrawTexturedQuad(texture, corners, uvs, tint, BlendMode::Normal);
  return true;
}

void RenderUiPainter::Draw(const UiMesh& mesh, const Texture* texture) {
  if (DrawAsQuad(mesh, texture)) return;
  auto height = static_cast<float>(device_.TargetHeight());
  // Refilled on each call; clearing keeps the capacity, which saves an allocation per mesh.
  // Vertices keep their order, so the indices can be passed on unchanged.
  vertices_.clear();
  for (const UiVertex& v : mesh.vertices)
    vertices_.push_back({{v.position.x, height - v.position.y}, v.color, {v.uv.x, 1 - v.uv.y}});
  device_.DrawTriangles(texture, vertices_, mesh.indices, BlendMode::Normal);
}

void RenderUiPainter::DrawLook(const UiMesh& mesh, const std::string& look, Vec2 pixelSize) {
  TexturePtr texture;
  // The pointer is held here until the draw call returns, because Draw takes a bare one.
  if (!look.empty()) texture = looks_.GetShown(looks_.Find(look), pixelSize);
  Draw(mesh, texture.get());  // an unknown look (logged by the cache) shows its colour
}

void RenderUiPainter::DrawBoundLook(const UiMesh& mesh, LookBinding& binding, const std::string& look, Vec2 pixelSize) {
  TexturePtr texture;
  if (!look.empty()) texture = looks_.GetShown(binding.Resolve(looks_, look), pixelSize);
  Draw(mesh, texture.get());
}

void RenderUiPainter::DrawTexture(const UiMesh& mesh, const Texture* texture) {
  // A null texture draws nothing here, whereas a look without a texture still draws its colour.
  if (texture != nullptr) Draw(mesh, texture);
}

void RenderUiPainter::DrawTextLine(const UiTextLine& line) {
  // Without an outline the glyphs are baked white and tinted, so fades and colour changes reuse
  // one texture; an outline keeps both colours in the texture and only fades by the tint.
  bool outlined = line.outlinePixels >= 0.5f;
  // Outlines under half a pixel count as none; from 0.5 up the rounding gives at least 1.
  TextStyle style{.pixelSize = FontPixels(line.pixelSize),
                  .color = outlined ? line.color.WithAlpha(1) : Color::White(),
                  .outlinePixels = outlined ? static_cast<int>(std::lround(line.outlinePixels)) : 0,
                  .outlineColor = line.outlineColor.WithAlpha(1)};
  const RasterizedText& text = text_.Rasterize(line.text, style);
  if (!text.texture) return;
  Color tint = outlined ? Color::White().WithAlpha(line.color.a) : line.color;
  // The texture (grown by the outline) is centred on the line's box, along the box's own axes.
  Vec2 right = line.corners[3] - line.corners[0], up = line.corners[1] - line.corners[0];
  // Corners run lower left, upper left, upper right, lower right, so 0 to 3 follows the text and 0
  // to 1 points up it, even on a rotated line.
  float boxWidth = right.Length(), boxHeight = up.Length();
  if (boxWidth <= 0 || boxHeight <= 0) return;
  // A negative measuredWidth means the caller gave none, so the line is measured now.
  float measured = line.measuredWidth >= 0 ? line.measuredWidth : LineWidth(line.text, line.pixelSize);
  // A line measured at 200 pixels in a box 300 wide on screen is drawn at 1.5. One factor serves
  // both axes, which keeps the glyphs' proportions.
  float scale = measured > 0 ? boxWidth / measured : 1.0f;
  Vec2 halfX = right.Normalized() * (static_cast<float>(text.texture->Width()) * scale * 0.5f);
  Vec2 halfY = up.Normalized() * (static_cast<float>(text.texture->Height()) * scale * 0.5f);
  Vec2 centre = (line.corners[0] + line.corners[2]) * 0.5f;
  UiMesh quad;
  quad.AddConvexPolygon({{centre - halfX - halfY, {0, 0}, tint},
                         {centre - halfX + halfY, {0, 1}, tint},
                         {centre + halfX + halfY, {1, 1}, tint},
                         {centre + halfX - halfY, {1, 0}, tint}});
  Draw(quad, text.texture.get());
}

Vec2 RenderUiPainter::LookSize(const std::string&) {
  // The cache does not publish design sizes yet; images then fill their rect.
  return {};
}

}  // namespace engine
