// The headless runner through the real binary: exit codes and the messages scripts are debugged by.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GrainfallProcess.h"

namespace {

using apptest::RunScript;

// One script with the exit code and the error line it must lead to. In the table below, 0 means
// that the script passed, 1 that it failed while running, and 2 that it was refused as badly
// written.
struct ExitCase {
  const char* name;
  const char* script;
  int exitCode;
  const char* message;  ///< the exact line on stderr; empty: no "line N:" message at all
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ScriptRunExitTest : public testing::TestWithParam<ExitCase> {};

TEST_P(ScriptRunExitTest, ExitsWithItsCodeAndMessage) {
  const ExitCase& c = GetParam();
  enginetest::TempDir data;
  apptest::RunResult r = RunScript(c.script, data.Path());
  EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
  if (*c.message != '\0') {
    // The line breaks on both sides make this match a whole line, so extra words before or after
    // the message fail the test.
    EXPECT_NE(r.err.find(std::string("\n") + c.message + "\n"), std::string::npos) << r.err;
  } else {
    // A passing script must not print "line " anywhere on stderr, so any log text containing it
    // would fail this check too.
    EXPECT_EQ(r.err.find("line "), std::string::npos) << r.err;
  }
}

// The frame counts follow from 60 frames a second: 3 frames and a wait of 1 s give 63, and 63 / 60
// is 1.05 s. In the block case 4 turns of 2 frames give 8, and steps of 3 then reach 20, where the
// loop stops. Blank and comment lines count towards the line numbers. The endless while runs no
// frames in its body, so a limit on turns, not on time, has to end it.
const ExitCase kExitCases[] = {
    {"Passes", "# warm up\nframes 3\nexpect frame == 3\nwait 1\nexpect frame == 63\nexpect time.time ~= 1.05\n", 0, ""},
    {"BlocksAndComments", "repeat 4 # four turns\n  frames 2\nend\nwhile frame < 20\n  frames 3\nend\nexpect frame == 20\n",
     0, ""},
    {"UntilAlreadyTrueRunsNoFrame", "frames 2\nuntil frame >= 2\nexpect frame == 2\n", 0, ""},
    {"MissingPathIsNull", "expect level.seeds.3.type == null\nexpect nodes.Gameplay.active == true\n", 0, ""},
    {"FailedExpect", "frames 4\n\nexpect frame == 5\nframes 1\n", 1, "line 3: expected frame == 5, got 4"},
    {"FailedExpectOnText", "expect scene == \"Menu\"\n", 1, "line 1: expected scene == \"Menu\", got \"Scene1\""},
    {"FailedExpectInsideBlock", "repeat 2\n  frames 1\n  expect frame < 2\nend\n", 1,
     "line 3: expected frame < 2, got 2"},
    {"UntilTimesOut", "until frame == -1 0.5\n", 1, "line 1: expected frame == -1 within 0.5 s, got 30"},
    {"UntilDefaultTimeout", "frames 1\nuntil scene == Menu\n", 1,
     "line 2: expected scene == Menu within 30 s, got \"Scene1\""},
    {"WhileLimit", "while frame >= 0\nend\n", 1, "line 1: while frame >= 0 still held after 100000 turns"},
    {"PressWithoutButton", "press Nowhere.Nothing\n", 1, "line 1: press: no button \"Nowhere.Nothing\" is shown"},
    {"UnknownCommand", "frames 1\njump 3\n", 2, "line 2: unknown command \"jump\""},
    {"NotANumber", "wait soon\n", 2, "line 1: wait: \"soon\" is not a number"},
    {"TooManyWords", "frames 1 2\n", 2, "line 1: frames takes 1 argument(s), got 2"},
    {"ConditionWithoutValue", "\nexpect frame ==\n", 2, "line 2: expect needs PATH OP VALUE"},
    {"UnknownComparison", "expect frame => 3\n", 2, "line 1: unknown comparison \"=>\" (use == != < <= > >= ~=)"},
    {"UnknownKey", "key Hyper\n", 2, "line 1: key: \"Hyper\" is not a key name"},
    {"BlockWithoutEnd", "frames 1\nrepeat 3\n  frames 1\n", 2, "line 2: this block has no end"},
    {"EndWithoutBlock", "end\n", 2, "line 1: end without repeat or while"},
    {"UnclosedQuote", "expect scene == \"Boot\n", 2, "line 1: a quoted word is not closed"},
    {"BadPrefType", "set-pref coins number 3\n", 2, "line 1: set-pref: the type is int, float or string, not \"number\""},
};

// Names each test after its case. GoogleTest needs these names to be unique and made of letters,
// digits or underscores, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptRunExitTest, testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptRun, ChecksEveryLineBeforeRunningAny) {
  enginetest::TempDir data;
  // Only the last line is wrong, so an empty stdout shows that the whole script was checked before
  // its first command ran.
  apptest::RunResult r = RunScript("dump frame\nframes 5\nframes x\n", data.Path());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");  // the dump on line 1 never ran
  EXPECT_NE(r.err.find("line 3: frames: \"x\" is not a whole number"), std::string::npos) << r.err;
}

TEST(ScriptRun, DumpPrintsOneJsonLinePerCall) {
  enginetest::TempDir data;
  apptest::RunResult r = RunScript("frames 2\ndump\ndump time\ndump nodes.Gameplay.active\ndump no.such.thing\n", data.Path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<nlohmann::json> lines;
  size_t start = 0;
  // Takes one line at a time, up to each line break. A dump spread over several lines would make
  // the parser throw, and text after the last break is not looked at.
  for (size_t end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(nlohmann::json::parse(r.out.substr(start, end - start)));
  ASSERT_EQ(lines.size(), 4u) << r.out;
  EXPECT_EQ(lines[0]["scene"], "Scene1");
  EXPECT_EQ(lines[0]["frame"], 2);
  // No frame runs between the dumps, so the time printed alone must equal the time inside the full
  // snapshot.
  EXPECT_EQ(lines[1], lines[0]["time"]);
  EXPECT_EQ(lines[2], true);
  EXPECT_TRUE(lines[3].is_null());
}

TEST(ScriptRun, SetPrefIsSavedAndFreshDataWipesIt) {
  enginetest::TempDir data;
  const std::string write = "set-pref coins int 12\nset-pref speed float 0.25\nset-pref name string \"Big Bird\"\n";
  // Each RunScript is a process of its own, so the values can reach the next run only through the
  // data folder.
  ASSERT_EQ(RunScript(write, data.Path()).exitCode, 0);

  const std::string read = "expect prefs.coins == 12\nexpect prefs.speed ~= 0.25\nexpect prefs.name == \"Big Bird\"\n";
  apptest::RunResult kept = RunScript(read, data.Path());
  EXPECT_EQ(kept.exitCode, 0) << kept.err;

  apptest::RunResult fresh = RunScript("expect prefs.coins == null\n", data.Path(), {"--fresh-data"});
  EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
  // Run without --fresh-data, so the preferences can be missing only if the run before removed
  // them from the folder for good.
  EXPECT_EQ(RunScript(read, data.Path()).exitCode, 1);  // the wipe was saved
}

}  // namespace

namespace {

// Each level repeats once, so a script of any depth still runs a single frame; the opening line of
// level n is line n of the text.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "repeat 1\n";
  text += "frames 1\n";
  for (int i = 0; i < depth; ++i) text += "end\n";
  return text;
}

TEST(ScriptLimits, BlocksNestSixtyFourDeepAndNoDeeper) {
  enginetest::TempDir data;
  // The 64 levels each turn once, so exactly one frame has run when the last line is checked.
  EXPECT_EQ(RunScript(Nested(64) + "expect frame == 1\n", data.Path()).exitCode, 0);
  apptest::RunResult deep = RunScript(Nested(80000), data.Path());
  EXPECT_EQ(deep.exitCode, 2) << deep.err;
  EXPECT_NE(deep.err.find("line 65: blocks nest at most 64 deep"), std::string::npos) << deep.err;
}

TEST(ScriptLimits, AnEndlessScriptFileIsRefusedBeforeItFillsTheMemory) {
  enginetest::TempDir data;
  // /dev/zero never reaches an end, so the limit must act while reading; waiting for the whole
  // file would never finish.
  apptest::RunResult r = apptest::RunGrainfall({"--headless", "--script", "/dev/zero", "--data-dir", data.Path().string()});
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_NE(r.err.find("is larger than 4 MB"), std::string::npos) << r.err;
}

}  // namespace

namespace {

// After the last level nothing is left: the bot says so instead of counting the won level again.
TEST(ScriptAutoplay, StopsAfterTheLastLevelAndSaysSo) {
  enginetest::TempDir data;
  // The second autoplay is the point of the test: it starts when the level is already won, and it
  // must neither count another win nor fail the run.
  apptest::RunResult r = RunScript("autoplay 90\nautoplay 5\n", data.Path(), {"--level", "259", "--clock-second", "7"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  size_t wins = 0;
  // Counts the wins by searching again from one character past each hit; searching from the hit
  // itself would find the same one forever.
  for (size_t at = r.out.find("): won"); at != std::string::npos; at = r.out.find("): won", at + 1)) ++wins;
  EXPECT_EQ(wins, 1u) << r.out;
  EXPECT_NE(r.out.find("autoplay: the last level is won: nothing is left to play"), std::string::npos) << r.out;
}

}  // namespace
