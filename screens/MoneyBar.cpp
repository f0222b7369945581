/*
 * Draws the coin balance and animates a "+N" popup when coins are won. Build creates the nodes and
 * the component, and Awake ties the animator's alpha to the popup's pictures. PlayGain sets the
 * text, the worm places and the animation state; LateUpdate then refreshes the balance and uses
 * that state and shownWorms to decide what is active. The balance comes from MainManager, so
 * playing a gain here adds no coins.
 */
#include "screens/MoneyBar.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "art/bonus/BonusLooks.h"
#include "art/bonus/BonusRigs.h"
#include "art/screens/ScreenLooks.h"
#include "core/MainManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/ui/UiKit.h"

namespace grainfall {

using engine::Color;
using engine::Node;

namespace {

// Matches PlusTen, the biggest gain; a larger one would show its number but no more than this many
// worms.
constexpr int kMostWorms = 10;
constexpr Color kGold = Color::Hex(0xffd23f);

// Rounds each channel to a byte, so kGold gives "#ffd23f". The clamp keeps each channel to two
// digits, which with the # and the ending zero exactly fill the eight chars.
std::string HexOf(Color c) {
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(engine::Clamp01(v) * 255)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

engine::Text* TextOf(const engine::Ref<Node>& node) { return node ? node->GetComponent<engine::Text>() : nullptr; }

/// Where the `i`-th of `count` worms of the popup sits: evenly along an arc under the "+N".
engine::Vec2 WormPlace(int i, int count) {
  const float from = 205, to = 335;
  // A lone worm hangs straight down, which also avoids dividing by zero. Three worms get 205, 270
  // and 335 degrees; with radius 120 and the height flattened by 0.6, the middle one lands at (0,
  // -72).
  const float angle = count <= 1 ? 270 : from + (to - from) * static_cast<float>(i) / static_cast<float>(count - 1);
  const float radius = count > 5 ? 150.0f : 120.0f;
  const float rad = angle * 3.14159265f / 180;
  return {radius * std::cos(rad), radius * std::sin(rad) * 0.6f};
}

}  // namespace

MoneyBar::MoneyBar(const Parts& p) : coins(p.coins), gain(p.gain), gainText(p.gainText) {
  for (Node* worm : p.gainWorms) gainWorms.emplace_back(worm);
}

MoneyBar& MoneyBar::Build(Node& screen) {
  art::BonusLooks::EnsureRegistered();
  if (screen.GetComponent<engine::Canvas>() == nullptr) screen.AddComponent<engine::Canvas>();
  Node* pill = UiKit::Anchored("bar", UiKit::Frame(screen), {1, 1}, UiKit::kCoinBarOffset, UiKit::kCoinBarSize);
  UiKit::Image(*pill, art::BonusLooks::kMoneyPill);
  UiKit::Image(*UiKit::Anchored("worm", pill, {0, 0.5f}, {63, 4}, {117, 117}), ScreenLooks::kCoinWorm);
  Parts parts;
  parts.coins = UiKit::Anchored("coins", pill, {0.5f, 0.5f}, {36, 6}, {216, 78});
  UiKit::Label(*parts.coins, "0", 62, Color::White(), 5);

  // The holder carries the offset from the pill, so the animated popup rests at zero inside it.
  Node* holder = UiKit::Anchored("gainHolder", pill, {0, 0.5f}, {63, -80}, {10, 10});
  parts.gain = UiKit::Anchored("gain", holder, {0.5f, 0.5f}, {0, 0}, {200, 110});
  for (int i = 0; i < kMostWorms; ++i) {
    Node* worm = UiKit::Anchored("worm" + std::to_string(i), parts.gain, {0.5f, 0.5f}, WormPlace(i, kMostWorms), {56, 56});
    UiKit::Image(*worm, ScreenLooks::kCoinWorm);
    parts.gainWorms.push_back(worm);
  }
  parts.gainText = UiKit::Anchored("plus", parts.gain, {0.5f, 0.5f}, {0, 0}, {200, 110});
  UiKit::Label(*parts.gainText, "+1", 84, kGold, 7);
  // Added before the MoneyBar, whose Awake sets onApply only on an animator it can find.
  parts.gain->AddComponent<engine::Animator>(art::BonusRigs::MoneyBarGain());
  return *screen.AddComponent<MoneyBar>(parts);
}

void MoneyBar::Awake() {
  // The keyed fade reaches every picture of the popup.
  if (engine::Animator* animator = GetAnimator()) {
    engine::Ref<Node> popup = gain;
    // The callback holds its own Ref to the popup, not this component, and does nothing for a pose
    // without alpha or once the popup is gone.
    animator->onApply = [popup](const engine::AnimatorPose& pose) {
      if (!pose.Has(engine::AnimatedProperty::ColorA) || !popup) return;
      std::vector<engine::Graphic*> graphics;
      popup->GetComponentsInChildren(graphics, true);
      const float alpha = pose.Get(engine::AnimatedProperty::ColorA);
      for (engine::Graphic* g : graphics) g->SetColor(g->color().WithAlpha(alpha));
    };
  }
  ShowCoins();
}

// After every Update and routine, so a payment shows in the frame it is made.
void MoneyBar::LateUpdate() {
  ShowCoins();
  // Between shows the popup's pictures are not drawn at all.
  const engine::Animator* animator = GetAnimator();
  const bool showing = animator != nullptr && !animator->IsInState("Base Layer.Idle");
  if (Node* text = gainText.Get()) text->SetActive(showing);
  // After a gain of three, worms 0 to 2 are active during the show and 3 to 9 stay hidden.
  for (size_t i = 0; i < gainWorms.size(); ++i)
    if (Node* worm = gainWorms[i].Get()) worm->SetActive(showing && static_cast<int>(i) < shownWorms);
}

void MoneyBar::ShowCoins() {
  engine::Text* figure = TextOf(coins);
  const MainManager* main = MainManager::GetInstance();
  // Without a MainManager the figure keeps its last text, at first the "0" from Build.
  if (figure != nullptr && main != nullptr) figure->SetText(std::to_string(main->GetCoins()));
}

void MoneyBar::SetTextColor(Color textColor) {
  if (engine::Text* figure = TextOf(coins)) figure->SetColor(textColor);
}

engine::Animator* MoneyBar::GetAnimator() const { return gain ? gain->GetComponent<engine::Animator>() : nullptr; }

void MoneyBar::PlayGain(const char* state, int worms) {
  lastAnimation = state;
  shownWorms = worms;
  if (engine::Text* plus = TextOf(gainText)) {
    std::string figure = std::to_string(worms);
    plus->SetText(figure.insert(0, 1, '+'));
  }
  for (size_t i = 0; i < gainWorms.size(); ++i) {
    Node* worm = gainWorms[i].Get();
    if (worm == nullptr) continue;
    const int index = static_cast<int>(i);
    // The spacing depends on the gain, so the places given in Build are replaced. Worms past the
    // count can stay where they are, as LateUpdate hides them.
    if (index < worms) UiKit::RectOf(*worm).SetAnchoredPosition(WormPlace(index, worms));
  }
  if (engine::Animator* animator = GetAnimator()) animator->Play(state);
}

void MoneyBar::WriteSnapshot(nlohmann::json& root) const {
  const engine::Text* figure = TextOf(coins);
  root["moneyBar"] = {{"text", figure != nullptr ? figure->text() : ""},
                      {"color", HexOf(figure != nullptr ? figure->color() : Color::White())},
                      {"lastAnimation", lastAnimation}};
}

}  // namespace grainfall
