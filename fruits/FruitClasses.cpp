#include "fruits/Apple.h"
#include "fruits/BlackBerry.h"
#include "fruits/Corn.h"
#include "fruits/Durian.h"
#include "fruits/Almond.h"
#include "fruits/Pistachio.h"
#include "fruits/Rotator.h"
#include "fruits/MovingCorn.h"
#include "fruits/Watermelon.h"
#include "fruits/Pea.h"
#include "fruits/Shrink.h"
#include "fruits/Garnet.h"
#include "fruits/Hazelnut.h"
#include "play/level/LevelClasses.h"

namespace grainfall {

// The fruits register themselves with the level data here, so that play/ names no fruit.
void RegisterFruitClasses() {
  Corn::RegisterClass();
  Pistachio::RegisterClass();
  Almond::RegisterClass();
  Rotator::RegisterClass();
  MovingCorn::RegisterClass();
  Durian::RegisterClass();
  Apple::RegisterClass();
  BlackBerry::RegisterClass();
  Watermelon::RegisterClass();
  Pea::RegisterClass();
  Shrink::RegisterClass();
  Garnet::RegisterClass();
  Hazelnut::RegisterClass();
}

}  // namespace grainfall
