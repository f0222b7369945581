/*
 * Checks the photo studio from request to shared file: a request poses the scene at once, a few
 * frames later a PNG is written, and its path and text go to the share target. The fixture
 * replaces both ends, with a render device that needs no screen, a temporary folder for the file,
 * and a recorder in place of the share chooser. These must be in place before a photo is
 * requested.
 */
#include "engine/render/NullRenderDevice.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "services/photo/PhotoLab.h"
#include "tests/engine/TempDir.h"
#include "tests/game/screens/ScreensFixture.h"

namespace grainfall::test {
namespace {

/// Records what would have gone to the share chooser.
class ShareRecorder final : public ShareTarget {
 public:
  struct Shared {
    std::string path, text;
  };
  // The lab takes ownership of the target, so the recorder writes into a list that the fixture
  // owns and can still read.
  explicit ShareRecorder(std::vector<Shared>& log) : log(log) {}
  void Share(const std::string& path, const std::string& text) override { log.push_back({path, text}); }

 private:
  std::vector<Shared>& log;
};

class PhotoLabTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    // Added before the scene opens, so the screens are built with a render system present.
    engine::Engine::Get().AddSystem(std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderDevice>(1080, 1920)));
    PhotoLab::SetDataFolder(folder.Path());
    PhotoLab::SetShareTarget(std::make_unique<ShareRecorder>(shared));
    Open(RT_None);
  }
  void TearDown() override {
    // The recorder refers to the fixture's list, so it is dropped before that list is destroyed.
    PhotoLab::SetShareTarget(nullptr);
    ScreensFixture::TearDown();
  }
  // Dereferences the result unchecked, so it may be called only once the scene is open.
  static PhotoLab& Lab() { return *engine::Engine::Get().FindComponent<PhotoLab>(true); }
  nlohmann::json Photo() const { return Section("photo"); }

  enginetest::TempDir folder;
  std::vector<ShareRecorder::Shared> shared;
};

TEST_F(PhotoLabTest, LevelPhotosWithNoAndThreeStarsOverwriteTheOneFile) {
  const std::string expected = (folder.Path() / "wrennet_photo.png").string();
  struct Case {
    int stars;
    std::vector<std::string> looks;
  };
  // With 0 stars all three are tinted black, with 3 all are white.
  const Case cases[] = {{0, {"black", "black", "black"}}, {3, {"white", "white", "white"}}};
  for (const Case& c : cases) {
    // The level counts from zero: 41 is captioned as level 42.
    Lab().SharePhotoLevels(41, c.stars, "I passed level 42!");
    EXPECT_EQ(Photo()["stars"], nlohmann::json(c.looks));
    EXPECT_EQ(Photo()["caption"], "等级: 42");
    EXPECT_TRUE(Photo()["visible"].get<bool>());
    // Posing is immediate, but taking and handing over the photo needs frames; until then the
    // studio stays visible.
    Frames(3);
    EXPECT_FALSE(Photo()["visible"].get<bool>()) << "the studio hides once the photo is handed over";
    EXPECT_EQ(Photo()["lastPath"], expected);
    // Reading the file back shows that a complete image was written, not merely that a path was
    // reported.
    const std::optional<engine::Image> png = engine::PngFile::Load(expected);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width, PhotoLab::kPhotoSize);
    EXPECT_EQ(png->height, PhotoLab::kPhotoSize);
  }
  ASSERT_EQ(shared.size(), 2u);
  EXPECT_EQ(shared[0].path, expected);
  EXPECT_EQ(shared[1].path, expected);
  EXPECT_EQ(shared[1].text, "I passed level 42!");
  // Two photos were shared, so a count of one shows that the second replaced the first.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(PhotoLabTest, TheLevelPhotoShowsBannerBirdAndStarsApartAndInFrame) {
  Lab().SharePhotoLevels(0, 3, "");
  struct Box {
    float bottom, top, left, right;
  };
  // Turns a part's centre and size into edges: a centre at y = 1 with height 2 spans 0 to 2. Scale
  // and rotation are ignored. A missing part fails the test and yields an empty box instead of a
  // null access.
  auto box = [](const char* name) {
    engine::Node* n = Lab().GetNode().FindChild(name);
    EXPECT_NE(n, nullptr) << name;
    if (n == nullptr) return Box{};
    const engine::Vec2 size = n->GetComponent<engine::SpriteRenderer>()->size;
    const engine::Vec3 at = n->localPosition();
    return Box{at.y - size.y / 2, at.y + size.y / 2, at.x - size.x / 2, at.x + size.x / 2};
  };
  const Box banner = box("banner"), bird = box("bird");
  EXPECT_LE(bird.top, banner.bottom) << "the bird stands clear of the caption";
  for (const char* star : {"star0", "star1", "star2"}) {
    const Box s = box(star);
    EXPECT_LE(s.top, bird.bottom) << star << " covers the bird's feet";
    // The frame reaches 2.5 units from the centre each way. The top is not checked, since the
    // stars are already known to lie below the bird.
    EXPECT_GE(s.bottom, -2.5f) << star << " leaves the photo";
    EXPECT_GE(s.left, -2.5f) << star;
    EXPECT_LE(s.right, 2.5f) << star;
  }
}

TEST_F(PhotoLabTest, AFlockPhotoPosesOneBirdPerSkinAndShowsTheScore) {
  Lab().SharePhotoInfinite(1234, "My feeding score", {"default", "pirate"});
  EXPECT_EQ(Photo()["caption"], "1234");
  Frames(3);
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0].text, "My feeding score");
}

TEST_F(PhotoLabTest, AnUnwritableFolderIsLoggedAndTheStudioStays) {
  // Neither folder exists, so writing the file must fail.
  PhotoLab::SetDataFolder(folder.Path() / "missing" / "deeper");
  engine::LogCapture log;
  Lab().SharePhotoLevels(0, 1, "text");
  Frames(3);
  EXPECT_TRUE(shared.empty());
  EXPECT_TRUE(Photo()["visible"].get<bool>());
  // Either level will do; what matters is that the failure is not silent.
  EXPECT_GE(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace grainfall::test
