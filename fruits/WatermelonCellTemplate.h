#pragma once
#include "engine/core/Template.h"

namespace grainfall {

/// The cells take sorting orders from this one up, a band of kWatermelonRowOrders per row; the
/// looks on a cell (bomb, laser, worm) draw at kWatermelonCellLooksOrder, over every row.
constexpr int kWatermelonCellsOrder = -80;
constexpr int kWatermelonRowOrders = 8;
constexpr int kWatermelonCellLooksOrder = -10;

/// The template of one flesh cell of the watermelon ("WatermelonCell"): a mesh seed whose good,
/// bad, colour and eaten looks are quads that the slice shapes into trapezoids, with the shared
/// special looks (bomb, laser, freeze, fire, UFO), the worm and the tutorial arrow on its pivot.
engine::Template MakeWatermelonCellTemplate();

}  // namespace grainfall
