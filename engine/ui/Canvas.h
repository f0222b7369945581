#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Graphic;

/// One graphic in the order canvases draw it, with the screen clip of its masks (if any).
struct UiDrawItem {
  Graphic* graphic = nullptr;
  std::optional<UiRect> clip;
};

/// Root of a screen-space UI, drawn over the world cameras. Its node is laid over the screen: the
/// node's world space is screen pixels (y up from the bottom-left) and its local space is canvas
/// units, a reference resolution (1080×1920 by default) scaled to the screen. Put it on a root node;
/// the canvas drives that node's transform. A Canvas below another Canvas is part of the outer one.
class Canvas : public Component {
 public:
  Vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 r);
  /// 0 scales with the screen width, 1 with its height; between, a blend in log space.
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  /// Canvases draw (and take pointer events) in increasing sorting order; higher is on top.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

  /// Screen pixels per canvas unit for the current engine::Screen size.
  float ScaleFactor() const;
  /// Size of the canvas in canvas units (the screen divided by the scale factor).
  Vec2 Size() const;
  /// Scale factor for a screen of that size: 2^lerp(log2(w / refW), log2(h / refH), match).
  static float ScaleFactorFor(Vec2 screenPixels, Vec2 reference, float match);

  /// Lays the canvas node over the screen (position at its centre, scale = scale factor).
  void ApplyScreenPose() const;
  /// Is this the outermost canvas of its hierarchy?
  bool IsRootCanvas() const;

  /// Active root canvases of the loaded scene and the kept nodes, lowest sorting order first
  /// (ties keep hierarchy order).
  static std::vector<Canvas*> ActiveRootCanvases();
  /// Every active, enabled graphic of all active canvases, in drawing order (last is on top).
  static std::vector<UiDrawItem> CollectDrawOrder();
  /// Brings every RectTransform of every active canvas in line with its layout, parents first.
  /// Passes nothing by when nothing a layout reads has changed since the last time.
  static void SyncAllLayouts();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 referenceResolution_{1080, 1920};
  float match_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace engine
