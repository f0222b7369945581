#include "play/hud/HudBuilder.h"

#include <algorithm>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "play/looks/LookAnimators.h"
#include "play/looks/Looks.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "play/ui/UiKit.h"

namespace grainfall {

using engine::Color;
using engine::Node;
using engine::Vec2;
using Place = UiKit::Place;

namespace {

constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color kDim = Color::Hex(0x140f20, 0.6f);

/// Runs a HUD operation on the Hud of `hud` at click time.
std::function<void()> OnHud(Node* hud, void (Hud::*operation)()) {
  engine::Ref<Node> ref(hud);
  return [ref, operation] {
    if (Node* n = ref.Get())
      if (Hud* h = n->GetComponent<Hud>()) (h->*operation)();
  };
}

/// A caption of words (a phrase of the string tables) or of a number (plain text).
template <typename Text>
Node* Caption(const char* name, Node* parent, const Place& place, const Text& text, float size,
              Color color = Color::White(), float outline = 6) {
  Node* n = UiKit::Rect(name, parent, place);
  UiKit::LineLabel(*n, text, size, color, outline);
  return n;
}

/// One star of the meter: its empty socket and, over it, the gold star drawn by fill amount.
Node* Star(const char* name, Node* meter, float x) {
  Node* socket = UiKit::Rect(std::string(name) + "Socket", meter, {kCentre, {x, 4}, {120, 116}});
  UiKit::Image(*socket, "hud/star_empty");
  Node* star = UiKit::Stretch(name, socket);
  engine::UiImage* image = UiKit::Image(*star, "hud/star_full");
  image->SetFillMethod(engine::UiImage::FillMethod::Radial360);
  return star;
}

void BuildStarMeter(Node* hud, Hud::Parts& p) {
  Node* meter = UiKit::Rect("stars", hud, {kTop, {0, -270}, {560, 150}});
  UiKit::Image(*meter, "hud/star_meter");
  Looks::AttachAnimator(*meter, LookAnimators::StarMeter());
  Star("star1", meter, -170);
  p.star2 = Star("star2", meter, 0);
  p.star3 = Star("star3", meter, 170);
  p.starsAnimator = meter;
}

/// A power-up row: the seed's icon and its meter drawn by fill amount.
Node* PowerupRow(Node* bar, const char* name, const char* icon, const char* meterLook, float y) {
  Node* iconNode = UiKit::Rect(std::string(name) + "Icon", bar, {kCentre, {-170, y}, {40, 44}});
  UiKit::Image(*iconNode, icon);
  Node* track = UiKit::Rect(std::string(name) + "Track", bar, {kCentre, {35, y}, {320, 34}});
  UiKit::Image(*track, "", Color::Hex(0x140f20, 0.45f));
  Node* meter = UiKit::Stretch(name, track);
  UiKit::Image(*meter, meterLook);
  return meter;
}

void BuildPowerupBar(Node* hud, Hud::Parts& p) {
  // Below the fruit: over its top it would hide the seeds (and the bird) the player aims at. Low
  // enough to clear the capped nuts of the widest hazelnut at 9:16.
  Node* bar = UiKit::Rect("powerupBar", hud, {kBottom, {0, 240}, {460, 150}});
  UiKit::Image(*bar, "hud/powerup_bar");
  p.color = PowerupRow(bar, "color", "hud/powerup_color", "hud/meter_color", 44);
  p.ice = PowerupRow(bar, "ice", "hud/powerup_freeze", "hud/meter_ice", 0);
  p.fire = PowerupRow(bar, "fire", "hud/powerup_fire", "hud/meter_fire", -44);
  bar->SetActive(false);
  p.powerupBar = bar;
}

Node* Banner(const char* name, Node* hud, const char* look, const Phrase& text) {
  Node* banner = UiKit::Rect(name, hud, {kCentre, {0, 330}, {900, 240}});
  UiKit::Image(*banner, look);
  Caption("title", banner, {kCentre, {0, 18}, {760, 150}}, text, 110);
  banner->SetLocalScale({0, 0, 1});  // the banner pops in when its state plays
  Looks::AttachAnimator(*banner, LookAnimators::Banner());
  return banner;
}

void BuildTutorial(Node* hud, Hud::Parts& p) {
  p.tutorial = UiKit::Rect("tutorial", hud, {kCentre, {0, 120}, {760, 560}});
  Looks::AttachRig(*p.tutorial, "tutorial_card");
  p.tutorial->SetActive(false);
  p.tapToContinue = Caption("tapToContinue", hud, {kCentre, {0, -260}, {900, 110}}, Phrase::Of("hud.tapToContinue"), 72);
  Looks::AttachAnimator(*p.tapToContinue, LookAnimators::Pulse());
  p.tapToContinue->SetActive(false);
  p.tap = UiKit::Rect("tap", hud, {kBottom, {0, 430}, {170, 250}});
  Looks::AttachRig(*p.tap, "tap_hint");
  p.tap->SetActive(false);
}

void BuildPauseMenu(Node* hud, Hud::Parts& p) {
  Node* menu = UiKit::Stretch("pauseMenu", hud);
  UiKit::Image(*menu, "", kDim)->SetRaycastTarget(true);  // the level under the menu takes no taps
  Node* panel = UiKit::Rect("panel", menu, {kCentre, {0, 40}, {880, 1120}});
  UiKit::Image(*panel, "hud/pause_panel");
  Caption("title", panel, {kTop, {0, -80}, {700, 120}}, Phrase::Of("hud.pause.title"), 96);
  p.birdButton = UiKit::Rect("birdButton", panel, {kCentre, {0, 170}, {360, 360}});
  Looks::AttachRig(*p.birdButton, "bird_button");
  UiKit::Button("resume", panel, {kCentre, {0, -150}, {230, 244}}, "ui/button_play", "Hud.Resume", OnHud(hud, &Hud::UnPause));
  UiKit::Button("home", panel, {kCentre, {-240, -390}, {170, 180}}, "ui/button_home", "Hud.Home", OnHud(hud, &Hud::Home));
  UiKit::Button("levels", panel, {kCentre, {0, -390}, {170, 180}}, "ui/button_levels", "Hud.Levels", OnHud(hud, &Hud::Levels));
  UiKit::Button("myBirds", panel, {kCentre, {240, -390}, {170, 180}}, "ui/button_birds", "Hud.MyBirds", OnHud(hud, &Hud::MyBirds));
  menu->SetActive(false);
  p.pauseMenu = menu;
}

void BuildRevive(Node* hud, Hud::Parts& p) {
  Node* revive = UiKit::Stretch("revive", hud);
  UiKit::Image(*revive, "", kDim)->SetRaycastTarget(true);
  Node* panel = UiKit::Rect("panel", revive, {kCentre, {0, 60}, {880, 760}});
  UiKit::Image(*panel, "hud/revive_panel");
  Caption("title", panel, {kTop, {0, -80}, {700, 120}}, Phrase::Of("hud.revive.title"), 96);
  Caption("hint", panel, {kCentre, {0, -178}, {800, 80}}, Phrase::Of("hud.revive.hint"), 56, UiKit::kHudInk, 0);
  Node* button = UiKit::Button("reviveButton", panel, {kCentre, {0, -300}, {460, 170}}, "ui/button_green", "Hud.Revive",
                               OnHud(hud, &Hud::Revive));
  Caption("label", button, {kCentre, {0, 8}, {420, 140}}, Phrase::Of("hud.revive.button"), 84);
  UiKit::Button("skip", panel, {{1, 1}, {-40, -120}, {120, 127}}, "ui/button_close", "Hud.SkipRevive",
                OnHud(hud, &Hud::SkipRevive));
  // The seconds left to choose: a ring that drains beside the video, the whole seconds inside it.
  Node* countdown = UiKit::Rect("countdown", panel, {kCentre, {-270, -20}, {170, 170}});
  UiKit::Image(*countdown, "hud/countdown_back");
  Node* ring = UiKit::Stretch("ring", countdown);
  engine::UiImage* fill = UiKit::Image(*ring, "hud/countdown_ring");
  fill->SetFillMethod(engine::UiImage::FillMethod::Radial360);
  fill->SetFillOrigin(engine::UiImage::FillOrigin::Top);
  p.reviveRing = ring;
  // A figure, not a phrase: the same in every language.
  p.reviveSeconds = UiKit::Rect("seconds", countdown, {kCentre, {0, 4}, {150, 120}});
  UiKit::LineLabel(*p.reviveSeconds, std::string("5"), 84);
  revive->SetActive(false);
  p.revive = revive;
}

/// The level caption's plate in the top row, centred in the room between the pause button and
/// the coin bar (the canvas is 1080 wide at every shape: it follows the width).
void BuildLevelPlate(Node* frame) {
  constexpr float kCanvasWidth = 1080, kGap = 20;
  constexpr float left = HudBuilder::kPauseButtonOffset.x + HudBuilder::kPauseButtonSize.x / 2 + kGap;
  constexpr float right = kCanvasWidth + UiKit::kCoinBarOffset.x - UiKit::kCoinBarSize.x / 2 - kGap;
  const float width = std::min(460.0f, right - left);
  Node* plate = UiKit::Rect("levelPlate", frame, {{0, 1}, {(left + right) / 2, -115}, {width, 130}});
  UiKit::Image(*plate, "hud/level_plate");
  Node* caption = Caption("level", plate, {kCentre, {0, 8}, {width - 40, 110}}, Phrase::Of("hud.level", {{"level", "1"}}), 68);
  caption->GetComponent<engine::Text>()->SetBestFit(true, 34);
}

}  // namespace

HudBuilder::Result HudBuilder::Build(Node* hud) {
  Result r;
  Hud::Parts& p = r.parts;
  // The pieces of the top row keep the interface margins; the tutorial card, the tap hint under
  // the fruit, the banners, the pause menu and the revive offer belong to the whole screen.
  Node* frame = UiKit::Frame(*hud);
  BuildTutorial(hud, p);
  BuildLevelPlate(frame);
  BuildStarMeter(frame, p);
  BuildPowerupBar(frame, p);
  p.completed = Banner("completed", hud, "hud/banner_win", Phrase::Of("hud.banner.completed"));
  p.failed = Banner("failed", hud, "hud/banner_fail", Phrase::Of("hud.banner.failed"));
  r.pauseButton = UiKit::Button("pauseButton", frame, {{0, 1}, kPauseButtonOffset, kPauseButtonSize}, "hud/pause_button",
                                "Hud.Pause", OnHud(hud, &Hud::Pause));
  BuildPauseMenu(hud, p);
  BuildRevive(hud, p);
  return r;
}

}  // namespace grainfall
