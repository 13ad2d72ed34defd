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
      {"me:secret@a.test/x", "a.test/x"},
      {"me@a.test", "a.test"},
      {"https:me:secret@a.test", "https:a.test"},
      {"https:/\\/me:secret@a.test/", "https:/\\/a.test/"},
      {"ht\ttp://me:\nsecret@a.test/", "http://a.test/"},
      {"View-Source:http://me:secret@a.test/", "view-source:http://a.test/"},
      {"data:text/html,http://me@a.test", "data:text/html,http://me@a.test"},
      {"/home/me@a.test", "/home/me@a.test"},
      {"a.test/@me", "a.test/@me"},
      {"", ""}};
  for (const auto& [address, without] : cases) EXPECT_EQ(WebAddress::WithoutUser(address), without);
  for (const char* typed : {"me:secret@a.test", "me:@a.test"}) EXPECT_TRUE(WebAddress::BeginsWithUser(typed));
  for (const char* typed : {"me@a.test", "https:me@a.test", "a.test:80/@x", "sip:me@a.test", "x://me@a.test"})
    EXPECT_FALSE(WebAddress::BeginsWithUser(typed)) << typed;
  EXPECT_TRUE(WebAddress::IsOfSite("HTTPS://a.test"));
  EXPECT_FALSE(WebAddress::IsOfSite("https:/a"));
}

TEST(WebAddress, StandsBesideATitleOfAnyDirection) {
  EXPECT_EQ(WebAddress::Beside("Käse — 日本", "http://a.test/"), "Käse — 日本 (http://a.test/)");
  EXPECT_EQ(WebAddress::Beside("שלום", "http://a.test/"),
            "\u200E\u2068שלום\u2069 (\u2066http://a.test/\u2069)");
  EXPECT_EQ(WebAddress::Beside("a\u202Eb\u2069", "http://a.test/"),
            "\u200E\u2068ab\u2069 (\u2066http://a.test/\u2069)");
}

TEST(WebAddress, SeveralLinesBecomeOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://a.test/long\r\n  path\n", "http://a.test/longpath"},
      {"\n\na.test/x\n", "a.test/x"},
      {"two words\nmore", "two words more"},
      {"one\n\ntwo\nthree", "one two three"},
      {"a b", "a b"},
      {"\n \n", ""}};
  for (const auto& [text, line] : cases) EXPECT_EQ(WebAddress::OneLine(text), line) << text;
}

}  // namespace
