/*
 * Checks how JSON data files are loaded and read, and above all what a reader says when the data
 * is wrong. A DataFile is parsed from text or loaded from under a root folder, and its Reader
 * hands out values by key. A bad read does not throw: it returns a fallback that fits the asked
 * range and adds one error to a list shared by the readers of that file, so errors are checked
 * after the reads. Two tables drive most of the work, one for bad values in valid JSON and one for
 * files that cannot be loaded at all.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/TempDir.h"
#include "engine/core/DataReader.h"
#include "engine/core/Log.h"

namespace {
namespace fs = std::filesystem;
using engine::DataFile;
using engine::DataReader;
using enginetest::TempDir;
using enginetest::WriteFile;
using nlohmann::json;

// One bad document and the read that trips over it. The read returns json so that a single table
// can hold integers, floats, booleans and strings.
struct ReadCase {
  const char* name;
  const char* text;
  std::function<json(const DataReader&)> read;
  json expectedValue;  // what the read returns despite the error
  std::string expectedError;
};

// Builds 18 levels with 2 bombs each, except index 17, the last one, which takes the given number.
// The braces in the return make an object, as the JSON library reads a list of key and value pairs
// as one.
json LevelsWithBombs(int seventeenth) {
  json levels = json::array();
  for (int i = 0; i < 18; ++i) levels.push_back({{"bombsAmount", i == 17 ? seventeenth : 2}});
  return {{"levels", levels}};
}

// Each message gives the file label, the path to the value as a JSON Pointer, what was expected
// and what was found. In such a path "/" inside a key is written "~1" and "~" is written "~0", so
// the key a/b~c appears as /a~1b~0c. Array elements appear by their index from 0.
TEST(DataReaderTest, BadValuesAreReportedWithFilePathAndExpectation) {
  // The table keeps a bare pointer into this string, so it has to outlive the loop over the cases.
  const std::string levels = LevelsWithBombs(-1).dump();
  // A plain read falls back to the lower bound, or to 0 when there is none: 0.5 for a range from
  // 0.5 to 10, and 1 for 1 to 9. The Or reads fall back to the caller's default instead. Numbers
  // that do not fit the C++ type are refused rather than cut: 5000000000 is above the largest int,
  // 2147483647, and 1e300 is above the largest float, about 3.4e38.
  const std::vector<ReadCase> cases = {
      {"out of range", levels.c_str(),
       [](const DataReader& r) {
         // All 18 levels are read, though one is wrong. The single expected error then also shows
         // that the other 17 values passed.
         json counts = json::array();
         for (const DataReader& level : r.Array("levels"))
           counts.push_back(level.Int("bombsAmount", 0));
         return counts[17];
       },
       0, "data/levels.json: /levels/17/bombsAmount must be an integer >= 0 (got -1)"},
      {"missing field", R"({"levels": [{}]})",
       [](const DataReader& r) { return r.Array("levels")[0].Int("bombsAmount", 1, 9); }, 1,
       "data/levels.json: /levels/0/bombsAmount is missing (expected an integer from 1 to 9)"},
      {"string for integer", R"({"speed": "fast"})",
       [](const DataReader& r) { return r.Int("speed"); }, 0,
       "data/levels.json: /speed must be an integer (got \"fast\")"},
      {"fraction for integer", R"({"count": 2.5})",
       [](const DataReader& r) { return r.Int("count"); }, 0,
       "data/levels.json: /count must be an integer (got 2.5)"},
      {"integer beyond int", R"({"count": 5000000000})",
       [](const DataReader& r) { return r.Int("count"); }, 0,
       "data/levels.json: /count must be an integer (got 5000000000)"},
      {"number above maximum", R"({"gravity": 11})",
       [](const DataReader& r) { return r.Float("gravity", 0.5f, 10.0f); }, 0.5f,
       "data/levels.json: /gravity must be a number from 0.5 to 10 (got 11)"},
      {"number beyond float", R"({"gravity": 1e300})",
       [](const DataReader& r) { return r.Float("gravity"); }, 0.0f,
       "data/levels.json: /gravity must be a number (got 1e+300)"},
      {"number for bool", R"({"on": 1})", [](const DataReader& r) { return r.Bool("on"); }, false,
       "data/levels.json: /on must be true or false (got 1)"},
      {"null for string", R"({"title": null})",
       [](const DataReader& r) { return r.String("title"); }, "",
       "data/levels.json: /title must be a string (got null)"},
      {"optional present but wrong", R"({"lives": "three"})",
       [](const DataReader& r) { return r.IntOr("lives", 3, 1, 5); }, 3,
       "data/levels.json: /lives must be an integer from 1 to 5 (got \"three\")"},
      {"optional below minimum", R"({"scale": -2})",
       [](const DataReader& r) { return r.FloatOr("scale", 1.0f, 0.0f); }, 1.0f,
       "data/levels.json: /scale must be a number >= 0 (got -2)"},
      {"array for object", R"({"skin": [1]})",
       [](const DataReader& r) { return r.Child("skin").Has("x"); }, false,
       "data/levels.json: /skin must be an object (got [1])"},
      {"object for array", R"({"levels": {}})",
       [](const DataReader& r) { return r.Array("levels").size(); }, 0,
       "data/levels.json: /levels must be an array (got {})"},
      {"element of the wrong type", R"({"seeds": [1, 2, "x"]})",
       [](const DataReader& r) { return r.Array("seeds")[2].AsInt(0, 9); }, 0,
       "data/levels.json: /seeds/2 must be an integer from 0 to 9 (got \"x\")"},
      {"key that needs escaping", R"({"a/b~c": true})",
       [](const DataReader& r) { return r.Int("a/b~c"); }, 0,
       "data/levels.json: /a~1b~0c must be an integer (got true)"},
      {"root that is not an object", "[]", [](const DataReader& r) { return r.Int("x"); }, 0,
       "data/levels.json: the root must be an object (got [])"},
      {"rule across fields", R"({"min": 5, "max": 2})",
       [](const DataReader& r) {
         // A rule over several fields is reported by the caller through Fail, under the reader's
         // own path, which is "the root" here. It does not change the values read, so max still
         // comes back as 2.
         if (r.Int("min") > r.Int("max")) r.Fail("has min above max");
         return r.Int("max");
       },
       2, "data/levels.json: the root has min above max"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DataFile file = DataFile::Parse(c.text, "data/levels.json");
    // Even the wrong root type parses, because "[]" is valid JSON. The complaint comes with the
    // first read.
    ASSERT_TRUE(file.Ok()) << file.Error();
    const DataReader reader = file.Reader();
    // json compares numbers by value across their kinds, so the unsigned size of an empty array
    // equals the int 0 in the table.
    EXPECT_EQ(c.read(reader), c.expectedValue);
    EXPECT_FALSE(reader.Ok());
    // The whole list is compared, so a second error for the same fault fails the test too.
    EXPECT_EQ(reader.Errors(), std::vector<std::string>{c.expectedError});
    EXPECT_EQ(reader.FirstError(), c.expectedError);
  }
}

// Covers the quiet side: an integer is accepted where a float is asked for, and an absent key with
// a default is no error. Ok is checked last, since an error from an earlier read would stay in the
// list.
TEST(DataReaderTest, GoodValuesReadWithoutErrors) {
  const DataFile file = DataFile::Parse(R"({
    "name": "melon", "speed": 3, "ratio": 0.25, "fresh": true,
    "stages": [{"seeds": [4, 6]}, {"seeds": []}],
    "skins": {"red": {"price": 100}, "blue": {"price": 250}}
  })",
                                        "data/fruit.json");
  ASSERT_TRUE(file.Ok());
  const DataReader r = file.Reader();

  EXPECT_EQ(r.String("name"), "melon");
  EXPECT_EQ(r.Float("speed"), 3.0f);
  EXPECT_EQ(r.Float("ratio", 0.0f, 1.0f), 0.25f);
  EXPECT_TRUE(r.Bool("fresh"));
  EXPECT_EQ(r.IntOr("lives", 3), 3);
  EXPECT_EQ(r.StringOr("title", "none"), "none");
  EXPECT_FALSE(r.BoolOr("hidden", false));
  EXPECT_TRUE(r.Has("stages"));
  EXPECT_FALSE(r.Has("lives"));

  // The second stage has an empty seeds array, which must add nothing and report nothing.
  std::vector<int> seeds;
  for (const DataReader& stage : r.Array("stages"))
    for (const DataReader& seed : stage.Array("seeds")) seeds.push_back(seed.AsInt(1));
  EXPECT_EQ(seeds, (std::vector<int>{4, 6}));
  EXPECT_EQ(r.Array("stages")[1].Path(), "/stages/1");

  // Members come in key order and not file order: blue is before red although the file has red
  // first.
  std::vector<std::pair<std::string, int>> prices;
  for (const auto& [skin, reader] : r.Child("skins").Members())
    prices.emplace_back(skin, reader.Int("price", 0));
  EXPECT_EQ(prices, (std::vector<std::pair<std::string, int>>{{"blue", 250}, {"red", 100}}));
  EXPECT_TRUE(r.Ok()) << r.FirstError();
}

// A missing child gives a reader that stands for nothing. Its reads return their fallbacks, such
// as 5 for a range from 5 to 10, and stay silent, so one missing object yields one error and not
// one per field.
TEST(DataReaderTest, MissingChildReportsOnceNotForEveryField) {
  const DataFile file = DataFile::Parse(R"({"other": 1})", "data/x.json");
  const DataReader r = file.Reader();
  const DataReader skin = r.Child("skin");
  EXPECT_EQ(skin.Int("price", 5, 10), 5);
  EXPECT_EQ(skin.String("name"), "");
  EXPECT_TRUE(skin.Array("parts").empty());
  EXPECT_EQ(r.Errors(),
            std::vector<std::string>{"data/x.json: /skin is missing (expected an object)"});
}

TEST(DataReaderTest, ErrorsGoToTheLog) {
  const DataFile file = DataFile::Parse(R"({"a": "x", "b": "y"})", "data/x.json");
  const DataReader r = file.Reader();
  r.Int("a");
  r.Int("b");
  // The capture starts after the failed reads, so the count of 2 covers what LogErrors itself
  // writes.
  engine::LogCapture log;
  r.LogErrors();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "data/x.json: /b must be an integer"));
}

// A path to load and the pieces its error must contain. No contents means nothing is written,
// which differs from empty contents, which write an empty file.
struct LoadCase {
  const char* name;
  std::string path;
  std::optional<std::string> contents;  // written at `path` under the root first
  std::vector<std::string> expectedInError;
};

TEST(DataReaderTest, LoadingFailsClearly) {
  TempDir top;
  // The root lies one level down, so a path that climbs out of it still ends inside this test's
  // own folder.
  const fs::path root = top / "data";
  const fs::path secret = top / "secret.json";  // exists, so only the refusal keeps it unread
  WriteFile(secret, "{}");
  const std::vector<LoadCase> cases = {
      {"missing file", "levels.json", std::nullopt, {"data/levels.json: file not found"}},
      {"trailing comma",
       "levels.json",
       "{\"a\": 1,}",
       {"data/levels.json: invalid JSON: parse error at line 1, column 9"}},
      {"error on a later line",
       "skins.json",
       "{\n  \"a\": 1,\n  \"b\": ]\n}",
       {"data/skins.json: invalid JSON: parse error at line 3, column 8"}},
      {"empty file", "empty.json", "", {"data/empty.json: invalid JSON"}},
      {"climbs out of the folder",
       "../secret.json",
       std::nullopt,
       {"data/../secret.json: refused", "must stay inside the data folder"}},
      {"climbs out from a subfolder",
       "levels/../../secret.json",
       std::nullopt,
       {"must stay inside the data folder"}},
      {"absolute path", secret.string(), std::nullopt, {"refused", "relative to the data folder"}},
      {"a folder", "levels", std::nullopt, {"data/levels: not a file"}},
      {"no name", "", std::nullopt, {"no file name given"}},
  };
  // The subfolder serves two cases: it is the folder wrongly named as a file, and it lets
  // levels/../../secret.json lead to a file that exists.
  fs::create_directories(root / "levels");
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.contents) WriteFile(root / c.path, *c.contents);
    const DataFile file = DataFile::Load(root, c.path);
    EXPECT_FALSE(file.Ok());
    for (const std::string& part : c.expectedInError)
      EXPECT_NE(file.Error().find(part), std::string::npos) << file.Error();
    // A file that failed to load still gives a usable reader. Its reads return fallbacks, and its
    // one error is the load error, so the cause is not buried under complaints about absent keys.
    const DataReader reader = file.Reader();
    EXPECT_EQ(reader.Int("anything"), 0);
    EXPECT_EQ(reader.Errors(), std::vector<std::string>{file.Error()});
  }
}

// The limit itself must pass and anything deeper must fail with an ordinary error. The count has
// to stop before the recursion does, as 100000 levels could use up the stack.
TEST(DataReaderTest, NestingIsLimitedSoADeepDocumentCannotExhaustTheStack) {
  // Wraps the inner text in depth arrays: a depth of 3 around 1 gives [[[1]]].
  const auto nested = [](size_t depth, const std::string& inner) {
    return std::string(depth, '[') + inner + std::string(depth, ']');
  };
  EXPECT_TRUE(DataFile::Parse(nested(DataFile::kMaxNesting, "1"), "data/ok.json").Ok());
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(DataFile::Parse(nested(3, "\"" + std::string(500, '[') + "\\\"[\""), "data/text.json").Ok());
  const DataFile deep = DataFile::Parse(nested(100000, ""), "data/levels.json");
  EXPECT_FALSE(deep.Ok());
  EXPECT_NE(deep.Error().find("data/levels.json: invalid JSON: arrays and objects nest deeper than 64 levels"),
            std::string::npos)
      << deep.Error();
}

TEST(DataReaderTest, LoadsFromSubfoldersOfTheRoot) {
  TempDir root;
  WriteFile(root / "levels" / "first.json", R"({"bombsAmount": 2})");
  const DataFile file = DataFile::Load(root.Path(), "levels/first.json");
  ASSERT_TRUE(file.Ok()) << file.Error();
  // The label is "data/" plus the path as given, whatever the root folder is really called, so
  // messages do not change from one machine to the next.
  EXPECT_EQ(file.Label(), "data/levels/first.json");
  EXPECT_EQ(file.Reader().Int("bombsAmount", 0), 2);
}

// Sets an environment variable for the length of a scope and then puts back what was there. The
// environment belongs to the whole process, so a value left behind would redirect later tests.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied into a string before setenv runs, since setenv may invalidate the
    // pointer that getenv gave.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Holds just the pointer, so the name must outlive the object, as a string literal does.
  const char* name_;
  // Empty means the variable was not set, which is kept apart from set to an empty text: the first
  // is unset again, the second is restored.
  std::optional<std::string> old_;
};

// The variable takes two values within one process, so DataRoot must look it up on each call and
// not keep its first answer.
TEST(DataReaderTest, DataRootFollowsTheEnvironmentWhenItExists) {
  TempDir root;
  WriteFile(root / "settings.json", R"({"music": true})");
  {
    ScopedEnv env("GRAINFALL_DATA_ROOT", root.Path().string());
    EXPECT_EQ(DataFile::DataRoot(), root.Path());
    EXPECT_TRUE(DataFile::Load("settings.json").Reader().Bool("music"));
  }
  {
    // This folder is never created. DataRoot must then choose another root and name the rejected
    // path in a warning, so a mistyped variable does not go unnoticed.
    const std::string missing = (root / "nowhere").string();
    ScopedEnv env("GRAINFALL_DATA_ROOT", missing);
    engine::LogCapture log;
    EXPECT_NE(DataFile::DataRoot(), fs::path(missing));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, missing));
  }
}

}  // namespace
