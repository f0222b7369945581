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
    Node* holder = UiKit::Centred("birds" + std::to_string(count), &root, {0, -120}, {1000, 300});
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

  // Each layout brings its own ribbon: green for a record, red for the best so far.
  UiKit::Backing(*UiKit::Centred("banner", p.backWinner, {0, 690}, {900, 240}), "hud/banner_win");
  UiKit::Backing(*UiKit::Centred("banner", p.backLoser, {0, 690}, {900, 240}), "hud/banner_fail");
  p.header = UiKit::Centred("header", root, {0, 702}, {720, 150});
  UiKit::Title(*p.header, "", 88);
  p.shine = UiKit::Rig("shine", root, {0, 330}, art::FinalScreenRigs::Glow(), 1.5f);
  p.scoreText = UiKit::Centred("scoreText", root, {0, 330}, {800, 300});
  // A thinner outline than the house label's: the figure is white on a record, black otherwise.
  UiKit::Title(*p.scoreText, "0", 240)->SetOutline(engine::Color::Hex(0x2a1b2e), 9);
  p.birdHolders = BuildFlocks(*root);

  // The ways on under the flock; the band below is left to the native ad, the skins button sits
  // in the bottom corner.
  Node* home = UiKit::Centred("homeButton", root, {-310, -330}, {170, 180});
  Bind<&FinalScreenInfinite::Home>(*home, "ui/button_home", "Home", screen);
  p.restartLoser = UiKit::Centred("restartLoser", root, {0, -330}, {230, 243});
  Bind<&FinalScreenInfinite::Restart>(*p.restartLoser, "ui/button_restart", "Restart", screen);
  p.restartWinner = UiKit::Centred("restartWinner", root, {0, -330}, {260, 275});
  Bind<&FinalScreenInfinite::Restart>(*p.restartWinner, "ui/button_play", "Restart", screen);
  Node* share = UiKit::Centred("shareButton", root, {320, -330}, {240, 190});
  Bind<&FinalScreenInfinite::SharePhoto>(*share, "final/share_face", "SharePhoto", screen);

  Node* skins = UiKit::Centred("skinsButton", root, {-330, -865}, {200, 210});
  Bind<&FinalScreenInfinite::Skins>(*skins, "", "Skins", screen);
  p.birdButton = UiKit::Rig("birdButton", skins, {0, 0}, art::FinalScreenRigs::SkinsButton(), 0.88f);

  return screen.AddComponent<FinalScreenInfinite>(p);
}

}  // namespace grainfall
