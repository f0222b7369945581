#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

/// Places a UI node inside its parent's rectangle. The anchors are fractions of the parent rect
/// (equal anchors pin a point, different ones stretch); the pivot is the fraction of this rect that
/// the node's position names; anchoredPosition goes from the anchor reference point (the anchors
/// blended by the pivot) to the pivot; sizeDelta is the size beyond the anchors' span.
/// Rotation and scale come from the node's transform. The node's local x, y are derived from this
/// layout (and moving the node moves anchoredPosition); z is left alone.
class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  /// The node's RectTransform, added when missing.
  static RectTransform& Of(Node& node);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  /// Lower-left corner relative to the lower-left anchor; upper-right relative to the upper-right one.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  /// Sets the rect's width or height, keeping the anchors (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// This rectangle in the node's local space (canvas units; the pivot is the origin).
  UiRect rect() const;
  /// Node space → screen pixels (y up), after bringing the chain of parents up to date.
  Affine2 LocalToScreen() const;
  /// Corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vec2 (&corners)[4]) const;
  /// Bounding box on the screen, in pixels with y up from the bottom-left.
  UiRect GetScreenRect() const;
  /// Bounding box in canvas units from the canvas's lower-left corner.
  UiRect GetCanvasRect() const;
  /// Is the screen pixel inside the (possibly rotated) rectangle?
  bool ContainsScreenPoint(Vec2 screenPoint) const;

  /// Writes the node's local x, y from the layout. Called by the UI each frame and by the setters;
  /// a node moved through its transform since the last call keeps its new place.
  void SyncLayout() const;

  /// What a rect is worked out from beyond its own fields: the scene's shape (which parent,
  /// which canvas), the layout fields of every rect, the screen.
  struct LayoutKey {
    uint64_t layout = 0;
    uint64_t shape = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    bool operator==(const LayoutKey&) const = default;
  };
  static LayoutKey CurrentKey();
  /// Something every rect may depend on changed (a canvas's reference size or match).
  static void LayoutChanged() {
    ++layoutVersion_;
    ++sharedVersion_;
  }
  /// While painting, layouts are known to be up to date (the paint pass lays every canvas out
  /// first and painting moves nothing), so LocalToScreen need not bring each chain of parents
  /// up to date again. Held by the UI's paint pass.
  class PaintScope {
   public:
    PaintScope() { ++painting_; }
    ~PaintScope() { --painting_; }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
  };

 protected:
  void Awake() override;

 private:
  RectTransform* ParentRect() const;
  const Canvas* DrivingCanvas() const;
  /// Brings the kept parent, driving canvas and rect up to date with the key.
  void Refresh() const;
  UiRect WorkOutRect() const;
  Vec2 AnchorReference() const;
  void SyncChain() const;
  void SyncChildren() const;
  /// Drops the kept rects of this rect and of every rect below it: what a change of this one's
  /// fields can move. Rects elsewhere keep theirs.
  void ForgetKeptRects() const;
  template <typename Change>
  void Relayout(Change change) {
    SyncLayout();
    change();
    ++layoutVersion_;
    ForgetKeptRects();
    SyncLayout();
    SyncChildren();
  }
  /// The kept rects' key: like CurrentKey, but a rect's own change only forgets the rects it moves.
  static LayoutKey KeptKey();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  mutable Vec2 anchoredPosition_{};
  mutable Vec2 lastLocal_{};  ///< the local x, y this component last wrote
  mutable Vec2 lastReference_{};
  mutable bool written_ = false;
  // Kept between changes of the layout key (layouts are read far more often than changed).
  mutable LayoutKey keptFor_{};
  mutable RectTransform* keptParent_ = nullptr;
  mutable const Canvas* keptCanvas_ = nullptr;
  mutable UiRect keptRect_{};
  static inline uint64_t layoutVersion_ = 1;
  static inline uint64_t sharedVersion_ = 1;
  static inline int painting_ = 0;
};

}  // namespace engine
