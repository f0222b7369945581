#include "modes/FeedingView.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace grainfall {

namespace {
/// Room left between the field's frame and the screen's edges or the pieces above it, as a share
/// of the screen width (20 canvas units on a 1080-wide canvas).
constexpr float kGapShare = 20.0f / 1080.0f;
}  // namespace

FeedingView::FeedingView(Field f, std::vector<engine::Node*> pieces, engine::Node* back) : field(f), backdrop(back) {
  for (engine::Node* piece : pieces) overhead.emplace_back(piece);
}

void FeedingView::Start() {
  if (auto* camera = GetNode().GetComponent<engine::Camera>()) closestSize = camera->orthographicSize;
  Fit();
}

float FeedingView::OverheadBottom() const {
  float bottom = static_cast<float>(engine::Screen::height);
  for (const engine::Ref<engine::Node>& ref : overhead) {
    engine::Node* piece = ref.Get();
    if (piece == nullptr) continue;  // measured shown or not, so the view stays put when the score hides
    bottom = std::min(bottom, engine::RectTransform::Of(*piece).GetScreenRect().min.y);
  }
  return bottom;
}

void FeedingView::Fit() {
  auto* camera = GetNode().GetComponent<engine::Camera>();
  if (camera == nullptr || closestSize <= 0 || engine::Screen::width <= 0 || engine::Screen::height <= 0) return;
  const auto width = static_cast<float>(engine::Screen::width);
  const auto height = static_cast<float>(engine::Screen::height);
  const float gap = kGapShare * width;
  // The free band in screen pixels from the bottom: under the overhead pieces, over the bottom.
  const float top = OverheadBottom() - gap, bottom = gap;
  const engine::Vec2 size = field.max - field.min;
  const float closest = height / (2 * closestSize);
  float pixelsPerUnit = std::min({closest, (top - bottom) / size.y, (width - 2 * gap) / size.x});
  if (pixelsPerUnit <= 0) pixelsPerUnit = closest;  // a window too small to fit anything: the plain view
  camera->orthographicSize = height / (2 * pixelsPerUnit);
  // The field's middle goes to the middle of the free band.
  const float fieldMiddle = (field.min.y + field.max.y) / 2;
  const float cameraY = fieldMiddle - ((top + bottom) / 2 - height / 2) / pixelsPerUnit;
  engine::Vec3 position = GetNode().GetPosition();
  position.y = cameraY;
  GetNode().SetPosition(position);
  if (engine::Node* back = backdrop.Get()) {
    // Moved and grown with the view, the backdrop covers the screen as it does for the plain view.
    back->SetPosition({position.x, position.y, back->GetPosition().z});
    back->SetLocalScale(camera->orthographicSize / closestSize);
  }
}

}  // namespace grainfall
