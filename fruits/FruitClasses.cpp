#include "fruits/Corn.h"
#include "fruits/Pistachio.h"
#include "fruits/MovingCorn.h"
#include "fruits/Watermelon.h"
#include "fruits/Garnet.h"
#include "fruits/Hazelnut.h"
#include "play/level/LevelClasses.h"

namespace grainfall {

// The fruits register themselves with the level data here, so that play/ names no fruit.
void RegisterFruitClasses() {
  Corn::RegisterClass();
  Pistachio::RegisterClass();
  MovingCorn::RegisterClass();
  Watermelon::RegisterClass();
  Garnet::RegisterClass();
  Hazelnut::RegisterClass();
}

}  // namespace grainfall
