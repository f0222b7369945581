#include "screens/MenuScreens.h"

#include "art/screens/ScreenLooks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "screens/FinalScreenKit.h"
#include "screens/GamePassed.h"
#include "screens/ListScreens.h"
#include "screens/Modes.h"
#include "play/ui/RigView.h"
#include "screens/StartScreen.h"
#include "play/ui/UiKit.h"
#include "screens/UpdateScreen.h"
#include "services/photo/PhotoLab.h"
#include "services/photo/ScreenShotMaker.h"

namespace grainfall {

using engine::Color;
using engine::Node;
using engine::Vec2;
using L = ScreenLooks;

namespace {

constexpr Color kCream = Color::Hex(0xfff3dc);
constexpr Color kInk = ScreenLooks::kInk;

/// The full-screen menu backdrop; it takes the taps that land between the buttons. Answers the
/// screen's interface frame, which the pieces hang from.
Node* Backdrop(Node& screen) {
  // Each screen is a canvas of its own: the level controller shows and hides it whole.
  if (screen.GetComponent<engine::Canvas>() == nullptr) screen.AddComponent<engine::Canvas>();
  UiKit::Image(*UiKit::Stretch("background", &screen), L::kBackground)->SetRaycastTarget(true);
  return UiKit::Frame(screen);
}

/// The part of the frame between two bands (heights from its top and its bottom) that a
/// screen's middle piece is centred in, so a taller screen spreads it out.
Node* Between(Node& frame, const char* name, float top, float bottom) {
  Node* stage = UiKit::Stretch(name, &frame);
  UiKit::RectOf(*stage).SetOffsetMin({0, bottom});
  UiKit::RectOf(*stage).SetOffsetMax({0, -top});
  return stage;
}

constexpr float kTitleHeight = 240;
/// Below the coin bar's band, the title, and a line under it.
constexpr float kUnderTitle = UiKit::kTopBand + kTitleHeight + 20;

/// A rounded button with a caption, or an icon when `icon` is given.
Node* MenuButton(Node& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, const char* face,
                 const std::string& handlerName, std::function<void()> handler, const Phrase& caption,
                 const char* icon = nullptr) {
  Node* node = UiKit::Anchored(name, &parent, anchor, position, size);
  UiKit::Button(*node, face, handlerName, std::move(handler));
  if (icon != nullptr) {
    UiKit::Image(*UiKit::Anchored("icon", node, {0.5f, 0.55f}, {0, 0}, size * 0.55f), icon);
  }
  if (!caption.key.empty()) {
    Node* label = UiKit::Anchored("caption", node, {0.5f, 0.55f}, {0, 0}, {size.x - 60, size.y * 0.6f});
    UiKit::Label(*label, caption, size.y * 0.36f, Color::White(), 4);
  }
  return node;
}

template <typename T>
std::function<void()> Call(Node& node, void (T::*handler)()) {
  engine::Ref<Node> ref(&node);
  return [ref, handler] {
    if (Node* n = ref.Get())
      if (T* t = n->GetComponent<T>()) (t->*handler)();
  };
}

Node* Title(Node& frame, const Phrase& text) {
  Node* banner = UiKit::Anchored("title", &frame, {0.5f, 1}, {0, -UiKit::kTopBand - kTitleHeight / 2}, {900, kTitleHeight});
  UiKit::Image(*banner, L::kTitle);
  UiKit::Label(*UiKit::Anchored("text", banner, {0.5f, 0.5f}, {0, 10}, {780, 170}), text, 110, Color::White(), 7);
  return banner;
}

}  // namespace

void MenuScreens::Attach(Node& canvas, const Gameplay::SceneObjects& o) {
  ScreenLooks::EnsureRegistered();
  if (o.startScreen != nullptr) BuildStart(*o.startScreen);
  if (o.modes != nullptr) BuildModes(*o.modes);
  if (o.updateScreen != nullptr && o.startScreen != nullptr) BuildUpdate(*o.updateScreen, *o.startScreen);
  if (o.gamePassedScreen != nullptr) BuildGamePassed(*o.gamePassedScreen);
  if (o.levelScreen != nullptr) ListScreens::BuildLevels(*o.levelScreen);
  if (o.skins != nullptr) ListScreens::BuildSkins(*o.skins);
  PhotoLab::Build(canvas);
  canvas.AddComponent<ScreenShotMaker>();
}

void MenuScreens::BuildStart(Node& screen) {
  Node* frame = Backdrop(screen);
  Title(*frame, Phrase::Of("game.title"));
  Node* level = UiKit::Anchored("level", frame, {0.5f, 1}, {0, -kUnderTitle - 45}, {700, 90});
  UiKit::Label(*level, "", 72, kInk);

  // From the bottom of the frame up: two rows of round buttons, then the play button.
  const Vec2 bottom{0.5f, 0};
  const float row2 = 120, row1 = 350, play = 600, buttonsTop = 720;
  MenuButton(*frame, "play", bottom, {0, play}, {640, 220}, L::kButtonGreen, "StartScreen.Play",
             Call(screen, &StartScreen::Play), Phrase::Of("start.play"));
  MenuButton(*frame, "levels", bottom, {-300, row1}, {220, 220}, L::kButtonRound, "StartScreen.OpenLevels",
             Call(screen, &StartScreen::OpenLevels), {}, L::kIconLevels);
  Node* birdButton = MenuButton(*frame, "birdButton", bottom, {0, row1}, {220, 220}, L::kButtonRoundOrange,
                                "StartScreen.OpenSkins", Call(screen, &StartScreen::OpenSkins), {});
  Node* birdFace = UiKit::Anchored("bird", birdButton, {0.5f, 0.55f}, {0, 0}, {170, 174});
  RigView::Of(*birdFace).SetStillLook(L::Bird("chick"));
  MenuButton(*frame, "modes", bottom, {300, row1}, {220, 220}, L::kButtonRound, "StartScreen.OpenModes",
             Call(screen, &StartScreen::OpenModes), {}, L::kIconModes);
  MenuButton(*frame, "settings", bottom, {-360, row2}, {180, 180}, L::kButtonRound, "StartScreen.OpenSettings",
             Call(screen, &StartScreen::OpenSettings), {}, L::kIconSettings);
  Node* bonusButton = MenuButton(*frame, "dailyBonusButton", bottom, {-120, row2}, {180, 180}, L::kButtonRound,
                                 "StartScreen.OpenDailyBonus", Call(screen, &StartScreen::OpenDailyBonus), {});
  Node* bonus = UiKit::Anchored("dailyBonus", bonusButton, {0.5f, 0.55f}, {0, 0}, {150, 150});
  RigView::Of(*bonus).SetStillLook(L::kIconGift);
  MenuButton(*frame, "leaderboards", bottom, {120, row2}, {180, 180}, L::kButtonRound,
             "StartScreen.ShowLeaderboards", Call(screen, &StartScreen::ShowLeaderboards), {}, L::kIconTrophy);
  MenuButton(*frame, "achievements", bottom, {360, row2}, {180, 180}, L::kButtonRound,
             "StartScreen.ShowAchievements", Call(screen, &StartScreen::ShowAchievements), {}, L::kIconMedal);

  // The bird stands in the middle, between the level line and the buttons.
  Node* stage = Between(*frame, "stage", kUnderTitle + 90, buttonsTop);
  Node* bird = UiKit::Anchored("bird", stage, {0.5f, 0.5f}, {0, 0}, {480, 490});
  RigView::Of(*bird);
  UiKit::BirdRig(*bird, 490);

  screen.AddComponent<StartScreen>(StartScreen::Parts{level, bird, birdFace, bonus});
}

void MenuScreens::BuildModes(Node& screen) {
  Node* frame = Backdrop(screen);
  Title(*frame, Phrase::Of("modes.title"));
  // The two cards share the frame between the title and the back button's band.
  Node* stage = Between(*frame, "cards", kUnderTitle, UiKit::kBottomBand);
  Modes::Parts parts;
  struct Card {
    const char* name;
    const char* titleKey;
    const char* look;
    float y;  ///< the card's centre, a fraction of the stage's height
    void (Modes::*start)();
    const char* handler;
  };
  const Card cards[] = {{"feeding", "modes.feeding", L::kAdFeeding, 0.75f, &Modes::StartFeeding, "Modes.StartFeeding"},
                        {"football", "modes.football", L::kAdFootball, 0.25f, &Modes::StartFootball, "Modes.StartFootball"}};
  for (const Card& c : cards) {
    Node* card = UiKit::Anchored(c.name, stage, {0.5f, c.y}, {0, 0}, {900, 520});
    UiKit::Image(*card, L::kPanel);
    UiKit::Image(*UiKit::Anchored("picture", card, {0.5f, 0.5f}, {-210, 65}, {356, 290}), c.look);
    UiKit::Label(*UiKit::Anchored("name", card, {0.5f, 0.5f}, {200, 170}, {420, 90}), Phrase::Of(c.titleKey), 70, kInk);
    UiKit::Label(*UiKit::Anchored("bestCaption", card, {0.5f, 0.5f}, {200, 98}, {420, 54}), Phrase::Of("modes.best"), 40,
                   Color::Hex(0x8a6a4a));
    Node* score = UiKit::Anchored("score", card, {0.5f, 0.5f}, {200, 32}, {420, 80});
    UiKit::Label(*score, "0", 76, Color::Hex(0xc8781e), 4);
    Node* rank = UiKit::Anchored("rank", card, {0.5f, 0.5f}, {200, -40}, {420, 60});
    UiKit::Label(*rank, "", 48, kInk);
    MenuButton(*card, "start", {0.5f, 0.5f}, {0, -170}, {480, 150}, L::kButtonGreen, c.handler, Call(screen, c.start),
               Phrase::Of("modes.start"));
    if (c.y > 0.5f) {
      parts.feedingScoreText = score;
      parts.feedingLevelText = rank;
    } else {
      parts.footballScoreText = score;
      parts.footballLevelText = rank;
    }
  }
  MenuButton(*frame, "back", {0, 0}, {130, 115}, {170, 170}, L::kButtonRound, "Modes.CloseModes",
             Call(screen, &Modes::CloseModes), {}, L::kIconBack);
  screen.AddComponent<Modes>(parts, Modes::LoadRanks());
}

void MenuScreens::BuildUpdate(Node& screen, Node& startScreen) {
  Node* frame = Backdrop(screen);
  Title(*frame, Phrase::Of("update.title"));
  // The signs share the frame between the title and the button.
  Node* stage = Between(*frame, "signs", kUnderTitle, 320);
  std::vector<Node*> signs;
  const char* lines[] = {"update.line1", "update.line2", "update.line3"};
  for (int i = 0; i < 3; ++i) {
    Node* sign = UiKit::Anchored("sign" + std::to_string(i), stage, {0.5f, 0.8f - 0.3f * static_cast<float>(i)}, {0, 0},
                                 {900, 200});
    RigView::Of(*sign).SetStillLook(L::kSign);
    // Inside the board, clear of the nails at its ends.
    UiKit::Label(*UiKit::Anchored("text", sign, {0.5f, 0.5f}, {0, 4}, {660, 130}), Phrase::Of(lines[i]), 48, Color::White(), 4);
    signs.push_back(sign);
  }
  MenuButton(*frame, "ok", {0.5f, 0}, {0, 200}, {560, 200}, L::kButtonGreen, "StartScreen.CloseUpdate",
             Call(startScreen, &StartScreen::CloseUpdate), Phrase::Of("update.ok"));
  screen.AddComponent<UpdateScreen>(signs);
}

void MenuScreens::BuildGamePassed(Node& screen) {
  Node* frame = Backdrop(screen);
  Title(*frame, Phrase::Of("passed.title"));
  UiKit::Label(*UiKit::Anchored("message", frame, {0.5f, 1}, {0, -kUnderTitle - 80}, {900, 160}),
                 Phrase::Of("passed.message"), 60, kInk);
  // The king dances between the message and the stars over the button; the button stands where
  // the final screen's row does, clear of the native ad that screen left showing.
  constexpr float kButtonCentre = FinalScreenKit::kRowCentre, kStarsCentre = kButtonCentre + 230;
  constexpr float kBirdHeight = 368;
  Node* stage = Between(*frame, "stage", kUnderTitle + 170, kStarsCentre + 100);
  Node* king = UiKit::Anchored("bird", stage, {0.5f, 0.5f}, {0, 0}, {kBirdHeight * 0.98f, kBirdHeight});
  RigView& kingView = RigView::Of(*king);
  UiKit::BirdRig(*king, kBirdHeight);
  kingView.SetSkin("king");
  kingView.SetAnimation(0, "dance1", true);
  for (int i = 0; i < 3; ++i)
    UiKit::Image(*UiKit::Anchored("star" + std::to_string(i), frame, {0.5f, 0},
                                  {-220 + 220.0f * i, i == 1 ? kStarsCentre + 15 : kStarsCentre - 10}, {170, 170}),
                   L::kStarGold);
  MenuButton(*frame, "mainMenu", {0.5f, 0}, {0, kButtonCentre}, {600, 200}, L::kButtonGreen, "GamePassed.MainMenu",
             Call(screen, &GamePassed::MainMenu), Phrase::Of("passed.mainMenu"));
  screen.AddComponent<GamePassed>();
}

}  // namespace grainfall
