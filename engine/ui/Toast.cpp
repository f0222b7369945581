/*
 * Builds a message pill on a canvas of its own, fades it in and out, then queues its node for
 * destruction. Show reuses a live toast by giving it the new message and restarting its clock, and
 * builds the node tree only when there is none. The component stores no pointers to its image and
 * label but looks them up below its node each time.
 */
#include "engine/ui/Toast.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLooks.h"

namespace engine {

namespace {
constexpr float kFadeInSeconds = 0.15f, kFadeOutSeconds = 0.3f;
// The fade multiplies this alpha, so the pill stays at or below 0.88 while the text can reach 1.
constexpr Color kPillColor{0.12f, 0.1f, 0.09f, 0.88f};
}  // namespace

Toast* Toast::Current() {
  Toast* toast = Engine::Get().FindComponent<Toast>();
  // A toast already queued for destruction counts as gone, so Show builds a new one instead of
  // writing to it.
  return toast != nullptr && !toast->IsDestroyPending() ? toast : nullptr;
}

Toast* Toast::Show(std::string message, float seconds) {
  if (Toast* toast = Current()) {
    toast->SetMessage(std::move(message), seconds);
    return toast;
  }
  Node* root = Node::Create("Toast");
  root->KeepAcrossSceneLoads();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetSortingOrder(kSortingOrder);

  Node* pill = Node::Create("Pill", root);
  auto* image = pill->AddComponent<UiImage>();
  image->SetLook(UiLooks::kToast);
  image->SetColor(kPillColor);
  image->SetRaycastTarget(false);
  RectTransform& pillRect = RectTransform::Of(*pill);
  pillRect.SetAnchors({0.5f, 0}, {0.5f, 0});
  pillRect.SetPivot({0.5f, 0});
  pillRect.SetSizeDelta(UiLooks::kToastSize);
  pillRect.SetAnchoredPosition({0, 260});

  Node* label = Node::Create("Message", pill);
  auto* text = label->AddComponent<Text>();
  text->SetFontSize(40);
  // Long messages shrink from 40 towards 22 units before they may overflow the label.
  text->SetBestFit(true, 22);
  RectTransform& labelRect = RectTransform::Of(*label);
  labelRect.SetAnchors({0, 0}, {1, 1});
  labelRect.SetSizeDelta({-60, -24});

  auto* toast = root->AddComponent<Toast>();
  // Must come after the children exist, since SetMessage finds the label and image through the
  // node.
  toast->SetMessage(std::move(message), seconds);
  return toast;
}

nlohmann::json Toast::Snapshot() {
  Toast* toast = Current();
  if (toast == nullptr) return nullptr;
  return {{"message", toast->message()}};
}

void Toast::SetMessage(std::string message, float seconds) {
  message_ = std::move(message);
  seconds_ = seconds;
  elapsed_ = 0;
  if (auto* text = GetNode().GetComponentInChildren<Text>()) text->SetText(message_);
  ApplyAlpha(0);
}

void Toast::ApplyAlpha(float alpha) {
  if (auto* image = GetNode().GetComponentInChildren<UiImage>()) image->SetColor(kPillColor.WithAlpha(kPillColor.a * alpha));
  if (auto* text = GetNode().GetComponentInChildren<Text>()) text->SetColor(Color::White().WithAlpha(alpha));
}

void Toast::Update() {
  // Real time: a toast lasts as long in a slowed or paused game.
  elapsed_ += Time::unscaledDeltaTime;
  if (elapsed_ >= seconds_) {
    Engine::Get().QueueDestroy(&GetNode());
    return;
  }
  // With 2 seconds, alpha climbs until 0.15 s, holds at 1 and falls from 1.7 s on. In a toast
  // shorter than 0.45 s the ramps cross, and the smaller one turns it down early without a jump.
  float fadeIn = Clamp01(elapsed_ / kFadeInSeconds);
  float fadeOut = Clamp01((seconds_ - elapsed_) / kFadeOutSeconds);
  ApplyAlpha(std::min(fadeIn, fadeOut));
}

}  // namespace engine
