#include "screens/FinalScreenLayout.h"

#include "art/BirdRig.h"
#include "art/finalscreen/FinalScreenRigs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/FinalScreen.h"
#include "screens/FinalScreenKit.h"
#include "play/ui/UiKit.h"

namespace grainfall {

using engine::Node;
using engine::Vec2;

namespace {

constexpr float kBirdScale = 140;   // canvas units per bird rig unit
constexpr float kBirdHeight = 470;  // the dancing bird's reach from its feet to its crest

// From the top of the interface frame down: the level line beside the coin bar, the banner, the
// stars (the middle one higher and larger).
constexpr Vec2 kStarPositions[3] = {{-270, -575}, {0, -515}, {270, -575}};
constexpr float kStarScales[3] = {0.9f, 1.15f, 0.9f};
constexpr float kStarsBottom = 670;  // the side stars reach 660 down, their glows a little more

// The row's lowest piece (the skip button's caption) still clears the native ad's slot.
constexpr float kRowTop = FinalScreenKit::kRowCentre + 130;

Node* Title(const char* name, Node* frame, const char* banner, const Phrase& text) {
  Node* node = FinalScreenKit::Banner(name, frame, banner);
  Node* caption = UiKit::Centred("caption", node, FinalScreenKit::kBannerCaptionOffset, FinalScreenKit::kBannerCaptionSize);
  UiKit::Title(*caption, text, 92);
  return node;
}

/// The level line, centred at the top in the room the coin bar leaves (it shrinks to fit).
Node* LevelLine(const char* name, Node* frame) {
  constexpr float kCanvasWidth = 1080, kGap = 20;
  constexpr float coinLeft = kCanvasWidth + UiKit::kCoinBarOffset.x - UiKit::kCoinBarSize.x / 2;
  Node* node = UiKit::Anchored(name, frame, {0.5f, 1}, {0, UiKit::kCoinBarOffset.y},
                               {2 * (coinLeft - kCanvasWidth / 2 - kGap), 100});
  UiKit::Title(*node, "", 76);
  return node;
}

}  // namespace

FinalScreen* FinalScreenLayout::Build(Node& screen) {
  UiKit::RegisterLooks();
  UiKit::ScreenRoot(screen);
  FinalScreen::Parts p;
  const FinalScreenKit::Backgrounds backs = FinalScreenKit::Backs(screen);
  p.backWinner = backs.winner;
  p.backLoser = backs.loser;
  Node* root = UiKit::Frame(screen);

  p.completed = Title("completed", root, "hud/banner_win", Phrase::Of("final.completed"));
  p.failed = Title("failed", root, "hud/banner_fail", Phrase::Of("final.failed"));
  p.levelCompleted = LevelLine("levelCompleted", root);
  p.levelFailed = LevelLine("levelFailed", root);

  Node* stars = UiKit::Anchored("stars", root, {0.5f, 1}, {0, 0}, {10, 10});
  for (size_t i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    p.glowSkeletons[i] = UiKit::Rig("glow" + n, stars, kStarPositions[i], art::FinalScreenRigs::Glow(), kStarScales[i]);
    p.starSkeletons[i] = UiKit::Rig("star" + n, stars, kStarPositions[i], art::FinalScreenRigs::Star(), kStarScales[i]);
  }
  // The bird stands in the middle of the room between the stars and the buttons (its feet are
  // the rig's origin), so a taller screen leaves sky above and below it alike.
  Node* stage = UiKit::Stretch("stage", root);
  UiKit::RectOf(*stage).SetOffsetMin({0, kRowTop});
  UiKit::RectOf(*stage).SetOffsetMax({0, -kStarsBottom});
  p.bird = UiKit::Rig("bird", stage, {0, -kBirdHeight / 2}, art::BirdRig(), kBirdScale);

  // The row: the skins at the left end, level select, the way on (next level or replay), the
  // replay or the skip, and the share control at the right end.
  using Kit = FinalScreenKit;
  p.birdButton = Kit::SkinsButton(root, -410, "FinalScreen.Skins", Kit::Handler(screen, &FinalScreen::Skins));
  Node* mainMenu = Kit::RowPiece("mainMenuButton", root, -205, {170, 180});
  Kit::Bind(*mainMenu, "ui/button_levels", "FinalScreen.MainMenu", screen, &FinalScreen::MainMenu);
  p.continueButton = Kit::RowPiece("continueButton", root, 0, {230, 243});
  Kit::Bind(*p.continueButton, "ui/button_next", "FinalScreen.Continue", screen, &FinalScreen::Continue);
  p.restartButtonWin = Kit::RowPiece("restartButtonWin", root, 205, {170, 180});
  Kit::Bind(*p.restartButtonWin, "ui/button_restart", "FinalScreen.Restart", screen, &FinalScreen::Restart);
  p.restartButtonFail = Kit::RowPiece("restartButtonFail", root, 0, {230, 243});
  Kit::Bind(*p.restartButtonFail, "ui/button_restart", "FinalScreen.Restart", screen, &FinalScreen::Restart);

  p.skipButton = Kit::RowPiece("skipButton", root, 300, {280, 177});
  Kit::Bind(*p.skipButton, "final/skip_face", "FinalScreen.SkipTapped", screen, &FinalScreen::SkipTapped);
  Node* skipCaption = UiKit::Centred("caption", p.skipButton, {0, -112}, {280, 66});
  UiKit::Title(*skipCaption, Phrase::Of("final.skip"), 54);

  // The share control lives on the win layout (in a frame of its own, hidden with it); the
  // separate share object stays hidden.
  Node* winFrame = UiKit::Frame(*p.backWinner);
  Node* share = Kit::RowPiece("shareControl", winFrame, 395, {200, 170});
  Kit::Bind(*share, "", "FinalScreen.ShareTapped", screen, &FinalScreen::ShareTapped);
  p.shareAnimation = UiKit::Rig("shareAnimation", share, {0, 0}, art::FinalScreenRigs::Share(), 0.74f);
  p.shareButton = Kit::RowPiece("shareButton", root, 395, {10, 10});

  FinalScreen* finalScreen = screen.AddComponent<FinalScreen>(p);
  return finalScreen;
}

}  // namespace grainfall
