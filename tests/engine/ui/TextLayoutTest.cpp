/*
 * Checks the line breaks, widths and best-fit size from TextLayout::Build against a measure with
 * fixed glyph widths, so no font is needed and the expected numbers can be counted from the
 * characters.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextLayout.h"
#include "engine/ui/UiPainter.h"

namespace engine::test {
namespace {

/// Every glyph (a UTF-8 sequence) is `size` / 2 wide; CJK glyphs are `size` wide.
class FixedMeasure : public TextMeasure {
 public:
  float LineWidth(std::string_view text, float size) override {
    float width = 0;
    for (size_t i = 0; i < text.size();) {
      auto lead = static_cast<unsigned char>(text[i]);
      // Only the lead byte is looked at: 0xE0 and up counts as a three-byte, full-width glyph, so
      // test texts must hold no longer sequences.
      size_t len = lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      width += len == 3 ? size : size / 2;
      i += len;
    }
    return width;
  }
  float LineHeight(float size) override { return size; }
};

using Lines = std::vector<std::string>;

TEST(TextLayout, WrapsAtWordsAndKeepsNewlines) {
  FixedMeasure measure;
  TextLines lines = TextLayout::Build("Quit the game now?\nYES", {.size = 20, .box = {100, 500}}, measure);
  // Glyphs are 10 wide here: "Quit the game" would need 130 of the 100 allowed. The space at the
  // break counts in neither line.
  EXPECT_EQ(lines.lines, (Lines{"Quit the", "game now?", "YES"}));
  EXPECT_EQ(lines.widths, (std::vector<float>{80, 90, 30}));
  EXPECT_EQ(lines.Height(), 60);

  TextLines unwrapped = TextLayout::Build("Quit the game now?", {.size = 20, .box = {100, 500}, .wrap = false}, measure);
  EXPECT_EQ(unwrapped.lines, Lines{"Quit the game now?"});
}

TEST(TextLayout, CjkBreaksBetweenCharactersButNotBeforePunctuation) {
  FixedMeasure measure;
  TextLines lines = TextLayout::Build("暂无视频广告", {.size = 20, .box = {70, 500}}, measure);
  // Three characters take 60 of the 70; a fourth would need 80.
  EXPECT_EQ(lines.lines, (Lines{"暂无视", "频广告"}));
  TextLines caption = TextLayout::Build("等级: 12", {.size = 20, .box = {55, 500}}, measure);
  EXPECT_EQ(caption.lines, (Lines{"等级:", "12"}));
}

TEST(TextLayout, BestFitShrinksToTheLargestSizeThatFits) {
  FixedMeasure measure;
  TextLayout::Options options{.size = 40, .box = {200, 50}, .wrap = true, .bestFit = true, .minSize = 8};
  TextLines lines = TextLayout::Build("Enjoying our game?", options, measure);
  EXPECT_LE(lines.Height(), 50);
  for (float w : lines.widths) EXPECT_LE(w, 200);
  TextLines bigger = TextLayout::Build("Enjoying our game?", {.size = lines.size + 1, .box = {200, 50}}, measure);
  // At size 25 the text makes two lines, exactly 50 high; at 26 they need 52.
  EXPECT_TRUE(bigger.Height() > 50 || bigger.widths[0] > 200) << "size " << lines.size << " was not the largest";
  EXPECT_LT(lines.size, 40);

  TextLines floor = TextLayout::Build("Enjoying our game?", {.size = 40, .box = {10, 5}, .bestFit = true, .minSize = 12}, measure);
  // Even 12 overflows this box, but the size stops at minSize.
  EXPECT_EQ(floor.size, 12);
}

}  // namespace
}  // namespace engine::test
