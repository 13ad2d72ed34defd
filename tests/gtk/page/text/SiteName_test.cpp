#include "gtk/page/text/SiteName.h"

#include <gtest/gtest.h>

namespace {

TEST(SiteName, IsWhatBelongsTogether) {
  const std::string site = SiteName::Of("https://www.example.co.uk/a?b");
  EXPECT_EQ(site, "https://example.co.uk");
  EXPECT_EQ(SiteName::Of("https://mail.EXAMPLE.co.uk:8443"), site);
  EXPECT_EQ(SiteName::Of("http://user:word@127.0.0.1:8100/"), "http://127.0.0.1");
  EXPECT_EQ(SiteName::Of("file:///home/a.html"), SiteName::Of("file:///etc/b"));
  // What shares nothing with each other.
  EXPECT_NE(SiteName::Of("http://www.example.co.uk/"), site);
  EXPECT_NE(SiteName::Of("https://other.co.uk/"), SiteName::Of("https://example.co.uk/"));
  EXPECT_NE(SiteName::Of("http://127.0.0.2/"), SiteName::Of("http://127.0.0.1/"));
  EXPECT_EQ(SiteName::Of("http://localhost:1/"), "http://localhost");
  for (const char* none : {"", "about:blank", "data:text/html,http://bank.test/", "marlowick:own"})
    EXPECT_EQ(SiteName::Of(none), "") << none;
}

}  // namespace
