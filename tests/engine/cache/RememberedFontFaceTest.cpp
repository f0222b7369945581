// The chosen font face kept between runs: read back while its file is unchanged, looked up
// again when the file changed or is gone, and never kept without a cache folder.
#include <gtest/gtest.h>

#include "engine/TempDir.h"
#include "engine/core/DiskCache.h"
#include "engine/render/FontLibrary.h"

namespace engine {
namespace {

class RememberedFontFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DiskCache::Use(cache.Path() / "cache");
    enginetest::WriteFile(fontFile, "not really a font, but a file with a size");
  }
  void TearDown() override { DiskCache::Use(std::nullopt); }

  enginetest::TempDir cache;
  std::filesystem::path fontFile = cache / "fonts/face.ttc";
  FontFace face{fontFile.string(), 2, "Some Family"};
};

TEST_F(RememberedFontFaceTest, ReadsBackTheFaceWhileItsFileIsUnchanged) {
  EXPECT_FALSE(FontLibrary::RememberedFace().has_value());
  FontLibrary::RememberFace(face);
  const std::optional<FontFace> back = FontLibrary::RememberedFace();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->path, face.path);
  EXPECT_EQ(back->index, 2);
  EXPECT_EQ(back->family, "Some Family");
}

TEST_F(RememberedFontFaceTest, ForgetsTheFaceWhenItsFileChangesOrGoes) {
  FontLibrary::RememberFace(face);
  enginetest::WriteFile(fontFile, "another font of another size");
  EXPECT_FALSE(FontLibrary::RememberedFace().has_value());

  FontLibrary::RememberFace(face);
  ASSERT_TRUE(FontLibrary::RememberedFace().has_value());
  std::filesystem::remove(fontFile);
  EXPECT_FALSE(FontLibrary::RememberedFace().has_value());
}

TEST_F(RememberedFontFaceTest, KeepsNothingWithoutACacheFolder) {
  DiskCache::Use(std::nullopt);
  FontLibrary::RememberFace(face);
  DiskCache::Use(cache.Path() / "cache");
  EXPECT_FALSE(FontLibrary::RememberedFace().has_value());
}

}  // namespace
}  // namespace engine
