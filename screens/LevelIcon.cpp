/*
 * Shows one level of the map by switching prepared pictures on and off. Init picks one of four
 * looks, stores its name and sets the parts that go with it. Update then works per frame on two
 * things: the shake started by Refuse, and the open look of the next level, which replaces the
 * padlock that Init showed.
 */
#include "screens/LevelIcon.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "art/screens/ScreenLooks.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace grainfall {

using engine::Node;
using engine::Ref;

namespace {

void Show(const Ref<Node>& node, bool shown) {
  if (Node* n = node.Get()) n->SetActive(shown);
}
// Asks for the node's own active flag, so a star still counts while a parent is hidden. A missing
// node counts as not shown.
bool Shown(const Ref<Node>& node) { return node && node->IsActiveSelf(); }

// Levels are counted from 0 inside the game and from 1 on the icon: n = 0 shows "1".
void SetNumber(const Ref<Node>& node, int n) {
  if (Node* t = node.Get())
    if (auto* text = t->GetComponent<engine::Text>()) text->SetText(std::to_string(n + 1));
}

}  // namespace

LevelIcon::LevelIcon(const Parts& p)
    : activePicture(p.activePicture), passedPicture(p.passedPicture), lockedPicture(p.lockedPicture),
      pictureForVideo(p.pictureForVideo), number(p.number), activeNumber(p.activeNumber), cloud(p.cloud) {
  for (int i = 0; i < 3; ++i) {
    yellowStars[i] = p.yellowStars[i];
    blackStars[i] = p.blackStars[i];
  }
}

// The flags are tested in order, so the current level looks active even if another flag is set
// too. Only the first match applies; with none set the level is passed.
void LevelIcon::Init(bool isActive, bool isVideo, bool isLocked, Level::FruitType fruitType, bool hasFog, int n,
                     int starsOnLevel) {
  stars = starsOnLevel;
  if (isActive) {
    look = "active";
    Show(lockedPicture, false);
    Show(activePicture, true);
    Show(pictureForVideo, false);
    Show(passedPicture, false);
    Show(cloud, false);
    SetNumber(activeNumber, n);
  } else if (isVideo) {
    look = "video";
    // From now on Update replaces the padlock set below with the open picture and the video badge.
    isNext = true;
    Show(lockedPicture, true);
    Show(activePicture, false);
    Show(pictureForVideo, false);
    Show(passedPicture, false);
    Show(cloud, false);
    for (const Ref<Node>& star : blackStars) Show(star, false);
    SetNumber(number, n);
  } else if (isLocked) {
    look = "locked";
    Show(lockedPicture, true);
    Show(activePicture, false);
    Show(pictureForVideo, false);
    Show(passedPicture, false);
    Show(cloud, false);
  } else {
    look = "passed";
    Show(lockedPicture, false);
    Show(activePicture, false);
    Show(pictureForVideo, false);
    Show(passedPicture, true);
    Show(cloud, hasFog);
    SetNumber(number, n);
    // With 2 stars, i = 0 and i = 1 swap black for yellow, while the third pair keeps the state it
    // was built with.
    for (int i = 0; i < 3; ++i)
      if (starsOnLevel >= i + 1) {
        Show(yellowStars[i], true);
        Show(blackStars[i], false);
      }
  }
  // Done for all looks, because the passed picture is also what Update shows for the next level.
  TintForFruit(fruitType);
}

void LevelIcon::TintForFruit(Level::FruitType fruitType) {
  const int fruit = static_cast<int>(fruitType);
  if (fruit < 0 || fruit >= 13) return;  // an unknown fruit keeps the tint it has
  if (Node* n = passedPicture.Get())
    if (auto* graphic = n->GetComponent<engine::Graphic>()) graphic->SetColor(ScreenLooks::FruitColor(fruit));
}

// Zero starts the shake and a negative timer means idle. A tap during a shake starts it over.
void LevelIcon::Refuse() { shakeTimer = 0; }

void LevelIcon::Shake(float dt) {
  constexpr float kSeconds = 0.4f;
  constexpr float kDegrees = 11;
  constexpr float kWaves = 3;
  shakeTimer += dt;
  // Capped at 1 so that a long frame still ends upright. At t = 1/12, about 0.03 s, the sine is 1
  // and the angle 11 * 11/12, about 10 degrees; at t = 1 the last factor is 0.
  const float t = std::min(1.0f, shakeTimer / kSeconds);
  // A quick "no": side to side three times, dying away, back to upright.
  GetNode().SetLocalRotation(kDegrees * std::sin(t * kWaves * 2 * engine::kPi) * (1 - t));
  if (t >= 1) shakeTimer = -1;
}

void LevelIcon::Update() {
  // Real time: the answer to a tap plays at one pace, as the buttons' press does.
  if (shakeTimer >= 0) Shake(engine::Time::unscaledDeltaTime);
  // The first locked level looks open, with its video badge.
  if (!isNext) return;
  Show(lockedPicture, false);
  Show(passedPicture, true);
  Show(pictureForVideo, true);
}

void LevelIcon::WriteIcon(nlohmann::json& out) const {
  int shownStars = 0;
  // Counts the yellow stars switched on, not the number given to Init, so the snapshot tells what
  // the icon displays.
  for (const Ref<Node>& star : yellowStars) shownStars += Shown(star) ? 1 : 0;
  out = {{"look", look}, {"stars", shownStars}, {"fog", Shown(cloud)}, {"shaking", IsShaking()}};
}

}  // namespace grainfall
