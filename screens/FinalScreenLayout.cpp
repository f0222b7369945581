#include "screens/FinalScreenLayout.h"

#include "art/BirdRig.h"
#include "art/finalscreen/FinalScreenRigs.h"
#include "engine/ui/Text.h"
#include "screens/FinalScreen.h"
#include "play/ui/UiKit.h"

namespace grainfall {

using engine::Node;
using engine::Vec2;

namespace {

constexpr float kBirdScale = 150;  // canvas units per bird rig unit: the bird stands ~450 tall
constexpr Vec2 kStarPositions[3] = {{-270, 420}, {0, 480}, {270, 420}};
constexpr float kStarScales[3] = {0.9f, 1.15f, 0.9f};

/// A button that runs a FinalScreen handler while the screen lives.
template <void (FinalScreen::*Handler)()>
void Bind(Node& node, const char* look, const char* name, Node& screen) {
  engine::Ref<Node> owner(&screen);
  UiKit::Button(node, look, std::string("FinalScreen.") + name, [owner] {
    if (Node* n = owner.Get())
      if (FinalScreen* s = n->GetComponent<FinalScreen>()) (s->*Handler)();
  });
}

Node* Title(const char* name, Node* parent, const char* banner, const Phrase& text) {
  Node* node = UiKit::Centred(name, parent, {0, 690}, {900, 240});
  UiKit::Backing(*node, banner);
  Node* caption = UiKit::Centred("caption", node, {0, 12}, {700, 150});
  UiKit::Title(*caption, text, 92);
  return node;
}

Node* LevelLine(const char* name, Node* parent) {
  Node* node = UiKit::Centred(name, parent, {0, 860}, {700, 110});
  UiKit::Title(*node, "", 76);
  return node;
}

}  // namespace

FinalScreen* FinalScreenLayout::Build(Node& screen) {
  UiKit::RegisterLooks();
  UiKit::ScreenRoot(screen);
  FinalScreen::Parts p;
  Node* root = &screen;
  p.backWinner = UiKit::Stretch("backWinner", root);
  UiKit::Backing(*p.backWinner, "final/back_win");
  p.backLoser = UiKit::Stretch("backLoser", root);
  UiKit::Backing(*p.backLoser, "final/back_fail");

  p.completed = Title("completed", root, "hud/banner_win", Phrase::Of("final.completed"));
  p.failed = Title("failed", root, "hud/banner_fail", Phrase::Of("final.failed"));
  p.levelCompleted = LevelLine("levelCompleted", root);
  p.levelFailed = LevelLine("levelFailed", root);

  for (size_t i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    p.glowSkeletons[i] = UiKit::Rig("glow" + n, root, kStarPositions[i], art::FinalScreenRigs::Glow(), kStarScales[i]);
    p.starSkeletons[i] = UiKit::Rig("star" + n, root, kStarPositions[i], art::FinalScreenRigs::Star(), kStarScales[i]);
  }
  p.bird = UiKit::Rig("bird", root, {0, -190}, art::BirdRig(), kBirdScale);

  // Under the bird: level select, the way on (next level or replay) and the skip; the band below
  // is left to the native ad; the skins and share controls sit at the bottom corners.
  Node* mainMenu = UiKit::Centred("mainMenuButton", root, {-310, -380}, {170, 180});
  Bind<&FinalScreen::MainMenu>(*mainMenu, "ui/button_levels", "MainMenu", screen);
  p.continueButton = UiKit::Centred("continueButton", root, {0, -380}, {230, 243});
  Bind<&FinalScreen::Continue>(*p.continueButton, "ui/button_next", "Continue", screen);
  p.restartButtonWin = UiKit::Centred("restartButtonWin", root, {310, -380}, {170, 180});
  Bind<&FinalScreen::Restart>(*p.restartButtonWin, "ui/button_restart", "Restart", screen);
  p.restartButtonFail = UiKit::Centred("restartButtonFail", root, {0, -380}, {230, 243});
  Bind<&FinalScreen::Restart>(*p.restartButtonFail, "ui/button_restart", "Restart", screen);

  Node* skins = UiKit::Centred("skinsButton", root, {-330, -865}, {200, 210});
  Bind<&FinalScreen::Skins>(*skins, "", "Skins", screen);
  p.birdButton = UiKit::Rig("birdButton", skins, {0, 0}, art::FinalScreenRigs::SkinsButton(), 0.88f);

  p.skipButton = UiKit::Centred("skipButton", root, {300, -380}, {300, 190});
  Bind<&FinalScreen::SkipTapped>(*p.skipButton, "final/skip_face", "SkipTapped", screen);
  Node* skipCaption = UiKit::Centred("caption", p.skipButton, {0, -120}, {300, 70});
  UiKit::Title(*skipCaption, Phrase::Of("final.skip"), 54);

  // The share control lives on the win layout; the separate share object stays hidden.
  Node* share = UiKit::Centred("shareControl", p.backWinner, {320, -865}, {240, 190});
  Bind<&FinalScreen::ShareTapped>(*share, "", "ShareTapped", screen);
  p.shareAnimation = UiKit::Rig("shareAnimation", share, {0, 0}, art::FinalScreenRigs::Share(), 0.88f);
  p.shareButton = UiKit::Centred("shareButton", root, {320, -865}, {10, 10});

  FinalScreen* finalScreen = screen.AddComponent<FinalScreen>(p);
  return finalScreen;
}

}  // namespace grainfall
