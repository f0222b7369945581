#include "core/UI.h"

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace grainfall {

UI::UI(engine::Node* margins, engine::Canvas* c) : uiMargins(margins), canvas(c) {}

void UI::UpdateMargins() {
  engine::Node* frame = uiMargins.Get();
  if (frame == nullptr) return;
  marginsWidth = engine::Screen::width;
  marginsHeight = engine::Screen::height;
  engine::RectTransform& rect = engine::RectTransform::Of(*frame);
  const bool tall = engine::Screen::width > 0 &&
                    static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width) > kTallAspect;
  if (!tall) {
    rect.SetOffsetMax({0, 0});
    rect.SetOffsetMin({0, 170});
    return;
  }
  // On a tall screen the canvas follows the width, so the layout keeps its width and grows taller.
  if (engine::Canvas* c = canvas.Get()) c->SetMatchWidthOrHeight(0);
  rect.SetOffsetMax({0, -100});
  rect.SetOffsetMin({0, 250});
}

void UI::Update() {
  if (engine::Screen::width != marginsWidth || engine::Screen::height != marginsHeight) UpdateMargins();
}

}  // namespace grainfall
