#pragma once
#include "engine/render/VectorArt.h"

namespace art {

/// One registered look: the drawing plus the size it is meant to be shown at. World looks are
/// sized in world units (a sprite of scale 1); interface looks in units of the 1080×1920 canvas.
struct Look {
  engine::VectorArt art;
  engine::Vec2 size{1, 1};
  bool ui = false;
};

}  // namespace art
