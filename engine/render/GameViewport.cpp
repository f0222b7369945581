#include "engine/render/GameViewport.h"

#include <algorithm>

namespace engine {

ViewportRect GameViewport::Fit(int windowWidth, int windowHeight) {
  const int w = std::max(1, windowWidth), h = std::max(1, windowHeight);
  // Wider than 9:16 when w / h > 9 / 16; in integers to keep exactly 9:16 windows whole.
  if (static_cast<long long>(w) * kAspectHeight <= static_cast<long long>(h) * kAspectWidth) return {0, 0, w, h};
  const int column = std::max(1, static_cast<int>(static_cast<long long>(h) * kAspectWidth / kAspectHeight));
  return {(w - column) / 2, 0, column, h};
}

}  // namespace engine
