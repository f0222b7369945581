/*
 * Draws small scenes on a hidden SDL device and checks the colours of chosen pixels. Each test
 * places components on nodes, sets their fields, then calls CaptureScreen, which draws the scene
 * and returns it as an image; At turns a world position into a pixel and compares it. Looks must
 * be registered and fields set before the capture that should show them. Samples are taken well
 * inside or well outside a shape, so smoothed edges do not affect the result. Some tests also read
 * the log, or save the image and load it again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngFile.h"
#include "engine/render/QuadMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

using testkit::PixelNear;

constexpr Color kSky = Color::Hex(0x203040);
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

// Fills its whole unit area with one colour, so a sample anywhere inside a sprite with this look
// gives exactly that colour. The colour is captured by value, which keeps the lambda usable after
// this function returns.
VectorArt FlatSquare(const std::string& name, Color color) {
  return VectorArt::FromDrawing(name, {1, 1}, [color](Canvas2D& c) {
    c.Rect(0, 0, 1, 1);
    c.SetColor(color);
    c.Fill();
  });
}

// A 200 × 200 offscreen screen, one camera of half-height 5 at the origin: 20 pixels per unit,
// world (x, y) at pixel (100 + 20 x, 100 - 20 y).
class SceneRenderingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    auto device = testkit::OpenTestDevice(200, 200);
    // A fatal failure here leaves SetUp, and GoogleTest then skips the test body, so no test runs
    // with the null system and camera pointers.
    ASSERT_NE(device, nullptr);
    Engine::Get().AddSystem(std::make_unique<RenderSystem>(std::move(device)));
    system = Engine::Get().GetSystem<RenderSystem>();
    camera = Node::Create("Main Camera")->AddComponent<Camera>();
    camera->backgroundColor = kSky;
  }
  void TearDown() override { Engine::Get().Reset(); }

  // Returns the component rather than the node, so a test can go on to set its fields; they take
  // effect at the next capture.
  template <typename T>
  static T* Place(const std::string& name, Vec3 position) {
    Node* node = Node::Create(name);
    node->SetPosition(position);
    return node->AddComponent<T>();
  }
  // World y points up and image y points down, hence the minus sign: world (3, -3) is pixel (160,
  // 160).
  static Vec2 Pixel(Vec2 world) { return {100 + 20 * world.x, 100 - 20 * world.y}; }
  // The casts drop the fraction, so a sample can land up to a pixel off; keep sampled points more
  // than 0.05 units from an edge.
  static ::testing::AssertionResult At(const Image& shot, Vec2 world, Color expected, int tolerance = 8) {
    Vec2 p = Pixel(world);
    return PixelNear(shot, static_cast<int>(p.x), static_cast<int>(p.y), expected, tolerance);
  }

  // Both are borrowed from the engine and must not be used after Reset.
  RenderSystem* system = nullptr;
  Camera* camera = nullptr;
};

TEST_F(SceneRenderingTest, EachKindOfRendererDrawsWhereItsNodeIs) {
  auto* circle = Place<ShapeRenderer>("circle", {-3, 3, 0});
  circle->SetCircle(1);
  circle->color = kRed;
  auto* panel = Place<ShapeRenderer>("panel", {3, 3, 0});
  // Centred on (3, 3), the panel spans y 2 to 4. At y 2.1 the gradient is 5% of the way from blue
  // to yellow, giving (0.05, 0.05, 0.95), and at y 3.9 it is 95%.
  panel->SetRoundedRect({2, 2}, 0.3f);
  panel->fill = ShapeRenderer::Fill::VerticalGradient;
  panel->color = Color{0, 0, 1, 1};
  panel->gradientEnd = Color{1, 1, 0, 1};
  system->Looks().Register(FlatSquare("green", kGreen));
  auto* sprite = Place<SpriteRenderer>("sprite", {-3, -3, 0});
  sprite->look = "green";
  sprite->size = {2, 2};
  auto* quad = Place<QuadMesh>("quad", {3, -3, 0});
  // A diamond of half-diagonal 1. The sample at (3.8, -3.8) lies 0.8 off centre on both axes:
  // inside the bounding square but outside the diamond, since 0.8 + 0.8 exceeds 1. A quad drawn as
  // its bounding box would fail there.
  quad->SetVertices({Vec2{0, -1}, Vec2{1, 0}, Vec2{0, 1}, Vec2{-1, 0}});
  quad->color = Color{1, 0, 1, 1};
  auto* line = Place<LineRenderer>("line", {0, 0, 0});
  line->useWorldSpace = true;
  line->SetPositions({{-4, 0}, {4, 0}});
  // Half the width is 0.2, so y 0 is on the line and y 0.5 is clear of it.
  line->width = 0.4f;

  Image shot = system->CaptureScreen();
  ASSERT_EQ(shot.width, 200);
  ASSERT_EQ(shot.height, 200);
  EXPECT_TRUE(At(shot, {-3, 3}, kRed));
  EXPECT_TRUE(At(shot, {-3, 4.3f}, kSky)) << "outside the circle";
  EXPECT_TRUE(At(shot, {3, 2.1f}, Color{0.05f, 0.05f, 0.95f, 1}, 16)) << "gradient bottom";
  EXPECT_TRUE(At(shot, {3, 3.9f}, Color{0.95f, 0.95f, 0.05f, 1}, 16)) << "gradient top";
  EXPECT_TRUE(At(shot, {-3, -3}, kGreen));
  EXPECT_TRUE(At(shot, {3, -3}, Color{1, 0, 1, 1}));
  EXPECT_TRUE(At(shot, {3.8f, -3.8f}, kSky)) << "outside the diamond";
  EXPECT_TRUE(At(shot, {-1.5f, 0}, Color::White()));
  EXPECT_TRUE(At(shot, {-1.5f, 0.5f}, kSky)) << "beyond the line's half width";
}

// In the pair at x 0, z alone would put the green sprite behind (5 against -5), so its higher
// order must win. In the pair at x 2 the orders are equal, so z decides and the sprite at z 0
// covers the one at z 1.
TEST_F(SceneRenderingTest, HigherSortingOrderCoversLowerAndFarZIsBehind) {
  system->Looks().Register(FlatSquare("red", kRed));
  system->Looks().Register(FlatSquare("green", kGreen));
  auto* top = Place<SpriteRenderer>("top", {0, 0, 5});
  top->look = "green";
  top->sortingOrder = 1;
  auto* bottom = Place<SpriteRenderer>("bottom", {0, 0, -5});
  bottom->look = "red";
  auto* behind = Place<SpriteRenderer>("behind", {2, 0, 1});
  behind->look = "green";
  auto* inFront = Place<SpriteRenderer>("in front", {2, 0, 0});
  inFront->look = "red";
  Image shot = system->CaptureScreen();
  EXPECT_TRUE(At(shot, {0, 0}, kGreen));
  EXPECT_TRUE(At(shot, {2, 0}, kRed));
}

TEST_F(SceneRenderingTest, PictureDrawnByACameraShowsOnASprite) {
  auto picture = std::make_shared<RenderTexture>(64, 64);
  // Far outside the main camera's view, which reaches 5 units from the origin, so the subject can
  // only appear on screen through the picture.
  auto* photoCamera = Place<Camera>("Photo Camera", {100, 100, 0});
  photoCamera->target = picture;
  photoCamera->backgroundColor = Color{1, 0.5f, 0, 1};
  photoCamera->orthographicSize = 1;
  auto* subject = Place<ShapeRenderer>("subject", {100, 100, 0});
  subject->SetCircle(0.5f);
  subject->color = Color{0, 0, 1, 1};
  auto* photo = Place<SpriteRenderer>("photo", {0, 0, 0});
  photo->picture = picture;
  // The picture covers 2 by 2 units (half-height 1, square target) and is shown at 4 by 4, so
  // everything doubles: the circle of radius 0.5 appears with radius 1, and the corner sample at
  // 1.8 shows background.
  photo->size = {4, 4};
  Image shot = system->CaptureScreen();
  EXPECT_TRUE(At(shot, {0, 0}, Color{0, 0, 1, 1}, 12)) << "the subject in the middle of the photo";
  EXPECT_TRUE(At(shot, {-1.8f, 1.8f}, Color{1, 0.5f, 0, 1}, 12)) << "the photo camera's background at its corner";
  EXPECT_TRUE(At(shot, {-3, 0}, kSky)) << "outside the photo";
}

/// An after-image: a camera's picture of a figure on a clear ground, shown by a particle.
struct AfterImageCase {
  const char* name;
  BlendMode blend;
};

// Reuses the scene fixture and runs each test once per blend mode.
class AfterImageTest : public SceneRenderingTest, public ::testing::WithParamInterface<AfterImageCase> {};

TEST_P(AfterImageTest, TheClearGroundAroundTheFigureLeavesNoSquareOverTheScene) {
  auto picture = std::make_shared<RenderTexture>(64, 64);
  auto* photoCamera = Place<Camera>("Photo Camera", {100, 100, 0});
  photoCamera->target = picture;
  // Zero alpha as well as zero colour: the ground must add nothing to the scene under either blend
  // mode.
  photoCamera->backgroundColor = Color{0, 0, 0, 0};
  photoCamera->orthographicSize = 1;
  auto* subject = Place<ShapeRenderer>("subject", {100, 100, 0});
  subject->SetCircle(0.5f);
  subject->color = Color{0, 0, 1, 1};
  ParticleSettings s;
  s.burstCount = 1;
  s.maxParticles = 1;
  // Equal minimum and maximum values remove the randomness: one particle of size 4 that does not
  // move, keeps its colour and outlives the test.
  s.lifetimeMin = s.lifetimeMax = 10;
  s.speedMin = s.speedMax = 0;
  s.startSizeMin = s.startSizeMax = 4;
  s.colorOverLife = {{0, Color{1, 0.6f, 0.2f, 0.9f}}, {1, Color{1, 0.6f, 0.2f, 0.9f}}};
  s.picture = picture;
  s.blend = GetParam().blend;
  Node* trailNode = Node::Create("trail");
  auto* trail = trailNode->AddComponent<ParticleSystem>(s);
  system->CaptureScreen();  // the picture is taken
  trail->Play();
  trail->Simulate(0.01f);
  Image shot = system->CaptureScreen();
  EXPECT_FALSE(At(shot, {0, 0}, kSky)) << "the figure shows";
  // The particle doubles the picture, so the figure has radius 1 and the square reaches 2. These
  // four points lie between the two, at distances from 1.2 to about 2.5, and a tolerance of 1
  // catches even a faint tint.
  for (Vec2 corner : {Vec2{-1.8f, 1.8f}, Vec2{1.8f, -1.8f}, Vec2{-1.2f, 0}, Vec2{0, 1.4f}})
    EXPECT_TRUE(At(shot, corner, kSky, 1)) << "clear ground of the picture at (" << corner.x << ", " << corner.y << ")";
}

// The lambda supplies the last part of each test's name, so the case names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Blends, AfterImageTest,
                         ::testing::Values(AfterImageCase{"normal", BlendMode::Normal},
                                           AfterImageCase{"additive", BlendMode::Additive}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneRenderingTest, SkeletonSlotsDrawInOrderThroughItsRenderer) {
  system->Looks().Register(FlatSquare("green", kGreen));
  // With the node at (-2, 0) the green body spans x -3 to -1 and y -1 to 1. The mark bone puts the
  // red square's centre at (-1.5, 0.5), turned by 45 degrees. The sample at (-2.6, -0.6) therefore
  // meets only the body, while (-1.5, 0.5) meets both and must show the later slot.
  std::shared_ptr<const SkeletonData> rig = SkeletonBuilder("badge")
                                                .Bone("root", "", 0, 0)
                                                .Bone("mark", "root", 0.5f, 0.5f, 45)
                                                .Slot("body", "root", "body")
                                                .Slot("mark", "mark", "mark")
                                                .Region("body", "body", "green", 0, 0, 2, 2)
                                                .Polygon("mark", "mark", {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}}, kRed)
                                                .Build();
  Node* node = Node::Create("badge");
  node->SetPosition({-2, 0, 0});
  node->AddComponent<SkeletonAnimation>(rig)->Advance(0);
  node->AddComponent<SkeletonRenderer>();
  // Animated but given no renderer: nothing may appear at (3, 0), and the log must name this node.
  Node* undrawn = Node::Create("undrawn");
  undrawn->AddComponent<SkeletonAnimation>(rig)->Advance(0);
  undrawn->SetPosition({3, 0, 0});

  LogCapture log;
  Image shot = system->CaptureScreen();
  EXPECT_TRUE(At(shot, {-2.6f, -0.6f}, kGreen));
  EXPECT_TRUE(At(shot, {-1.5f, 0.5f}, kRed)) << "the later slot covers the earlier";
  EXPECT_TRUE(At(shot, {-2.5f, 1.3f}, kSky));
  EXPECT_TRUE(At(shot, {3, 0}, kSky));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'undrawn' has no SkeletonRenderer"));
}

TEST_F(SceneRenderingTest, AFigureDestroyedThisFrameIsNotTakenForOneWithoutARenderer) {
  std::shared_ptr<const SkeletonData> rig =
      SkeletonBuilder("flash").Bone("root", "", 0, 0).Slot("body", "root", "body").Build();
  Node* flash = Node::Create("flash");
  flash->AddComponent<SkeletonAnimation>(rig)->Advance(0);
  flash->AddComponent<SkeletonRenderer>();
  Destroy(flash);  // as a routine does before the frame is drawn

  LogCapture log;
  system->CaptureScreen();
  // The warning checked in the test above contains this word, so raising it for the destroyed node
  // would fail here.
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "SkeletonRenderer"));
}

TEST_F(SceneRenderingTest, ScreenshotOfSpritesTextAndParticlesIsWrittenAsPng) {
  system->Looks().Register(VectorArt::FromDrawing("seed", {10, 10}, [](Canvas2D& c) {
    c.Ellipse(5, 5, 3.5f, 4.5f);
    c.SetRadialGradient({4, 3.5f}, 5, {{0, Color::Hex(0xffd35c)}, {1, Color::Hex(0xe07b00)}});
    // Keeps the ellipse as the current path, so the Stroke below can outline it.
    c.FillPreserve();
    c.SetColor(Color::Hex(0x3a2200));
    c.Stroke(0.5f);
  }));
  for (int i = 0; i < 3; ++i) {
    auto* seed = Place<SpriteRenderer>("seed", {-2.0f + 2.0f * i, 2, 0});
    seed->look = "seed";
    seed->size = {1.2f, 1.5f};
  }
  const RasterizedText& title = system->Text().Rasterize("新纪录 最高: 42", {.pixelSize = 24, .outlinePixels = 2});
  ASSERT_NE(title.texture, nullptr);
  auto* label = Place<SpriteRenderer>("label", {0, -1, 0});
  label->texture = title.texture;
  // Text is measured in pixels and the camera shows 20 pixels per unit, so dividing by 20 draws
  // the label at its own size.
  label->size = Vec2{static_cast<float>(title.metrics.width), static_cast<float>(title.metrics.height)} / 20.0f;
  auto* burst = Place<ParticleSystem>("burst", {0, -3, 0});
  burst->settings = {.burstCount = 40, .lifetimeMin = 2, .lifetimeMax = 2, .speedMin = 1, .speedMax = 2,
                     .startSizeMin = 0.2f, .startSizeMax = 0.3f,
                     .colorOverLife = {{0, Color::Hex(0xfff27a)}, {1, Color::Hex(0xff8a00).WithAlpha(0)}}};
  burst->Play();
  // Twenty frames are a third of a second, well within the two-second lifetime, so the particles
  // have spread but are still near their first, opaque colour.
  for (int i = 0; i < 20; ++i) Engine::Get().RunFrame(1.0 / 60);
  ASSERT_FALSE(burst->Particles().empty());

  Image shot = system->CaptureScreen();
  // The process id keeps test runs going on at the same time from overwriting each other's file.
  const auto path = std::filesystem::temp_directory_path() / ("grainfall_smoke_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(PngFile::Save(shot, path.string()));
  std::optional<Image> loaded = PngFile::Load(path.string());
  // Removed before the checks, so a failed load leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->width, 200);
  EXPECT_EQ(loaded->height, 200);
  EXPECT_FALSE(loaded->IsUniform());
  // The seed's middle (5, 5) is about 1.8 from the gradient's centre, 36% of its radius of 5,
  // which gives roughly (244, 179, 59). That is within 60 per channel of the expected (245, 166,
  // 35).
  EXPECT_TRUE(At(shot, {0, 2}, Color::Hex(0xf5a623), 60)) << "a seed's warm body";
  // The label's white glyphs and the particles' warm dots stand out against the sky.
  int bright = 0, warm = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      Color c = shot.ColorAt(x, y);
      // The label is centred on y -1, pixel row 120, and the burst starts at y -3, row 160, so the
      // two bands keep their counts apart. The seeds, around row 60, fall in neither.
      if (y > 110 && y < 130) bright += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
      if (y > 140) warm += c.r > 0.8f && c.b < 0.5f;
    }
  EXPECT_GT(bright, 30);
  EXPECT_GT(warm, 30);
}

}  // namespace
}  // namespace engine
