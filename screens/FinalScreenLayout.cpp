#include "screens/FinalScreenLayout.h"

#include "art/BirdRig.h"
#include "art/finalscreen/FinalScreenRigs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/FinalScreen.h"
#include "play/ui/UiKit.h"

namespace grainfall {

using engine::Node;
using engine::Vec2;

namespace {

constexpr float kBirdScale = 140;   // canvas units per bird rig unit
constexpr float kBirdHeight = 470;  // the dancing bird's reach from its feet to its crest

// From the top of the interface frame down: the level line beside the coin bar, the banner, the
// stars (the middle one higher and larger).
constexpr float kTitleCentre = UiKit::kTopBand + 130, kTitleHeight = 240;
constexpr Vec2 kStarPositions[3] = {{-270, -575}, {0, -515}, {270, -575}};
constexpr float kStarScales[3] = {0.9f, 1.15f, 0.9f};
constexpr float kStarsBottom = 670;  // the side stars reach 660 down, their glows a little more

// From the bottom of the frame up: one row of buttons, its lowest piece (the skip button's
// caption) clear of the native ad's slot, which lies 200 to 460 above the screen's bottom, under
// the frame's bottom edge plus 290 at every shape.
constexpr float kRowCentre = 455, kRowTop = kRowCentre + 130;

/// A button that runs a FinalScreen handler while the screen lives.
template <void (FinalScreen::*Handler)()>
void Bind(Node& node, const char* look, const char* name, Node& screen) {
  engine::Ref<Node> owner(&screen);
  UiKit::Button(node, look, std::string("FinalScreen.") + name, [owner] {
    if (Node* n = owner.Get())
      if (FinalScreen* s = n->GetComponent<FinalScreen>()) (s->*Handler)();
  });
}

Node* Title(const char* name, Node* frame, const char* banner, const Phrase& text) {
  Node* node = UiKit::Anchored(name, frame, {0.5f, 1}, {0, -kTitleCentre}, {900, kTitleHeight});
  UiKit::Backing(*node, banner);
  // The ribbon's flat middle: its folded ends take a sixth of the width on each side.
  Node* caption = UiKit::Centred("caption", node, {0, 12}, {580, 130});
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

/// A button of the row at `x` from the centre.
Node* RowPiece(const char* name, Node* frame, float x, Vec2 size) {
  return UiKit::Anchored(name, frame, {0.5f, 0}, {x, kRowCentre}, size);
}

}  // namespace

FinalScreen* FinalScreenLayout::Build(Node& screen) {
  UiKit::RegisterLooks();
  UiKit::ScreenRoot(screen);
  FinalScreen::Parts p;
  p.backWinner = UiKit::Stretch("backWinner", &screen);
  UiKit::Backing(*p.backWinner, "final/back_win");
  p.backLoser = UiKit::Stretch("backLoser", &screen);
  UiKit::Backing(*p.backLoser, "final/back_fail");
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
  Node* skins = RowPiece("skinsButton", root, -410, {190, 200});
  Bind<&FinalScreen::Skins>(*skins, "", "Skins", screen);
  p.birdButton = UiKit::Rig("birdButton", skins, {0, 0}, art::FinalScreenRigs::SkinsButton(), 0.84f);
  Node* mainMenu = RowPiece("mainMenuButton", root, -205, {170, 180});
  Bind<&FinalScreen::MainMenu>(*mainMenu, "ui/button_levels", "MainMenu", screen);
  p.continueButton = RowPiece("continueButton", root, 0, {230, 243});
  Bind<&FinalScreen::Continue>(*p.continueButton, "ui/button_next", "Continue", screen);
  p.restartButtonWin = RowPiece("restartButtonWin", root, 205, {170, 180});
  Bind<&FinalScreen::Restart>(*p.restartButtonWin, "ui/button_restart", "Restart", screen);
  p.restartButtonFail = RowPiece("restartButtonFail", root, 0, {230, 243});
  Bind<&FinalScreen::Restart>(*p.restartButtonFail, "ui/button_restart", "Restart", screen);

  p.skipButton = RowPiece("skipButton", root, 300, {280, 177});
  Bind<&FinalScreen::SkipTapped>(*p.skipButton, "final/skip_face", "SkipTapped", screen);
  Node* skipCaption = UiKit::Centred("caption", p.skipButton, {0, -112}, {280, 66});
  UiKit::Title(*skipCaption, Phrase::Of("final.skip"), 54);

  // The share control lives on the win layout (in a frame of its own, hidden with it); the
  // separate share object stays hidden.
  Node* winFrame = UiKit::Frame(*p.backWinner);
  Node* share = UiKit::Anchored("shareControl", winFrame, {0.5f, 0}, {395, kRowCentre}, {200, 170});
  Bind<&FinalScreen::ShareTapped>(*share, "", "ShareTapped", screen);
  p.shareAnimation = UiKit::Rig("shareAnimation", share, {0, 0}, art::FinalScreenRigs::Share(), 0.74f);
  p.shareButton = RowPiece("shareButton", root, 395, {10, 10});

  FinalScreen* finalScreen = screen.AddComponent<FinalScreen>(p);
  return finalScreen;
}

}  // namespace grainfall
