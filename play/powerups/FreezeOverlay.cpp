#include "play/powerups/FreezeOverlay.h"

#include <algorithm>
#include <cmath>

#include "art/FrostLooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "play/ui/UiKit.h"

namespace grainfall {

using art::FrostLooks;
using engine::Node;
using engine::RectTransform;
using engine::Vec2;

namespace {

/// Where each piece lies on the screen.
struct PiecePlace {
  const char* name;
  const char* look;
  Vec2 anchorMin, anchorMax, pivot;
  bool side;  ///< a side band, running between the top and bottom pieces
};

constexpr std::array<PiecePlace, 4> kPlaces = {{
    {"frostTop", "fx/frost_top", {0, 1}, {1, 1}, {0.5f, 1}, false},
    {"frostBottom", "fx/frost_bottom", {0, 0}, {1, 0}, {0.5f, 0}, false},
    {"frostLeft", "fx/frost_left", {0, 0}, {0, 1}, {0, 0.5f}, true},
    {"frostRight", "fx/frost_right", {1, 0}, {1, 1}, {1, 0.5f}, true},
}};

/// The size beyond the anchors of a piece: top and bottom pieces span the width, side bands the
/// height left between them.
Vec2 SizeDelta(const PiecePlace& place, float edgeHeight, float sideWidth) {
  return place.side ? Vec2{sideWidth, -2 * edgeHeight} : Vec2{0, edgeHeight};
}

/// Fast at first, settling at the end: frost that spreads quickly and then slows.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

Node* FreezeOverlay::Build(Node* canvas) {
  Node* freeze = UiKit::Stretch("freeze", canvas);
  freeze->SetActive(false);
  Node* frost = UiKit::Stretch("frost", canvas);
  std::array<Node*, 4> pieces{};
  for (size_t i = 0; i < kPlaces.size(); ++i) {
    const PiecePlace& p = kPlaces[i];
    pieces[i] = Node::Create(p.name, frost);
    RectTransform& rect = RectTransform::Of(*pieces[i]);
    rect.SetAnchors(p.anchorMin, p.anchorMax);
    rect.SetPivot(p.pivot);
    rect.SetSizeDelta(SizeDelta(p, FrostLooks::kEdgeHeight, FrostLooks::kSideWidth));
    rect.SetAnchoredPosition({0, 0});
    pieces[i]->AddComponent<engine::RawImage>()->SetRaycastTarget(false);  // taps go through the frost
  }
  frost->AddComponent<FreezeOverlay>(freeze, pieces);
  return freeze;
}

FreezeOverlay::FreezeOverlay(Node* shown, std::array<Node*, 4> pieces) : overlay_(shown) {
  for (size_t i = 0; i < pieces.size(); ++i) pieces_[i].node = pieces[i];
}

void FreezeOverlay::Start() { Apply(); }

void FreezeOverlay::LateUpdate() {
  const Node* overlay = overlay_.Get();
  const bool frozen = overlay != nullptr && overlay->IsActiveSelf();
  const float step = engine::Time::unscaledDeltaTime;
  shown_ = frozen ? std::min(1.0f, shown_ + step / kGrowTime) : std::max(0.0f, shown_ - step / kThawTime);
  if (shown_ > 0) FitToScreen();
  Apply();
}

void FreezeOverlay::Apply() {
  const float eased = EaseOut(shown_);
  if (eased == applied_) return;  // the usual frame: no freeze, or the frost grown in and resting
  const bool draw = eased > 0;
  const bool drawnBefore = applied_ > 0;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    Node* piece = pieces_[i].node.Get();
    if (piece == nullptr) continue;
    if (applied_ < 0 || draw != drawnBefore) piece->SetActive(draw);
    if (!draw) continue;
    if (auto* image = piece->GetComponent<engine::RawImage>()) image->SetColor(image->color().WithAlpha(eased));
  }
  applied_ = eased;
}

void FreezeOverlay::FitToScreen() {
  // The window's size is what can change the pieces' pixels; the rects are read only then.
  const Vec2 window{static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
  if (window == fittedWindow_) return;
  RectTransform& frame = RectTransform::Of(GetNode());
  const Vec2 screen = frame.GetScreenRect().size, canvas = frame.rect().size;
  if (canvas.x <= 0 || screen.x < 1 || screen.y < 1) return;
  fittedWindow_ = window;
  const float pixelsPerUnit = screen.x / canvas.x;
  const float edgePixels = std::max(1.0f, std::round(FrostLooks::kEdgeHeight * pixelsPerUnit));
  const float sidePixels = std::max(1.0f, std::round(FrostLooks::kSideWidth * pixelsPerUnit));
  const float widthPixels = std::round(screen.x);
  const float sideLengthPixels = std::max(1.0f, std::round(screen.y) - 2 * edgePixels);
  engine::RenderSystem* render = engine::Engine::Get().GetSystem<engine::RenderSystem>();
  for (size_t i = 0; i < pieces_.size(); ++i) {
    Node* piece = pieces_[i].node.Get();
    if (piece == nullptr) continue;
    const PiecePlace& place = kPlaces[i];
    RectTransform::Of(*piece).SetSizeDelta(SizeDelta(place, edgePixels / pixelsPerUnit, sidePixels / pixelsPerUnit));
    auto* image = piece->GetComponent<engine::RawImage>();
    if (render == nullptr || image == nullptr) continue;  // nothing is drawn: no picture needed
    const engine::PixelSize size = place.side ? engine::PixelSize{static_cast<int>(sidePixels), static_cast<int>(sideLengthPixels)}
                                              : engine::PixelSize{static_cast<int>(widthPixels), static_cast<int>(edgePixels)};
    engine::TextureCache& looks = render->Looks();
    image->SetTexture(looks.Get(pieces_[i].look.Resolve(looks, place.look), size));
  }
}

}  // namespace grainfall
