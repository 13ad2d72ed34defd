#include "platform/WebAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(WebAddress, LosesNameAndPasswordAndNothingElse) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://me:secret@a.test/x@y", "http://a.test/x@y"},
      {"http://www.bank.test%20%20@evil.test/", "http://evil.test/"},
      {"https://a@b@c.test:81", "https://c.test:81"},
      {"ftp://me@a.test?b@c", "ftp://a.test?b@c"},
      {"http://a.test\\@b.test/", "http://a.test\\@b.test/"},
      {"http://a.test/", "http://a.test/"},
      {"mailto:me@a.test", "mailto:me@a.test"},
      {"", ""}};
  for (const auto& [address, without] : cases) EXPECT_EQ(WebAddress::WithoutUser(address), without);
  EXPECT_TRUE(WebAddress::IsOfSite("HTTPS://a.test"));
  EXPECT_FALSE(WebAddress::IsOfSite("https:/a"));
}

}  // namespace
