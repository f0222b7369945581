#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRect.h"

namespace engine {

class LookBinding;
class Texture;

/// One line of text to draw: its box on the screen (corners in screen pixels, y up: lower-left,
/// upper-left, upper-right, lower-right) and how it looks at that size.
struct UiTextLine {
  std::string_view text;
  Vec2 corners[4];
  float pixelSize = 32;  ///< font size in screen pixels
  Color color = Color::White();
  float outlinePixels = 0;
  Color outlineColor = Color::Black();
  /// The line's width at `pixelSize` as the painter measured it when laying the text out; below
  /// zero when not known (the painter then measures it again).
  float measuredWidth = -1;
};

/// Font metrics the UI needs to lay text out, in the units of the size it is given.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  /// Advance width of a single line of UTF-8 text at font size `size`.
  virtual float LineWidth(std::string_view utf8, float size) = 0;
  /// Distance between baselines of consecutive lines at font size `size`.
  virtual float LineHeight(float size) = 0;
};

/// Where the UI draws. All geometry is in screen pixels with y up from the bottom-left; a painter
/// maps it onto its device. Only the UI event system calls it, once per frame after the world.
class UiPainter : public TextMeasure {
 public:
  /// Limits the following draws to a rectangle of the screen, or lifts the limit.
  virtual void SetClip(std::optional<UiRect> screenClip) = 0;
  /// Triangles textured with a registered look baked at `pixelSize`; an empty look name draws
  /// the vertex colours alone.
  virtual void DrawLook(const UiMesh& mesh, const std::string& look, Vec2 pixelSize) = 0;
  /// Same, with the look kept resolved in `binding` from one frame to the next.
  virtual void DrawBoundLook(const UiMesh& mesh, LookBinding& binding, const std::string& look, Vec2 pixelSize) {
    (void)binding;
    DrawLook(mesh, look, pixelSize);
  }
  /// Triangles textured with a picture made at run time (a render target); nothing when null.
  virtual void DrawTexture(const UiMesh& mesh, const Texture* texture) = 0;
  virtual void DrawTextLine(const UiTextLine& line) = 0;
  /// Design size of a registered look (its aspect ratio keeps images in shape); {} when unknown.
  virtual Vec2 LookSize(const std::string& look) = 0;
};

}  // namespace engine
