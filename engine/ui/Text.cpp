/*
 * Lays a string out in pixels, keeps the result until an input changes, and sends each non-empty
 * line to the painter as four screen corners with its size and colours. The rect is in canvas
 * units, so Paint divides the layout's results by the pixels per unit before placing lines. The
 * painter also serves as the measure for the line breaks.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine {

namespace {
/// 0 for left/lower, 0.5 for centre/middle, 1 for right/upper.
float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// Both fractions rely on the enum running row by row, three to a row: MiddleRight is 5, so 5 % 3 =
// 2 gives 1 across and 5 / 3 = 1 gives 0.5 up.
float VerticalFraction(TextAnchor a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }
}  // namespace

const TextLines& Text::LayOut(TextMeasure& measure) const {
  float pixelsPerUnit = PixelsPerUnit().y;
  UiRect area = Rect().rect();
  TextLayout::Options options{.size = fontSize_ * pixelsPerUnit,
                              .box = area.size * pixelsPerUnit,
                              .wrap = wrap_,
                              .bestFit = bestFit_,
                              .minSize = minSize_ * pixelsPerUnit};
  const TextLayout::Options& c = cachedOptions_;
  bool same = cachedMeasure_ == &measure && cachedText_ == text_ && c.size == options.size && c.box == options.box &&
              c.wrap == options.wrap && c.bestFit == options.bestFit && c.minSize == options.minSize;
  if (!same) {
    cachedLines_ = TextLayout::Build(text_, options, measure);
    cachedText_ = text_;
    cachedOptions_ = options;
    cachedMeasure_ = &measure;
  }
  return cachedLines_;
}

void Text::Paint(UiPainter& painter) const {
  Color color = DrawColor();
  if (text_.empty() || color.a <= 0) return;
  float pixelsPerUnit = PixelsPerUnit().y;
  // Guards the division below.
  if (pixelsPerUnit <= 0) return;
  const TextLines& lines = LayOut(painter);
  UiRect area = Rect().rect();
  Affine2 toScreen = Rect().LocalToScreen();
  float unitsPerPixel = 1.0f / pixelsPerUnit;
  float lineHeight = lines.lineHeight * unitsPerPixel;
  // In a rect 100 high from y = 0, a block 40 high has its top at 100, 70 or 40 for upper, middle
  // and lower.
  float fx = HorizontalFraction(alignment_), fy = VerticalFraction(alignment_);
  // The block of lines sits at the top, middle or bottom of the rect (it may overflow it).
  float top = area.min.y + fy * area.size.y + (1 - fy) * lines.Height() * unitsPerPixel;
  for (size_t i = 0; i < lines.lines.size(); ++i) {
    // A blank line still takes up its height, because yTop is counted from the index.
    if (lines.lines[i].empty()) continue;
    float width = lines.widths[i] * unitsPerPixel;
    float left = area.min.x + (area.size.x - width) * fx;
    float yTop = top - lineHeight * static_cast<float>(i);
    UiTextLine line{.text = lines.lines[i],
                    .corners = {toScreen.Apply({left, yTop - lineHeight}), toScreen.Apply({left, yTop}),
                                toScreen.Apply({left + width, yTop}), toScreen.Apply({left + width, yTop - lineHeight})},
                    .pixelSize = lines.size,
                    .color = color,
                    .outlinePixels = outlineWidth_ * pixelsPerUnit,
                    .outlineColor = outlineColor_.WithAlpha(outlineColor_.a * color.a),
                    .measuredWidth = lines.widths[i]};
    painter.DrawTextLine(line);
  }
}

}  // namespace engine
