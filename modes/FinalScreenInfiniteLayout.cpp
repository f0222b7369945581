#include "modes/FinalScreenInfiniteLayout.h"

#include <string>

#include "art/BirdRig.h"
#include "art/finalscreen/FinalScreenRigs.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "modes/FinalScreenInfinite.h"
#include "play/ui/UiKit.h"
#include "screens/FinalScreenKit.h"

namespace grainfall {

using engine::Node;
using engine::Vec2;

namespace {

constexpr float kBirdScale = 62;     // canvas units per rig unit: a chick of the flock stands ~190 tall
constexpr float kBirdSpacing = 165;

using Kit = FinalScreenKit;

// From the top of the interface frame down: the ribbon with the best score, the score under it.
constexpr float kScoreCentre = Kit::kBannerCentre + 300;
// The flock stands on the row of buttons.
constexpr float kFlockFeet = Kit::kRowCentre + 160;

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
  const Kit::Backgrounds backs = Kit::Backs(screen);
  p.backWinner = backs.winner;
  p.backLoser = backs.loser;

  // Each layout brings its own ribbon (in a frame of its own, hidden with it): green for a
  // record, red for the best so far.
  Kit::Banner("banner", UiKit::Frame(*backs.winner), "hud/banner_win");
  Kit::Banner("banner", UiKit::Frame(*backs.loser), "hud/banner_fail");
  Node* root = UiKit::Frame(screen);
  // On the ribbon's flat middle.
  p.header = UiKit::Anchored("header", root, {0.5f, 1}, {0, -Kit::kBannerCentre + Kit::kBannerCaptionOffset.y},
                             Kit::kBannerCaptionSize);
  UiKit::Title(*p.header, "", 88);
  p.shine = UiKit::Rig("shine", UiKit::Anchored("shineHolder", root, {0.5f, 1}, {0, -kScoreCentre}, {10, 10}), {0, 0},
                       art::FinalScreenRigs::Glow(), 1.5f);
  p.scoreText = UiKit::Anchored("scoreText", root, {0.5f, 1}, {0, -kScoreCentre}, {800, 300});
  // A thinner outline than the house label's: the figure is white on a record, black otherwise.
  UiKit::Title(*p.scoreText, "0", 240)->SetOutline(engine::Color::Hex(0x2a1b2e), 9);
  p.birdHolders = BuildFlocks(*root);

  // The row: the skins at the left end, home, the replay and the share.
  using Screen = FinalScreenInfinite;
  p.birdButton = Kit::SkinsButton(root, -420, "FinalScreenInfinite.Skins", Kit::Handler(screen, &Screen::Skins));
  Node* home = Kit::RowPiece("homeButton", root, -225, {170, 180});
  Kit::Bind(*home, "ui/button_home", "FinalScreenInfinite.Home", screen, &Screen::Home);
  p.restartLoser = Kit::RowPiece("restartLoser", root, 0, {230, 243});
  Kit::Bind(*p.restartLoser, "ui/button_restart", "FinalScreenInfinite.Restart", screen, &Screen::Restart);
  p.restartWinner = Kit::RowPiece("restartWinner", root, 0, {260, 275});
  Kit::Bind(*p.restartWinner, "ui/button_play", "FinalScreenInfinite.Restart", screen, &Screen::Restart);
  Node* share = Kit::RowPiece("shareButton", root, 335, {220, 175});
  Kit::Bind(*share, "final/share_face", "FinalScreenInfinite.SharePhoto", screen, &Screen::SharePhoto);

  return screen.AddComponent<FinalScreenInfinite>(p);
}

}  // namespace grainfall
