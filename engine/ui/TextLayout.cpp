#include "engine/ui/TextLayout.h"

#include <cctype>
#include <cmath>

#include "engine/ui/UiPainter.h"

namespace engine {

namespace {

/// Length in bytes of the UTF-8 sequence starting with this byte (1 for stray bytes).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

/// CJK ideographs, kana, full-width forms and CJK punctuation may break anywhere.
bool BreaksAnywhere(std::string_view glyph) {
  if (glyph.size() < 3) return false;
  auto b0 = static_cast<unsigned char>(glyph[0]);
  auto b1 = static_cast<unsigned char>(glyph[1]);
  unsigned cp = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (static_cast<unsigned char>(glyph[2]) & 0x3Fu);
  if (glyph.size() == 4) return true;  // supplementary ideographs
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF);
}

/// Pieces of a paragraph that stay together on a line: a word with its trailing spaces, or one
/// CJK character. A line may break before a piece.
std::vector<std::string_view> Pieces(std::string_view paragraph) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  bool previousSpace = false, previousCjk = false;
  for (size_t i = 0; i < paragraph.size();) {
    size_t len = std::min(SequenceLength(static_cast<unsigned char>(paragraph[i])), paragraph.size() - i);
    std::string_view glyph = paragraph.substr(i, len);
    bool space = glyph == " ", cjk = BreaksAnywhere(glyph);
    bool punctuation = len == 1 && std::ispunct(static_cast<unsigned char>(glyph[0])) != 0;
    // Never start a line with a space or with ASCII punctuation such as the colon of "等级: ".
    bool breakBefore = i > start && ((previousSpace && !space) || cjk || (previousCjk && !space && !punctuation));
    if (breakBefore) {
      pieces.push_back(paragraph.substr(start, i - start));
      start = i;
    }
    previousSpace = space;
    previousCjk = cjk;
    i += len;
  }
  if (start < paragraph.size()) pieces.push_back(paragraph.substr(start));
  return pieces;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

TextLines TextLayout::Lay(std::string_view text, float size, const Options& options, TextMeasure& measure) {
  TextLines out;
  out.size = size;
  out.lineHeight = measure.LineHeight(size);
  auto push = [&](std::string line) {
    line = TrimRight(std::move(line));
    out.widths.push_back(measure.LineWidth(line, size));
    out.lines.push_back(std::move(line));
  };
  size_t from = 0;
  while (from <= text.size()) {
    size_t end = text.find('\n', from);
    std::string_view paragraph = text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
    if (!options.wrap) {
      push(std::string(paragraph));
    } else {
      std::string line;
      for (std::string_view piece : Pieces(paragraph)) {
        std::string candidate = line + std::string(piece);
        if (!line.empty() && measure.LineWidth(TrimRight(candidate), size) > options.box.x) {
          push(std::move(line));
          line = std::string(piece);
        } else {
          line = std::move(candidate);
        }
      }
      push(std::move(line));
    }
    if (end == std::string_view::npos) break;
    from = end + 1;
  }
  return out;
}

bool TextLayout::Fits(const TextLines& lines, const Options& options) {
  if (lines.Height() > options.box.y) return false;
  for (float w : lines.widths)
    if (w > options.box.x) return false;
  return true;
}

TextLines TextLayout::Build(std::string_view text, const Options& options, TextMeasure& measure) {
  TextLines best = Lay(text, options.size, options, measure);
  if (!options.bestFit || Fits(best, options) || options.size <= options.minSize) return best;
  // The largest whole size that fits, by bisection between the minimum and the asked size.
  int lo = static_cast<int>(std::ceil(options.minSize)), hi = static_cast<int>(std::floor(options.size));
  best = Lay(text, static_cast<float>(lo), options, measure);
  while (lo < hi) {
    int mid = (lo + hi + 1) / 2;
    TextLines attempt = Lay(text, static_cast<float>(mid), options, measure);
    if (Fits(attempt, options)) {
      lo = mid;
      best = std::move(attempt);
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

}  // namespace engine
