#include "screens/MenuScreens.h"

#include "art/screens/ScreenLooks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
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

/// The full-screen menu backdrop; it takes the taps that land between the buttons.
void Backdrop(Node& screen) {
  // Each screen is a canvas of its own: the level controller shows and hides it whole.
  if (screen.GetComponent<engine::Canvas>() == nullptr) screen.AddComponent<engine::Canvas>();
  UiKit::Image(*UiKit::Stretch("background", &screen), L::kBackground)->SetRaycastTarget(true);
}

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

Node* Title(Node& screen, const Phrase& text) {
  Node* banner = UiKit::Anchored("title", &screen, {0.5f, 1}, {0, -190}, {900, 260});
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
  Backdrop(screen);
  Title(screen, Phrase::Of("game.title"));
  Node* level = UiKit::Anchored("level", &screen, {0.5f, 1}, {0, -390}, {700, 100});
  UiKit::Label(*level, "", 72, kInk);
  Node* bird = UiKit::Anchored("bird", &screen, {0.5f, 0.5f}, {0, 240}, {560, 574});
  RigView::Of(*bird);
  UiKit::BirdRig(*bird, 574);

  MenuButton(screen, "play", {0.5f, 0.5f}, {0, -200}, {640, 220}, L::kButtonGreen, "StartScreen.Play",
             Call(screen, &StartScreen::Play), Phrase::Of("start.play"));
  const float row1 = -470, row2 = -720;
  MenuButton(screen, "levels", {0.5f, 0.5f}, {-300, row1}, {220, 220}, L::kButtonRound, "StartScreen.OpenLevels",
             Call(screen, &StartScreen::OpenLevels), {}, L::kIconLevels);
  Node* birdButton = MenuButton(screen, "birdButton", {0.5f, 0.5f}, {0, row1}, {220, 220}, L::kButtonRoundOrange,
                                "StartScreen.OpenSkins", Call(screen, &StartScreen::OpenSkins), {});
  Node* birdFace = UiKit::Anchored("bird", birdButton, {0.5f, 0.55f}, {0, 0}, {170, 174});
  RigView::Of(*birdFace).SetStillLook(L::Bird("chick"));
  MenuButton(screen, "modes", {0.5f, 0.5f}, {300, row1}, {220, 220}, L::kButtonRound, "StartScreen.OpenModes",
             Call(screen, &StartScreen::OpenModes), {}, L::kIconModes);
  MenuButton(screen, "settings", {0.5f, 0.5f}, {-360, row2}, {180, 180}, L::kButtonRound, "StartScreen.OpenSettings",
             Call(screen, &StartScreen::OpenSettings), {}, L::kIconSettings);
  Node* bonusButton = MenuButton(screen, "dailyBonusButton", {0.5f, 0.5f}, {-120, row2}, {180, 180}, L::kButtonRound,
                                 "StartScreen.OpenDailyBonus", Call(screen, &StartScreen::OpenDailyBonus), {});
  Node* bonus = UiKit::Anchored("dailyBonus", bonusButton, {0.5f, 0.55f}, {0, 0}, {150, 150});
  RigView::Of(*bonus).SetStillLook(L::kIconGift);
  MenuButton(screen, "leaderboards", {0.5f, 0.5f}, {120, row2}, {180, 180}, L::kButtonRound,
             "StartScreen.ShowLeaderboards", Call(screen, &StartScreen::ShowLeaderboards), {}, L::kIconTrophy);
  MenuButton(screen, "achievements", {0.5f, 0.5f}, {360, row2}, {180, 180}, L::kButtonRound,
             "StartScreen.ShowAchievements", Call(screen, &StartScreen::ShowAchievements), {}, L::kIconMedal);

  screen.AddComponent<StartScreen>(StartScreen::Parts{level, bird, birdFace, bonus});
}

void MenuScreens::BuildModes(Node& screen) {
  Backdrop(screen);
  Title(screen, Phrase::Of("modes.title"));
  Modes::Parts parts;
  struct Card {
    const char* name;
    const char* titleKey;
    const char* look;
    float y;
    void (Modes::*start)();
    const char* handler;
  };
  const Card cards[] = {{"feeding", "modes.feeding", L::kAdFeeding, 250, &Modes::StartFeeding, "Modes.StartFeeding"},
                        {"football", "modes.football", L::kAdFootball, -450, &Modes::StartFootball, "Modes.StartFootball"}};
  for (const Card& c : cards) {
    Node* card = UiKit::Anchored(c.name, &screen, {0.5f, 0.5f}, {0, c.y}, {900, 640});
    UiKit::Image(*card, L::kPanel);
    UiKit::Image(*UiKit::Anchored("picture", card, {0.5f, 0.5f}, {-210, 60}, {400, 326}), c.look);
    UiKit::Label(*UiKit::Anchored("name", card, {0.5f, 0.5f}, {200, 190}, {420, 100}), Phrase::Of(c.titleKey), 70, kInk);
    UiKit::Label(*UiKit::Anchored("bestCaption", card, {0.5f, 0.5f}, {200, 100}, {420, 60}), Phrase::Of("modes.best"), 40,
                   Color::Hex(0x8a6a4a));
    Node* score = UiKit::Anchored("score", card, {0.5f, 0.5f}, {200, 30}, {420, 90});
    UiKit::Label(*score, "0", 76, Color::Hex(0xc8781e), 4);
    Node* rank = UiKit::Anchored("rank", card, {0.5f, 0.5f}, {200, -60}, {420, 70});
    UiKit::Label(*rank, "", 48, kInk);
    MenuButton(*card, "start", {0.5f, 0.5f}, {0, -210}, {520, 170}, L::kButtonGreen, c.handler, Call(screen, c.start),
               Phrase::Of("modes.start"));
    if (c.y > 0) {
      parts.feedingScoreText = score;
      parts.feedingLevelText = rank;
    } else {
      parts.footballScoreText = score;
      parts.footballLevelText = rank;
    }
  }
  MenuButton(screen, "back", {0, 0}, {130, 130}, {170, 170}, L::kButtonRound, "Modes.CloseModes",
             Call(screen, &Modes::CloseModes), {}, L::kIconBack);
  screen.AddComponent<Modes>(parts, Modes::LoadRanks());
}

void MenuScreens::BuildUpdate(Node& screen, Node& startScreen) {
  Backdrop(screen);
  Title(screen, Phrase::Of("update.title"));
  std::vector<Node*> signs;
  const char* lines[] = {"update.line1", "update.line2", "update.line3"};
  for (int i = 0; i < 3; ++i) {
    Node* sign = UiKit::Anchored("sign" + std::to_string(i), &screen, {0.5f, 0.5f}, {0, 420 - 300.0f * i}, {900, 200});
    RigView::Of(*sign).SetStillLook(L::kSign);
    UiKit::Label(*UiKit::Anchored("text", sign, {0.5f, 0.5f}, {0, 4}, {760, 120}), Phrase::Of(lines[i]), 48, Color::White(), 4);
    signs.push_back(sign);
  }
  MenuButton(screen, "ok", {0.5f, 0.5f}, {0, -560}, {560, 200}, L::kButtonGreen, "StartScreen.CloseUpdate",
             Call(startScreen, &StartScreen::CloseUpdate), Phrase::Of("update.ok"));
  screen.AddComponent<UpdateScreen>(signs);
}

void MenuScreens::BuildGamePassed(Node& screen) {
  Backdrop(screen);
  Title(screen, Phrase::Of("passed.title"));
  UiKit::Label(*UiKit::Anchored("message", &screen, {0.5f, 0.5f}, {0, 560}, {900, 200}),
                 Phrase::Of("passed.message"), 60, kInk);
  Node* king = UiKit::Anchored("bird", &screen, {0.5f, 0.5f}, {0, 80}, {560, 574});
  RigView& kingView = RigView::Of(*king);
  UiKit::BirdRig(*king, 574);
  kingView.SetSkin("king");
  kingView.SetAnimation(0, "dance1", true);
  for (int i = 0; i < 3; ++i)
    UiKit::Image(*UiKit::Anchored("star" + std::to_string(i), &screen, {0.5f, 0.5f}, {-260 + 260.0f * i, i == 1 ? -260.0f : -220.0f},
                                  {220, 220}),
                   L::kStarGold);
  MenuButton(screen, "mainMenu", {0.5f, 0.5f}, {0, -560}, {640, 210}, L::kButtonGreen, "GamePassed.MainMenu",
             Call(screen, &GamePassed::MainMenu), Phrase::Of("passed.mainMenu"));
  screen.AddComponent<GamePassed>();
}

}  // namespace grainfall
