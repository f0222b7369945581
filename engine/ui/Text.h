#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

/// Where text sits in its rect: vertical position, then horizontal.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// A UTF-8 string drawn in the rect. Sizes are in canvas units; the text is laid out and
/// rasterised at the pixel size it is shown, so it stays sharp at every screen size.
class Text : public Graphic {
 public:
  Text() { SetRaycastTarget(false); }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
  /// Breaks lines at the rect's width (on by default).
  bool wrap() const { return wrap_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }
  Color outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }
  /// An outline around the glyphs, `width` canvas units thick; 0 for none.
  void SetOutline(Color color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width;
  }
  bool bestFit() const { return bestFit_; }
  /// Shrinks the font (not below minSize) until the text fits the rect.
  void SetBestFit(bool bestFit, float minSize = 10) {
    bestFit_ = bestFit;
    minSize_ = minSize;
  }

  /// The lines as they are drawn now, in screen pixels (for layout checks and tools).
  const TextLines& LayOut(TextMeasure& measure) const;
  void Paint(UiPainter& painter) const override;

 private:
  std::string text_;
  float fontSize_ = 40;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  bool wrap_ = true;
  bool bestFit_ = false;
  float minSize_ = 10;
  Color outlineColor_ = Color::Black();
  float outlineWidth_ = 0;
  // The last layout, reused while the text, its size and its box stay the same.
  mutable std::string cachedText_;
  mutable TextLayout::Options cachedOptions_{};
  mutable TextLines cachedLines_;
  mutable TextMeasure* cachedMeasure_ = nullptr;
};

}  // namespace engine
