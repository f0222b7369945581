// libcurl is opened on the first request, not linked: a missing library or one without curl's
// functions is refused with the reason, so the request fails and the game stays offline.
#include "services/CurlLibrary.h"

#include <gtest/gtest.h>

namespace grainfall {
namespace {

TEST(CurlLibraryTest, OpensTheSystemsLibraryWithEveryFunction) {
  const CurlLibrary* curl = CurlLibrary::System();
  ASSERT_NE(curl, nullptr) << CurlLibrary::SystemError();
  EXPECT_TRUE(CurlLibrary::SystemError().empty());
  EXPECT_EQ(CurlLibrary::System(), curl) << "opened once";
  CURL* handle = curl->easyInit();
  ASSERT_NE(handle, nullptr);
  EXPECT_STREQ(curl->easyStrerror(CURLE_OK), "No error");
  curl->easyCleanup(handle);
}

TEST(CurlLibraryTest, AMissingOrForeignLibraryIsRefusedWithTheReason) {
  struct Case {
    const char* file;
    const char* reason;
  };
  const Case cases[] = {
      {"libgrainfall-no-such-curl.so.4", "libgrainfall-no-such-curl.so.4"},
      {"libm.so.6", "no curl_global_init"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(CurlLibrary::Open(c.file, error), nullptr) << c.file;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
  }
}

}  // namespace
}  // namespace grainfall
