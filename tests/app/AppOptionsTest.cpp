// Command-line handling of the real binary.
#include <gtest/gtest.h>

#include "app/GrainfallProcess.h"
#include "engine/render/PngFile.h"

namespace {

using apptest::RunGrainfall;

// `mentions` is text the error output must contain, so the message has to point at the fault.
struct BadOptionCase {
  const char* name;
  std::vector<std::string> args;
  const char* mentions;
};

// googletest finds this by argument-dependent lookup and prints the case name in failures; without
// it the struct shows as raw bytes.
void PrintTo(const BadOptionCase& c, std::ostream* os) { *os << c.name; }

class BadOptionTest : public testing::TestWithParam<BadOptionCase> {};

TEST_P(BadOptionTest, ExitsTwoWithAClearMessage) {
  apptest::RunResult r = RunGrainfall(GetParam().args);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
}

// A row with --frames 1 is otherwise a complete headless run, which leaves the bad option as the
// only reason to refuse it. HeadlessWithNothingToDo has neither frames nor script, and its message
// must name both ways out.
const BadOptionCase kBadOptions[] = {
    {"Unknown", {"--headless", "--frames", "1", "--warp"}, "--warp"},
    {"ScreenNotWxH", {"--headless", "--frames", "1", "--screen", "1080by1920"}, "1080by1920"},
    {"ScreenZero", {"--headless", "--frames", "1", "--screen", "0x1920"}, "0x1920"},
    {"ClockSecondOutOfRange", {"--headless", "--frames", "1", "--clock-second", "60"}, "--clock-second"},
    {"MissingScript", {"--headless", "--script", "/nonexistent/grainfall/script.txt"}, "/nonexistent/grainfall/script.txt"},
    {"HeadlessWithNothingToDo", {"--headless"}, "--script FILE or --frames N"},
    {"FramesNotANumber", {"--headless", "--frames", "many"}, "--frames"},
    {"LevelInHexadecimal", {"--headless", "--frames", "1", "--level", "0x10"}, "not a decimal number"},
};

// The lambda's result ends the test name, as in
// Options/BadOptionTest.ExitsTwoWithAClearMessage/Unknown; googletest wants these unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Options, BadOptionTest, testing::ValuesIn(kBadOptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppOptions, NumbersWithLeadingZerosAreDecimal) {
  enginetest::TempDir data;
  // Level 010 is the eleventh level (number 10), never octal 8.
  const auto run = apptest::RunScript("until level.number == 10 5\n", data.Path(),
                                      {"--fresh-data", "--level", "010", "--clock-second", "007"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST(AppOptions, HelpListsTheOptionsAndExitsZero) {
  apptest::RunResult r = RunGrainfall({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  // Each option is only searched for in standard output, so wording and order are free to change.
  for (const char* option : {"--headless", "--data-dir", "--screen", "--clock-second", "--script", "--fullscreen",
                             "--fresh-data", "--frames", "--screenshot"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(AppOptions, HeadlessScreenshotIsAPictureOfTheHeadlessScreen) {
  enginetest::TempDir data;
  const auto png = data / "shot.png";
  apptest::RunResult r = RunGrainfall({"--headless", "--frames", "3", "--screen", "90x160", "--screenshot", png.string(),
                                       "--data-dir", data.Path().string()},
                                      {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::optional<engine::Image> picture = engine::PngFile::Load(png.string());
  // Fatal, because the lines below dereference the optional, which would be undefined when empty.
  ASSERT_TRUE(picture);
  // Unequal sides show up a swapped width and height.
  EXPECT_EQ(picture->width, 90);
  EXPECT_EQ(picture->height, 160);
}

// The same three variables are named as in the headless screenshot test, which must exit 0 where
// this windowed run exits 1.
TEST(AppOptions, WithoutADisplaySaysHowToRunAndExitsOne) {
  enginetest::TempDir data;
  apptest::RunResult r = RunGrainfall({"--frames", "1", "--data-dir", data.Path().string()},
                                      {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("no display available"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("xvfb-run"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

// Neither --headless nor a variable list is given, so the run takes the windowed path with the
// driver set by ctest.
TEST(AppOptions, WindowedRunOnTheOffscreenDriverRunsItsFrames) {
  enginetest::TempDir data;
  apptest::RunResult r = RunGrainfall({"--frames", "5", "--data-dir", data.Path().string()});  // ctest sets offscreen
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("starting in scene \"Scene1\""), std::string::npos) << r.err;
}

}  // namespace
