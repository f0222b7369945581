#include <gtest/gtest.h>

#include "core/Strings.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The tests read the game's Chinese texts: the machine's locale must not change them.
  grainfall::Strings::Use(grainfall::Language::Chinese);
  return RUN_ALL_TESTS();
}
