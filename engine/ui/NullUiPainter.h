#pragma once
#include "engine/ui/UiPainter.h"

namespace engine {

/// The painter when no render device is present: draws nothing and knows no font, so text is
/// laid out as if every line had no width (nothing wraps or shrinks).
class NullUiPainter final : public UiPainter {
 public:
  float LineWidth(std::string_view, float) override { return 0; }
  float LineHeight(float size) override { return size * 1.2f; }
  void SetClip(std::optional<UiRect>) override {}
  void DrawLook(const UiMesh&, const std::string&, Vec2) override {}
  void DrawTexture(const UiMesh&, const Texture*) override {}
  void DrawTextLine(const UiTextLine&) override {}
  Vec2 LookSize(const std::string&) override { return {}; }
};

}  // namespace engine
