// Layouts and world poses are kept between frames and worked out again only after something
// they are made from changed: each change below must still show in what is painted or read.
#include <memory>

#include "UiTestSupport.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiPainter.h"

namespace engine::test {
namespace {

/// Keeps the lower-left corner of every look it is asked to paint, by look name.
class CornerPainter final : public UiPainter {
 public:
  std::vector<std::pair<std::string, Vec2>> painted;
  float LineWidth(std::string_view, float) override { return 0; }
  float LineHeight(float size) override { return size; }
  void SetClip(std::optional<UiRect>) override {}
  void DrawLook(const UiMesh& mesh, const std::string& look, Vec2) override {
    if (!mesh.vertices.empty()) painted.emplace_back(look, mesh.vertices[0].position);
  }
  void DrawTexture(const UiMesh&, const Texture*) override {}
  void DrawTextLine(const UiTextLine&) override {}
  Vec2 LookSize(const std::string&) override { return {}; }
};

/// Moves its node through the transform in Update, as tweens and bobbing effects do.
class Slider : public Component {
 public:
  Vec3 to{};
  bool go = false;

 protected:
  void Update() override {
    if (go) GetNode().SetLocalPosition(to);
  }
};

class LayoutUpdateTest : public UiTest {
 protected:
  CornerPainter* InstallPainter() {
    auto painter = std::make_unique<CornerPainter>();
    CornerPainter* kept = painter.get();
    UiEventSystem::Install().SetPainter(std::move(painter));
    return kept;
  }
  static Vec2 PaintedAt(const CornerPainter& painter, const std::string& look) {
    for (auto it = painter.painted.rbegin(); it != painter.painted.rend(); ++it)
      if (it->first == look) return it->second;
    ADD_FAILURE() << look << " was not painted";
    return {};
  }
  static UiImage* Picture(Node& parent, const std::string& look, Vec2 position, Vec2 size) {
    RectTransform& rt = MakeRect(parent, look, position, size);
    UiImage* image = rt.GetNode().AddComponent<UiImage>();
    image->SetLook(look);
    return image;
  }
};

TEST_F(LayoutUpdateTest, WhatChangesBetweenFramesIsPaintedWhereItNowIs) {
  Canvas* canvas = MakeCanvas();
  CornerPainter* painter = InstallPainter();
  UiImage* box = Picture(canvas->GetNode(), "box", {0, 0}, {100, 100});
  Slider* slider = box->GetNode().AddComponent<Slider>();
  RectTransform& panel = MakeRect(canvas->GetNode(), "Panel", {0, 0}, {400, 400});
  UiImage* corner = Picture(panel.GetNode(), "corner", {0, 0}, {10, 10});
  RectTransform::Of(corner->GetNode()).SetAnchors({1, 1}, {1, 1});  // the panel's upper-right corner
  Frame();
  EXPECT_EQ(PaintedAt(*painter, "box"), (Vec2{490, 910}));
  EXPECT_EQ(PaintedAt(*painter, "corner"), (Vec2{735, 1155}));

  // Moved through its transform in Update: painted at its new place in that same frame.
  slider->to = {100, 50, 0};
  slider->go = true;
  Frame();
  EXPECT_EQ(PaintedAt(*painter, "box"), (Vec2{590, 960}));

  // The panel grows while the corner is hidden: shown again, the corner follows the new size.
  corner->GetNode().SetActive(false);
  Frame();
  panel.SetSizeDelta({600, 600});
  Frame();
  corner->GetNode().SetActive(true);
  Frame();
  EXPECT_EQ(PaintedAt(*painter, "corner"), (Vec2{835, 1255}));

  // The screen halves: the canvas scales and everything on it follows.
  Screen::width = 540;
  Screen::height = 960;
  Frame();
  EXPECT_EQ(PaintedAt(*painter, "box"), (Vec2{295, 480}));
  EXPECT_EQ(PaintedAt(*painter, "corner"), (Vec2{417.5f, 627.5f}));

  // A new reference resolution rescales the canvas too.
  canvas->SetReferenceResolution({540, 960});
  Frame();
  EXPECT_EQ(PaintedAt(*painter, "box"), (Vec2{320, 480}));
}

TEST_F(LayoutUpdateTest, WhatIsPaintedFollowsEnabledFlagsAndTheOrderOfCanvases) {
  Canvas* lower = MakeCanvas("Lower");
  Canvas* upper = MakeCanvas("Upper");
  upper->SetSortingOrder(1);
  CornerPainter* painter = InstallPainter();
  UiImage* back = Picture(lower->GetNode(), "back", {0, 0}, {100, 100});
  Picture(upper->GetNode(), "front", {0, 0}, {100, 100});
  auto paintedLooks = [painter] {
    painter->painted.clear();
    Frame();
    std::vector<std::string> looks;
    for (auto& [look, corner] : painter->painted) looks.push_back(look);
    return looks;
  };
  using Looks = std::vector<std::string>;
  EXPECT_EQ(paintedLooks(), (Looks{"back", "front"}));
  back->SetEnabled(false);
  EXPECT_EQ(paintedLooks(), (Looks{"front"}));
  back->SetEnabled(true);
  EXPECT_EQ(paintedLooks(), (Looks{"back", "front"}));
  lower->SetSortingOrder(2);
  EXPECT_EQ(paintedLooks(), (Looks{"front", "back"}));
  upper->SetEnabled(false);
  EXPECT_EQ(paintedLooks(), (Looks{"back"}));
}

TEST_F(LayoutUpdateTest, WorldPosesFollowEveryChangeAboveThem) {
  Node* top = Node::Create("Top");
  Node* middle = Node::Create("Middle", top);
  Node* leaf = Node::Create("Leaf", middle);
  leaf->SetLocalPosition({1, 0, 0.5f});
  auto expectLeafAt = [&](Vec2 where, float z, const char* step) {
    SCOPED_TRACE(step);
    Vec3 p = leaf->GetPosition();
    EXPECT_NEAR(p.x, where.x, 1e-5f);
    EXPECT_NEAR(p.y, where.y, 1e-5f);
    EXPECT_NEAR(p.z, z, 1e-5f);
    // The kept matrix is the product up the chain, worked out afresh here.
    Affine2 fresh;
    for (const Node* n = leaf; n != nullptr; n = n->GetParent())
      fresh = Affine2::Trs(n->localPosition().xy(), n->localRotation(), n->localScale().xy()) * fresh;
    Affine2 kept = leaf->WorldMatrix();
    EXPECT_NEAR(kept.a, fresh.a, 1e-5f);
    EXPECT_NEAR(kept.b, fresh.b, 1e-5f);
    EXPECT_NEAR(kept.tx, fresh.tx, 1e-5f);
    EXPECT_NEAR(kept.ty, fresh.ty, 1e-5f);
  };
  expectLeafAt({1, 0}, 0.5f, "at rest");
  top->SetLocalPosition({0, 2, 1});
  expectLeafAt({1, 2}, 1.5f, "top moved");
  top->Rotate(90);
  expectLeafAt({0, 3}, 1.5f, "top turned");
  middle->SetLocalScale(2);
  expectLeafAt({0, 4}, 1.5f, "middle scaled");
  EXPECT_NEAR(leaf->GetRotation(), 90, 1e-5f);
  EXPECT_NEAR(leaf->GetLossyScale().x, 2, 1e-5f);

  Node* other = Node::Create("Other");
  other->SetLocalPosition({10, 0, 0});
  leaf->SetParent(other, /*keepWorld=*/false);
  expectLeafAt({11, 0}, 0.5f, "moved under another parent");
  leaf->SetPosition({3, 3, 0});
  expectLeafAt({3, 3}, 0, "placed in the world");
  other->Translate({1, 0, 0});
  expectLeafAt({4, 3}, 0, "new parent moved");
}

}  // namespace
}  // namespace engine::test
