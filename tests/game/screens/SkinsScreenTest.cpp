/*
 * Drives the skins screen by its buttons and checks what it shows against coins, ownership and
 * preferences. OpenSkins stores the coins, loads the scene straight into the screen and then swaps
 * in the scripted ads, whose answers a test gives by hand. Buying or winning a bird changes
 * ownership at once, while its picture, tag and pose follow only after the new-bird show, so the
 * tests look both right after a press and some seconds later.
 */
#include "screens/SkinManager.h"
#include "tests/game/screens/ScreensFixture.h"

namespace grainfall::test {
namespace {

using engine::Prefs;

class SkinsScreenTest : public ScreensFixture {
 protected:
  void OpenSkins(int coins = 0) {
    // Stored before the scene loads, so that the balance is read from it; 0 leaves the key absent,
    // as on a fresh install.
    if (coins > 0) Prefs::SetInt("coins", coins);
    Open(RT_Skins);
    ScriptAds();
  }
  // Takes a new snapshot at each call, so an earlier result does not follow later changes.
  nlohmann::json Skin(int i) const { return Section("skins")["skins"][i]; }
  static SkinManager& Manager() { return *SkinManager::GetInstance(); }
  static int Coins() { return MainManager::GetInstance()->GetCoins(); }
};

TEST_F(SkinsScreenTest, AFreshInstallShowsTwoBirdsAndPricesOrVideosOnTheRest) {
  OpenSkins();
  ASSERT_TRUE(Section("screens")["skins"].get<bool>());
  for (int i = 0; i < SkinManager::skinsCount; ++i) {
    const nlohmann::json skin = Skin(i);
    const bool owned = i == 0 || i == 18;
    EXPECT_EQ(skin["owned"].get<bool>(), owned) << i;
    EXPECT_EQ(skin["silhouette"].get<bool>(), !owned) << i;
    // An owned bird has an empty tag, a video bird shows the videos still to watch, and any other
    // bird shows its price.
    const std::string expectedTag = owned ? ""
                                    : SkinManager::IsVideoSkin(i) ? std::to_string(Manager().GetVideosLeftForVideoSkin(i))
                                                                  : std::to_string(Manager().GetSkinPrice(i));
    EXPECT_EQ(skin["tag"], expectedTag) << i;
  }
  // Fixed numbers for two video birds, because the loop above only compares the screen with the
  // manager's own figures.
  EXPECT_EQ(Skin(2)["tag"], "1");
  EXPECT_EQ(Skin(4)["tag"], "5");
  EXPECT_EQ(Skin(0)["pose"], "dance2") << "the worn bird dances";
  EXPECT_EQ(Skin(1)["pose"], "shop");
  EXPECT_EQ(Skin(18)["pose"], "idle_ak47") << "an armed bird holds its weapon";
}

TEST_F(SkinsScreenTest, BuyingSubtractsThePriceExactlyAndWearsTheBird) {
  OpenSkins(1000);
  // Read from the catalogue instead of written here, so the test holds for any price up to the
  // 1000 coins given.
  const int price = Manager().GetSkinPrice(7);
  Press("Skins.Skin7");
  EXPECT_EQ(Coins(), 1000 - price);
  EXPECT_EQ(Prefs::GetInt("coins"), 1000 - price);
  // Payment, ownership and the worn bird are settled one frame after the press, while the show is
  // still running.
  EXPECT_EQ(Section("skins")["currentSkin"], 7);
  EXPECT_TRUE(Skin(7)["owned"].get<bool>());
  EXPECT_TRUE(Section("skins")["newSkinShow"].get<bool>());
  // The show: the card flies in, waits three seconds and a lifted finger, then the page turns.
  Seconds(3.5);
  EXPECT_FALSE(Section("skins")["newSkinShow"].get<bool>());
  EXPECT_FALSE(Skin(7)["silhouette"].get<bool>());
  EXPECT_EQ(Skin(7)["tag"], "");
  EXPECT_EQ(Skin(7)["pose"], "dance2");
  Seconds(1);
  EXPECT_FALSE(Section("skins")["transition"].get<bool>());
}

TEST_F(SkinsScreenTest, TheBackKeyDuringTheNewBirdShowPutsTheCardAwayAndKeepsTheScreen) {
  OpenSkins(1000);
  Press("Skins.Skin7");
  Seconds(1);
  ASSERT_TRUE(Section("skins")["newSkinShow"].get<bool>());
  // One second in, the card is still in its three-second wait. The back key must end the show
  // without the page turn and must not reach the screen beneath.
  engine::Input::QueueKeyDown(engine::Key::Escape);
  engine::Input::QueueKeyUp(engine::Key::Escape);
  Seconds(1);
  EXPECT_FALSE(Section("skins")["newSkinShow"].get<bool>());
  EXPECT_FALSE(Section("skins")["transition"].get<bool>());
  EXPECT_TRUE(Section("screens")["skins"].get<bool>());
  EXPECT_FALSE(Skin(7)["silhouette"].get<bool>());
  EXPECT_EQ(Skin(7)["pose"], "dance2");
  // A second back key leaves the screen, with nothing left over it.
  engine::Input::QueueKeyDown(engine::Key::Escape);
  engine::Input::QueueKeyUp(engine::Key::Escape);
  Seconds(1);
  EXPECT_TRUE(Section("screens")["startScreen"].get<bool>());
  EXPECT_FALSE(Section("skins")["newSkinShow"].get<bool>());
}

TEST_F(SkinsScreenTest, AnUnaffordableBirdIsSilent) {
  // Too little for skin 21, so the press must change neither the coins, the ownership nor the worn
  // bird.
  OpenSkins(10);
  Press("Skins.Skin21");
  EXPECT_EQ(Coins(), 10);
  EXPECT_FALSE(Skin(21)["owned"].get<bool>());
  EXPECT_EQ(Section("skins")["currentSkin"], 0);
}

TEST_F(SkinsScreenTest, AnOwnedBirdIsWornAndTheScreenCloses) {
  OpenSkins();
  ASSERT_TRUE(Skin(0)["worn"].get<bool>());
  Press("Skins.Skin18");
  // Shown as the worn bird while the screen fades out, the old one back among the others.
  EXPECT_TRUE(Section("screens")["skins"].get<bool>());
  EXPECT_TRUE(Skin(18)["worn"].get<bool>());
  EXPECT_FALSE(Skin(0)["worn"].get<bool>());
  EXPECT_EQ(Skin(0)["pose"], "shop");
  Seconds(1);
  EXPECT_EQ(Prefs::GetInt("currentSkin"), 18);
  EXPECT_TRUE(Section("screens")["startScreen"].get<bool>());
}

TEST_F(SkinsScreenTest, TheFiveVideoBirdCountsDownAndIsWonOnTheFifthVideo) {
  OpenSkins();
  // Four successful videos bring the tag from 5 down to 4, 3, 2 and 1, and the bird stays locked
  // throughout.
  for (int left = 4; left >= 1; --left) {
    Press("Skins.Skin4");
    AnswerVideo(true);
    Frames(1);
    EXPECT_EQ(Skin(4)["tag"], std::to_string(left));
    EXPECT_FALSE(Skin(4)["owned"].get<bool>());
  }
  Press("Skins.Skin4");
  AnswerVideo(false);
  EXPECT_EQ(Skin(4)["tag"], "1") << "a refused video counts nothing";
  Press("Skins.Skin4");
  AnswerVideo(true);
  Frames(1);
  EXPECT_TRUE(Skin(4)["owned"].get<bool>());
  EXPECT_EQ(Section("skins")["currentSkin"], 4);
  EXPECT_TRUE(Section("skins")["newSkinShow"].get<bool>());
  // Four counted videos, one that failed and the winning one: the failed video was shown too, so
  // it is in this total.
  EXPECT_EQ(ads.videos, 6);
}

TEST_F(SkinsScreenTest, TheVideoGiftPaysTenCoins) {
  OpenSkins(5);
  Press("Skins.VideoTapped");
  // Asking for the video pays nothing yet; the coins come with the successful answer, 5 + 10 = 15.
  EXPECT_EQ(Coins(), 5);
  AnswerVideo(true);
  EXPECT_EQ(Coins(), 15);
  // A second success without a new press finds no gift waiting, so the balance stays at 15.
  AnswerVideo(true);
  EXPECT_EQ(Coins(), 15) << "one video pays once";
}

}  // namespace
}  // namespace grainfall::test
