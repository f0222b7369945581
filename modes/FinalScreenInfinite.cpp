/*
 * Fills and runs the end screen of the feeding mode. Init picks the winner's or the loser's set of
 * parts, writes the figures and dresses the flock, and it keeps the score and skin names for the
 * photo shared later. The buttons pass the player's choice to the Feeding controller as a restart
 * type, while sharing goes to the photo studio. The snapshot reads back what the parts really show
 * beside the remembered values.
 */
#include "modes/FinalScreenInfinite.h"

#include <nlohmann/json.hpp>

#include "core/Strings.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "modes/Feeding.h"
#include "play/looks/Looks.h"
#include "play/ui/UiKit.h"
#include "screens/FinalScreenKit.h"
#include "services/photo/PhotoLab.h"

namespace grainfall {

using engine::Node;

namespace {

using Kit = FinalScreenKit;

// The parts' own switches: the snapshot tells what Init chose, whether the screen is up or not.
bool Shown(const engine::Ref<Node>& n) {
  const Node* node = n.Get();
  return node != nullptr && node->IsActiveSelf();
}
engine::Text* TextOf(const engine::Ref<Node>& n) {
  Node* node = n.Get();
  return node != nullptr ? node->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

FinalScreenInfinite::FinalScreenInfinite(const Parts& p)
    : backLoser(p.backLoser), backWinner(p.backWinner), restartLoser(p.restartLoser), restartWinner(p.restartWinner),
      header(p.header), scoreText(p.scoreText), shine(p.shine), birdButton(p.birdButton) {
  // The order counts: the group at index i is the one for a flock of i + 1 birds.
  for (Node* holder : p.birdHolders) birdHolders.emplace_back(holder);
}

void FinalScreenInfinite::Init(bool record, int scoreBefore, int currentScore, const std::vector<std::string>& names) {
  initialised = true;
  isRecord = record;
  score = currentScore;
  skinNames = names;
  // Both sets are switched each time, so a screen filled again after a different result keeps
  // nothing of the old one.
  Kit::Show(backWinner, record);
  Kit::Show(restartWinner, record);
  Kit::Show(backLoser, !record);
  Kit::Show(restartLoser, !record);
  if (Node* n = header.Get())
    UiKit::SetText(*n, record ? Phrase::Of("feeding.record") : Phrase::Of("feeding.best", {{"score", std::to_string(scoreBefore)}}));
  if (record) {
    // Played once and only for a record, together with its sound.
    if (engine::SkeletonAnimation* s = Kit::Skeleton(shine)) s->GetAnimationState().SetAnimation(0, "appear", false);
    Looks::Sound(GetNode(), shineSound);
  }
  if (engine::Text* text = TextOf(scoreText)) {
    text->SetText(std::to_string(currentScore));
    text->SetColor(record ? engine::Color::White() : engine::Color::Black());
  }
  ShowFlock(record);
  Kit::DressSkinsButton(birdButton);
  Kit::AskForNativeAd();
}

// Shows the one group that matches the flock's size, with every bird in its own skin. All groups
// are hidden first, so an empty list of names leaves none on show.
void FinalScreenInfinite::ShowFlock(bool record) {
  for (auto& holder : birdHolders) Kit::Show(holder, false);
  flockAnimation.clear();
  if (skinNames.empty()) return;
  // Three names pick index 2. The early return above matters, as subtracting 1 from an unsigned
  // zero would wrap round to a huge index.
  size_t index = skinNames.size() - 1;
  if (index >= birdHolders.size()) {
    engine::Log::Warning("end screen: a flock of " + std::to_string(skinNames.size()) + " is more than its " +
                         std::to_string(birdHolders.size()) + " bird groups; the largest group is shown");
    if (birdHolders.empty()) return;
    index = birdHolders.size() - 1;
  }
  Node* holder = birdHolders[index].Get();
  if (holder == nullptr) return;
  holder->SetActive(true);
  // Drawn once for the whole flock, so its birds all play the same animation.
  const int r = engine::Random::Range(1, 3);
  flockAnimation = (record ? "small_dance" : "small_fail") + std::to_string(r);
  for (size_t i = 0; i < holder->ChildCount(); ++i) {
    auto* bird = holder->GetChild(i)->GetComponent<engine::SkeletonAnimation>();
    if (bird == nullptr) continue;
    // Resetting comes first, so the skin and the looping animation are applied to the fresh
    // skeleton.
    bird->Reinitialise();
    // The largest group may have fewer birds than there are names, and the extra names go unused;
    // a bird without a name keeps the skin it has after the reset.
    if (i < skinNames.size()) bird->GetSkeleton().SetSkin(skinNames[i]);
    bird->GetAnimationState().SetAnimation(0, flockAnimation, true);
  }
}

void FinalScreenInfinite::Click() { Looks::Sound(GetNode(), click); }

void FinalScreenInfinite::Restart() {
  Click();
  // Restart, Home and Skins differ only in the type handed over; without a controller the click is
  // heard and nothing else happens.
  if (Feeding* feeding = Feeding::Instance()) feeding->Restart(RT_Feeding);
}

void FinalScreenInfinite::Home() {
  Click();
  if (Feeding* feeding = Feeding::Instance()) feeding->Restart(RT_None);
}

void FinalScreenInfinite::Skins() {
  Click();
  if (Feeding* feeding = Feeding::Instance()) feeding->Restart(RT_Skins);
}

void FinalScreenInfinite::SharePhoto() {
  Click();
  PhotoLab* lab = engine::Engine::Get().FindComponent<PhotoLab>(true);
  if (lab == nullptr) {
    engine::Log::Warning("no photo studio in the scene: nothing to share");
    return;
  }
  // The studio's node is switched on before the request, as the search may have found it inactive.
  lab->GetNode().SetActive(true);
  // Uses the score and names kept by Init, so the photo matches the result on the screen.
  lab->SharePhotoInfinite(score, Strings::Format("feeding.share", {{"score", std::to_string(score)}}), skinNames);
}

void FinalScreenInfinite::WriteSnapshot(nlohmann::json& root) const {
  const engine::Text* head = TextOf(header);
  const engine::Text* figure = TextOf(scoreText);
  // -1 stands for no group on show.
  int shownHolder = -1;
  for (size_t i = 0; i < birdHolders.size(); ++i)
    if (Shown(birdHolders[i])) shownHolder = static_cast<int>(i);
  const engine::TrackEntry* shineEntry = Kit::Track0(shine);
  // Being active is not enough to count as shown: Init must have run as well. Missing texts are
  // written as empty strings.
  root["feedingFinal"] = {{"shown", GetNode().IsActiveInHierarchy() && initialised},
                          {"isRecord", isRecord},
                          {"header", head != nullptr ? head->text() : ""},
                          {"scoreText", figure != nullptr ? figure->text() : ""},
                          {"scoreWhite", figure != nullptr && figure->color() == engine::Color::White()},
                          {"score", score},
                          {"backWinner", Shown(backWinner)},
                          {"restartWinner", Shown(restartWinner)},
                          {"backLoser", Shown(backLoser)},
                          {"restartLoser", Shown(restartLoser)},
                          {"shine", shineEntry != nullptr ? shineEntry->AnimationName() : ""},
                          {"birdHolder", shownHolder},
                          {"flockAnimation", flockAnimation},
                          {"skinNames", skinNames}};
}

}  // namespace grainfall
