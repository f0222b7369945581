#include "modes/FinalScreenInfiniteLayout.h"

#include <string>

#include "art/BirdRig.h"
#include "art/finalscreen/FinalScreenRigs.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "modes/FinalScreenInfinite.h"
#include "play/ui/UiKit.h"

namespace grainfall {

using engine::Node;
using engine::Vec2;

namespace {

constexpr float kBirdScale = 62;     // canvas units per rig unit: a chick of the flock stands ~190 tall
constexpr float kBirdSpacing = 165;

// From the top of the interface frame down: the ribbon with the best score, the score under it.
constexpr float kBannerCentre = UiKit::kTopBand + 130, kScoreCentre = kBannerCentre + 300;
// From the bottom of the frame up: one row of buttons clear of the native ad's slot (200 to 460
// above the screen's bottom, under the frame's bottom edge plus 290 at every shape), the flock
// standing on it.
constexpr float kRowCentre = 455, kFlockFeet = kRowCentre + 160;

/// A button that runs a FinalScreenInfinite handler while the screen lives.
template <void (FinalScreenInfinite::*Handler)()>
void Bind(Node& node, const char* look, const char* name, Node& screen) {
  engine::Ref<Node> owner(&screen);
  UiKit::Button(node, look, std::string("FinalScreenInfinite.") + name, [owner] {
    if (Node* n = owner.Get())
      if (FinalScreenInfinite* s = n->GetComponent<FinalScreenInfinite>()) (s->*Handler)();
  });
}

std::vector<Node*> BuildFlocks(Node& root) {
  std::vector<Node*> holders;
  for (int count = 1; count <= FinalScreenInfiniteLayout::kMaxFlock; ++count) {
    Node* holder = UiKit::Anchored("birds" + std::to_string(count), &root, {0.5f, 0}, {0, kFlockFeet}, {1000, 300});
    for (int i = 0; i < count; ++i) {
      const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kBirdSpacing;
      UiKit::Rig("bird" + std::to_string(i), holder, {x, 0}, art::BirdRig(), kBirdScale);
    }
    holder->SetActive(false);
    holders.push_back(holder);
  }
  return holders;
}

}  // namespace

FinalScreenInfinite* FinalScreenInfiniteLayout::Build(Node& screen) {
  UiKit::RegisterLooks();
  UiKit::ScreenRoot(screen);
  FinalScreenInfinite::Parts p;
  Node* root = &screen;
  p.backWinner = UiKit::Stretch("backWinner", root);
  UiKit::Backing(*p.backWinner, "final/back_win");
  p.backLoser = UiKit::Stretch("backLoser", root);
  UiKit::Backing(*p.backLoser, "final/back_fail");

  // Each layout brings its own ribbon (in a frame of its own, hidden with it): green for a
  // record, red for the best so far.
  for (Node* back : {p.backWinner, p.backLoser})
    UiKit::Backing(*UiKit::Anchored("banner", UiKit::Frame(*back), {0.5f, 1}, {0, -kBannerCentre}, {900, 240}),
                   back == p.backWinner ? "hud/banner_win" : "hud/banner_fail");
  root = UiKit::Frame(screen);
  // The ribbon's flat middle: its folded ends take a sixth of the width on each side.
  p.header = UiKit::Anchored("header", root, {0.5f, 1}, {0, -kBannerCentre + 12}, {580, 130});
  UiKit::Title(*p.header, "", 88);
  p.shine = UiKit::Rig("shine", UiKit::Anchored("shineHolder", root, {0.5f, 1}, {0, -kScoreCentre}, {10, 10}), {0, 0},
                       art::FinalScreenRigs::Glow(), 1.5f);
  p.scoreText = UiKit::Anchored("scoreText", root, {0.5f, 1}, {0, -kScoreCentre}, {800, 300});
  // A thinner outline than the house label's: the figure is white on a record, black otherwise.
  UiKit::Title(*p.scoreText, "0", 240)->SetOutline(engine::Color::Hex(0x2a1b2e), 9);
  p.birdHolders = BuildFlocks(*root);

  // The row: the skins at the left end, home, the replay and the share.
  auto rowPiece = [root](const char* name, float x, Vec2 size) {
    return UiKit::Anchored(name, root, {0.5f, 0}, {x, kRowCentre}, size);
  };
  Node* skins = rowPiece("skinsButton", -420, {190, 200});
  Bind<&FinalScreenInfinite::Skins>(*skins, "", "Skins", screen);
  p.birdButton = UiKit::Rig("birdButton", skins, {0, 0}, art::FinalScreenRigs::SkinsButton(), 0.84f);
  Node* home = rowPiece("homeButton", -225, {170, 180});
  Bind<&FinalScreenInfinite::Home>(*home, "ui/button_home", "Home", screen);
  p.restartLoser = rowPiece("restartLoser", 0, {230, 243});
  Bind<&FinalScreenInfinite::Restart>(*p.restartLoser, "ui/button_restart", "Restart", screen);
  p.restartWinner = rowPiece("restartWinner", 0, {260, 275});
  Bind<&FinalScreenInfinite::Restart>(*p.restartWinner, "ui/button_play", "Restart", screen);
  Node* share = rowPiece("shareButton", 335, {220, 175});
  Bind<&FinalScreenInfinite::SharePhoto>(*share, "final/share_face", "SharePhoto", screen);

  return screen.AddComponent<FinalScreenInfinite>(p);
}

}  // namespace grainfall
