// The quick parser of data files gives exactly what the JSON library gives, number kinds
// included, and leaves to the library whatever it does not handle.
#include "engine/core/PlainJsonParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/DataReader.h"

namespace engine {
namespace {

using nlohmann::json;

/// Equal values of equal kinds all the way down (json's == takes 5 and 5u and 5.0 as equal).
void ExpectSameJson(const json& a, const json& b, const std::string& where) {
  ASSERT_EQ(a.type(), b.type()) << where;
  if (a.is_object()) {
    ASSERT_EQ(a.size(), b.size()) << where;
    for (auto it = a.begin(); it != a.end(); ++it) {
      ASSERT_TRUE(b.contains(it.key())) << where << "/" << it.key();
      ExpectSameJson(*it, b.at(it.key()), where + "/" + it.key());
    }
  } else if (a.is_array()) {
    ASSERT_EQ(a.size(), b.size()) << where;
    for (std::size_t i = 0; i < a.size(); ++i) ExpectSameJson(a[i], b[i], where + "/" + std::to_string(i));
  } else {
    EXPECT_EQ(a, b) << where;
  }
}

TEST(PlainJsonParserTest, GivesWhatTheLibraryGives) {
  for (const char* text : {
           R"({"a": 1, "b": -2, "c": 1.5, "d": -0, "e": 2e3, "f": 1E-2, "g": 0.1})",
           R"({"levels": [{"class": "Corn", "on": true, "off": false, "none": null}, [], {}]})",
           R"( [ 18446744073709551615, -9223372036854775808, 0, 123456789.0625 ] )",
           R"({"twice": 1, "other": [1, 2], "twice": 2})",
           "\t{\r\n\"x\" :\n[ 1 ,2 ]\n}\n",
           R"("just text")",
       }) {
    const std::optional<json> quick = PlainJsonParser::Parse(text);
    ASSERT_TRUE(quick.has_value()) << text;
    ExpectSameJson(*quick, json::parse(text), text);
  }
}

TEST(PlainJsonParserTest, LeavesToTheLibraryWhatItDoesNotTake) {
  for (const char* text : {
           R"({"a": "line\nbreak"})", "{\"caf\xc3\xa9\": 1}", R"({"a": 1,})", R"({"a": 01})",
           R"([1 2])", R"({"a" 1})", R"([18446744073709551616])", R"([1e999])", R"([-])", R"([.5])",
           R"([1.])", R"([tru])", R"({"a": 1} x)", "", "\xef\xbb\xbf{}", R"(["open)",
       }) {
    EXPECT_FALSE(PlainJsonParser::Parse(text).has_value()) << text;
  }
  // The library still words the faults, and takes what is valid but not plain.
  EXPECT_FALSE(DataFile::Parse(R"({"a": 1,})", "t.json").Ok());
  EXPECT_EQ(DataFile::Parse(R"({"a": "line\nbreak"})", "t.json").Json().at("a"), "line\nbreak");
  EXPECT_DOUBLE_EQ(DataFile::Parse("[1e308]", "t.json").Json()[0].get<double>(), 1e308);
}

TEST(PlainJsonParserTest, ReadsTheGamesDataFilesAsTheLibraryDoes) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFile::DataRoot())) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<json> quick = PlainJsonParser::Parse(text);
    if (quick) ExpectSameJson(*quick, json::parse(text), entry.path().string());
    files += quick.has_value();
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace engine
