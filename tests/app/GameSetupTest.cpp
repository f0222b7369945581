/*
 * Pins down the order in which a start scene is chosen: the name asked for if it is registered,
 * then Scene1, then the first registered name, and an empty name when nothing is registered.
 */
#include <gtest/gtest.h>

#include "app/GameSetup.h"

namespace {

TEST(GameSetup, StartsInScene1WhenTheGameHasItElseTheFirstRegistered) {
  using app::GameSetup;
  EXPECT_EQ(GameSetup::StartScene({"Boot", "Menu", "Scene1"}), "Scene1");
  EXPECT_EQ(GameSetup::StartScene({"Menu", "Boot"}), "Menu");
  EXPECT_EQ(GameSetup::StartScene({}), "");
}

}  // namespace

namespace {

TEST(GameSetup, StartsInTheSceneAskedForWhenItIsRegisteredElseAsUsual) {
  using app::GameSetup;
  EXPECT_EQ(GameSetup::StartScene({"Feeding", "Scene1"}, "Feeding"), "Feeding");
  EXPECT_EQ(GameSetup::StartScene({"Feeding", "Scene1"}, "Scene1"), "Scene1");
  EXPECT_EQ(GameSetup::StartScene({"Feeding", "Scene1"}, "feeding"), "Scene1");  // names are exact
  EXPECT_EQ(GameSetup::StartScene({"Menu"}, "Nowhere"), "Menu");
}

}  // namespace
