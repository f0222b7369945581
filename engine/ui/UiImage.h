#pragma once
#include <string>

#include "engine/render/LookBinding.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

/// A look (a registered vector-art texture, baked at the size it is shown) or a plain colour
/// stretched over the rect, optionally cut down by a fill amount.
class UiImage : public Graphic {
 public:
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  /// Where the fill starts: Left/Right for horizontal, Bottom/Top for vertical, any for radial.
  enum class FillOrigin { Left, Right, Bottom, Top };

  const std::string& look() const { return look_; }
  /// Name of a look registered with the texture cache; empty draws the colour alone.
  void SetLook(std::string look) { look_ = std::move(look); }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  bool preserveAspect() const { return preserveAspect_; }
  /// Keeps the look's proportions inside the rect (placed by the pivot) instead of stretching it.
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  struct FillSettings {
    FillMethod method = FillMethod::Horizontal;
    FillOrigin origin = FillOrigin::Left;
    float amount = 1;
    bool clockwise = true;
  };
  /// Geometry of a filled rectangle: the part that `amount` uncovers, with texture coordinates of
  /// the whole rect. Radial fills sweep around the centre, angles taken in the rect's own
  /// proportions so that 0.25 is always one quarter of the rect.
  static UiMesh BuildFillMesh(UiRect rect, Color color, const FillSettings& fill);
  /// The rect the look occupies inside `rect`: all of it, or its aspect kept and placed by pivot.
  static UiRect FitAspect(UiRect rect, Vec2 lookSize, Vec2 pivot);

  void Paint(UiPainter& painter) const override;

 private:
  std::string look_;
  mutable LookBinding binding_;  ///< look_ resolved in the painter's texture cache
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine
