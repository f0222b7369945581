/*
 * Checks where a shared photo is copied and which folder the toast names, using real files in a
 * temporary home. The fixture points HOME there and clears XDG_CONFIG_HOME before each test, so
 * the lookup of the pictures folder depends on what the test creates. Share() is judged by the
 * files it leaves and the toast it shows, while PicturesFolder() and Readable() are also called
 * directly. The old environment comes back when the fixture is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/Strings.h"
#include "engine/core/Engine.h"
#include "engine/ui/Toast.h"
#include "services/photo/DesktopShare.h"
#include "tests/engine/TempDir.h"

namespace grainfall::test {
namespace {

/// Sets an environment variable for the test's life and puts the old value back.
class ScopedEnv {
 public:
  // Keeps the `name` pointer without copying the text, so it must outlive this object, as the
  // string literals used here do. An empty `value` option removes the variable.
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name(name) {
    // Copied into a string because setenv() may invalidate what getenv() returned. A variable that
    // was not set leaves `before` empty, and the destructor then unsets it instead of setting it
    // to "".
    if (const char* old = std::getenv(name)) before = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (before) {
      setenv(name, before->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // A copy would restore the variable a second time, possibly over a newer value.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name;
  std::optional<std::string> before;
};

/// A home folder of its own, with the photo written in the game's data folder inside it.
class DesktopShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Get().Reset();
    enginetest::WriteFile(photo, "not really a png");
  }
  void TearDown() override { engine::Engine::Get().Reset(); }
  std::string Toast() const {
    const nlohmann::json toast = engine::Toast::Snapshot();
    // With no toast the snapshot is null; the empty string then makes the comparison fail instead
    // of throwing.
    return toast.is_null() ? "" : toast["message"].get<std::string>();
  }

  // Must stay the first member: `photo` and `homeEnv` are built from it, and reverse destruction
  // restores the variables before the folder goes.
  enginetest::TempDir home;
  std::filesystem::path photo = home / ".local/share/grainfall/wrennet_photo.png";
  ScopedEnv homeEnv{"HOME", home.Path().string()};
  ScopedEnv configEnv{"XDG_CONFIG_HOME", std::nullopt};
  ScopedEnv displayEnv{"SDL_VIDEODRIVER", "offscreen"};  // no viewer is opened
};

TEST_F(DesktopShareTest, APhotoGoesIntoThePicturesFolderAndTheToastSaysSoInWords) {
  std::filesystem::create_directories(home / "Pictures");
  DesktopShare().Share(photo.string(), "Hey! I passed level 3 in Grainfall!");
  EXPECT_TRUE(std::filesystem::exists(home / "Pictures" / DesktopShare::kPicturesName));
  EXPECT_TRUE(std::filesystem::exists(photo)) << "the game's own copy stays";
  const std::string toast = Toast();
  // rfind() from position 0 gives 0 only if the toast starts with this text, so more words may
  // follow.
  EXPECT_EQ(toast.rfind(Strings::Format("toast.photoSavedPictures", {{"folder", "~/Pictures"}}), 0), 0u) << toast;
}

TEST_F(DesktopShareTest, TheUserDirsFileNamesThePicturesFolderAndBrokenLinesAreSkipped) {
  std::filesystem::create_directories(home / "Bilder");
  enginetest::WriteFile(home / ".config/user-dirs.dirs",
                        "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Gone\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  // The line for Gone lacks its closing quote and is passed over; the next one is used, with $HOME
  // replaced.
  EXPECT_EQ(DesktopShare::PicturesFolder(), home / "Bilder");
  // A named folder that does not exist falls back to ~/Pictures, and without that to none.
  enginetest::WriteFile(home / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Missing\"\n");
  // ~/Pictures does not exist yet either, so there is nothing to fall back to until the next step
  // creates it.
  EXPECT_EQ(DesktopShare::PicturesFolder(), std::nullopt);
  std::filesystem::create_directories(home / "Pictures");
  EXPECT_EQ(DesktopShare::PicturesFolder(), home / "Pictures");
}

TEST_F(DesktopShareTest, WithoutAPicturesFolderTheToastNamesTheGamesFolderAndNothingIsCreated) {
  DesktopShare().Share(photo.string(), "text");
  EXPECT_FALSE(std::filesystem::exists(home / "Pictures"));
  const std::string toast = Toast();
  EXPECT_EQ(toast.rfind(Strings::Format("toast.photoSavedGameFolder", {{"folder", "~/.local/share/grainfall"}}), 0), 0u)
      << toast;
}

TEST_F(DesktopShareTest, FoldersOutsideTheHomeAreShownWhole) {
  EXPECT_EQ(DesktopShare::Readable(home.Path() / "Pictures"), "~/Pictures");
  EXPECT_EQ(DesktopShare::Readable(home.Path()), "~");
  EXPECT_EQ(DesktopShare::Readable("/srv/photos"), "/srv/photos");
  // Shares the home's leading characters but is a sibling folder; a plain prefix test would turn
  // it into "~-other/x".
  EXPECT_EQ(DesktopShare::Readable(home.Path().string() + "-other/x"), home.Path().string() + "-other/x");
}

}  // namespace
}  // namespace grainfall::test
