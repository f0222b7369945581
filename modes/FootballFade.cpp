/*
 * Runs one coroutine per fade, which sets the picture's opacity from unscaled time over kSeconds.
 * Start fades in; FadeOutThen replaces that routine with the opposite fade and a final callback.
 */
#include "modes/FootballFade.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"

namespace grainfall {

FootballFade::FootballFade(engine::Node* imageNode) : image(imageNode) {}

void FootballFade::Start() { fade = StartRoutine(FadeRoutine(false, nullptr)); }

void FootballFade::FadeOutThen(std::function<void()> then) {
  if (fadingOut) return;
  fadingOut = true;
  // The fade-in may still be running; left alive, it and the fade-out would both set the opacity
  // each frame.
  StopRoutine(fade);
  fade = StartRoutine(FadeRoutine(true, std::move(then)));
}

engine::Routine FootballFade::FadeRoutine(bool out, std::function<void()> then) {
  float elapsed = 0;
  SetOpacity(out ? 0 : 1);
  while (elapsed < kSeconds) {
    co_await engine::NextFrame();
    elapsed += engine::Time::unscaledDeltaTime;
    // Capped at 1, so a long frame ends the fade exactly full or clear: 0.3 s elapsed gives 1, not
    // 1.2.
    const float t = std::min(1.0f, elapsed / kSeconds);
    SetOpacity(out ? t : 1 - t);
  }
  if (then) then();
}

void FootballFade::SetOpacity(float opacity) {
  engine::Node* n = image.Get();
  if (n == nullptr) return;
  n->SetActive(opacity > 0);  // a clear fade draws nothing
  if (auto* picture = n->GetComponent<engine::UiImage>()) picture->SetColor(picture->color().WithAlpha(opacity));
}

}  // namespace grainfall
