// The language of a run of the real binary: --lang, the stored choice, the locale.
#include <gtest/gtest.h>

#include "app/GrainfallProcess.h"

namespace {

const std::vector<std::string> kLocaleVariables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

TEST(LanguageOption, LangEnglishSpeaksEnglishForTheRun) {
  enginetest::TempDir data;
  const auto run = apptest::RunScript(
      "frames 30\nexpect settings.language == \"en\"\nexpect startScreen.level == \"Level: 1\"\n", data.Path(),
      {"--fresh-data", "--lang", "en"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST(LanguageOption, ABadValueIsReportedAndTheStoredChoiceThenTheLocaleDecide) {
  enginetest::TempDir data;
  enginetest::TempDir folder;
  const auto script = folder / "script.txt";
  enginetest::WriteFile(script, "frames 5\nexpect settings.language == \"en\"\nset-pref language string zh\n");
  const std::vector<std::string> run = {"--headless", "--script", script.string(), "--data-dir", data.Path().string(),
                                        "--lang", "fr"};
  // No locale at all: English, and the bad value is named.
  const auto first = apptest::RunGrainfall(run, kLocaleVariables);
  EXPECT_EQ(first.exitCode, 0) << first.out << first.err;
  EXPECT_NE((first.out + first.err).find("--lang fr: the languages are zh and en"), std::string::npos)
      << first.out << first.err;
  // The stored choice (zh) beats the locale from the next start on.
  enginetest::WriteFile(script, "frames 5\nexpect settings.language == \"zh\"\nexpect startScreen.level == \"等级: 1\"\n");
  const auto second = apptest::RunGrainfall(run, kLocaleVariables);
  EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
}

}  // namespace
