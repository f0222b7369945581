#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class TextMeasure;

/// Lines of a text fitted into a box, in the units of the measure (the UI lays out in pixels).
struct TextLines {
  float size = 0;        ///< the font size used (smaller than asked when best fit shrank it)
  float lineHeight = 0;  ///< baseline to baseline
  std::vector<std::string> lines;
  std::vector<float> widths;
  float Height() const { return lineHeight * static_cast<float>(lines.size()); }
};

/// Breaks UTF-8 text into lines: at '\n', and when wrapping, before a word (or a CJK character)
/// that would pass the box width. A word wider than the box stays whole on its own line.
class TextLayout {
 public:
  struct Options {
    float size = 32;
    Vec2 box{};
    bool wrap = true;
    bool bestFit = false;
    float minSize = 10;  ///< best fit never goes below this
  };
  static TextLines Build(std::string_view text, const Options& options, TextMeasure& measure);

 private:
  static TextLines Lay(std::string_view text, float size, const Options& options, TextMeasure& measure);
  static bool Fits(const TextLines& lines, const Options& options);
};

}  // namespace engine
