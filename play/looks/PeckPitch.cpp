#include "play/looks/PeckPitch.h"

#include <algorithm>

namespace grainfall {

float PeckPitch::Next(double now) {
  // A clock that went back belongs to another run (a reset engine): start afresh.
  const bool quick = lastTime >= 0 && now >= lastTime && now - lastTime <= kPause;
  if (!quick) {
    last = 1;
  } else if (now > lastTime) {
    last = std::min(kHighest, last + kStep);
  }
  lastTime = now;
  return last;
}

void PeckPitch::Reset() {
  lastTime = -1;
  last = 1;
}

}  // namespace grainfall
