#include "gtk/page/text/Address.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fakes/FakeDesktop.h"

namespace {

std::string Uri(std::string_view typed) { return Address::FromTyped(typed).uri; }

TEST(Address, FullAddressesStayAsTheyAre) {
  for (const char* address :
       {"http://example.org/a b?c#d", "https://example.org", "about:blank", "view-source:http://a/",
        "file:///tmp/x", "data:text/html,<b>hi", "mailto:me@example.org", "foo:bar", "HTTP://EXAMPLE.ORG/"}) {
    const Address::Target target = Address::FromTyped(address);
    EXPECT_EQ(target.uri, address);
    EXPECT_TRUE(target.valid) << address;
    EXPECT_EQ(target.fallback, "") << address;
  }
}

TEST(Address, EmptyIsTheBlankPageAndBlanksAroundDontCount) {
  EXPECT_EQ(Uri(""), "about:blank");
  EXPECT_EQ(Uri(" \t "), "about:blank");
  EXPECT_EQ(Uri("\r\n http://a/ \n"), "http://a/");
  EXPECT_EQ(Uri("http://a/b\r\nc"), "http://a/bc");
}

TEST(Address, BareHostsAreSecureWithAnOpenFallback) {
  const Address::Target target = Address::FromTyped("example.org:8080/a b?q=1#f");
  EXPECT_EQ(target.uri, "https://example.org:8080/a%20b?q=1#f");
  EXPECT_EQ(target.fallback, "http://example.org:8080/a%20b?q=1#f");
  EXPECT_EQ(Uri("example.org"), "https://example.org/");
  EXPECT_EQ(Uri("example.org?q"), "https://example.org/?q");
  EXPECT_EQ(Uri("intranet"), "https://intranet/");
  EXPECT_EQ(Uri("m\u00fcnchen.example/stra\u00dfe"), "https://m\u00fcnchen.example/stra\u00dfe");
  EXPECT_EQ(Uri("me:secret@example.org/x"), "https://me:secret@example.org/x");
  EXPECT_EQ(Uri("me@example.org"), "https://me@example.org/");
}

TEST(Address, ThisMachineAndBareNumbersAreOpen) {
  const std::pair<const char*, const char*> cases[] = {
      {"localhost", "http://localhost/"},           {"localhost:8123/x", "http://localhost:8123/x"},
      {"LOCALHOST:80", "http://LOCALHOST:80/"},     {"app.localhost/", "http://app.localhost/"},
      {"127.0.0.1:8123", "http://127.0.0.1:8123/"}, {"10.0.0.1/a", "http://10.0.0.1/a"},
      {"[::1]:8080/a", "http://[::1]:8080/a"},      {"[::1]", "http://[::1]/"}};
  for (const auto& [typed, uri] : cases) {
    EXPECT_EQ(Uri(typed), uri);
    EXPECT_EQ(Address::FromTyped(typed).fallback, "") << typed;
  }
}

TEST(Address, WhatIsNoAddressStaysAsTypedAndIsMarked) {
  for (const char* typed :
       {"foo bar", "what is this?", "a,b", "..", "-x.org", "10.0.0.1:port", "10.0.0.1:123456", "a b.org/x",
        "javascript:alert(1)", "JavaScript:x", "\"quoted\""}) {
    const Address::Target target = Address::FromTyped(typed);
    EXPECT_FALSE(target.valid) << typed;
    EXPECT_EQ(target.uri, typed);
  }
}

TEST(Address, PathsBecomeFileAddresses) {
  const TemporaryFolder folder;
  std::filesystem::create_directories(folder.path + "/My P\u00e4ges");
  folder.Write("My P\u00e4ges/History.htm", "x");
  folder.Write("a#b%.htm", "x");
  const std::string page = "file://" + folder.path + "/My%20P%C3%A4ges/History.htm";
  EXPECT_EQ(Uri(folder.path + "/My P\u00e4ges/History.htm"), page);
  EXPECT_EQ(Uri(folder.path + "\\My P\u00e4ges\\history.HTM"), page);
  EXPECT_EQ(Uri(folder.path + "/My P\u00e4ges/History.htm#top"), page + "#top");
  EXPECT_EQ(Uri(folder.path + "/a#b%.htm"), "file://" + folder.path + "/a%23b%25.htm");
  EXPECT_EQ(Uri(folder.path + "/none#x"), "file://" + folder.path + "/none%23x");
}

TEST(Address, AShortcutsFileLeadsToTheWebOnly) {
  const TemporaryFolder folder;
  folder.Write("a b.URL", "[InternetShortcut]\r\nURL=https://example.org/x?y\r\n");
  EXPECT_EQ(Uri(folder.path + "/a b.URL"), "https://example.org/x?y");
  EXPECT_EQ(Uri("file://" + folder.path + "/a%20b.URL"), "https://example.org/x?y");
  for (const char* elsewhere : {"javascript:alert(1)", "file:///etc/passwd", "marlowick-press:1", ""}) {
    folder.Write("b.url", "[InternetShortcut]\r\nURL=" + std::string(elsewhere) + "\r\n");
    EXPECT_EQ(Uri(folder.path + "/b.url"), "file://" + folder.path + "/b.url") << elsewhere;
  }
  EXPECT_EQ(Uri(folder.path + "/none.url"), "file://" + folder.path + "/none.url");
}

TEST(Address, PartsOfAnAddress) {
  EXPECT_EQ(Address::Scheme("HTTPS://x"), "https");
  EXPECT_EQ(Address::Scheme("no scheme: here"), "");
  EXPECT_EQ(Address::Host("https://me:pw@Example.org:8080/a@b:c"), "example.org");
  EXPECT_EQ(Address::Host("http://evil.test\\@bank.test/"), "evil.test");
  EXPECT_EQ(Address::Host("http://[::1]:80/"), "::1");
  EXPECT_EQ(Address::Host("file:///etc"), "");
  EXPECT_TRUE(Address::IsLocal("file:///x"));
  EXPECT_TRUE(Address::IsLocal("view-source:file:///x"));
  EXPECT_FALSE(Address::IsLocal("view-source:http://x/"));
  EXPECT_FALSE(Address::IsLocal("http://127.0.0.1/"));
  EXPECT_FALSE(Address::IsLocal("ftp://x/"));
}

TEST(Address, PortsOfOtherServices) {
  EXPECT_TRUE(Address::HasForeignPort("http://127.0.0.1:25/"));
  EXPECT_TRUE(Address::HasForeignPort("https://me@[::1]:10080/x"));
  EXPECT_FALSE(Address::HasForeignPort("http://127.0.0.1:8123/a:25/"));
  EXPECT_FALSE(Address::HasForeignPort("http://127.0.0.1/"));
  EXPECT_FALSE(Address::HasForeignPort("http://127.0.0.1:99999999999/"));
  EXPECT_FALSE(Address::HasForeignPort("ftp://127.0.0.1:21/"));
}

TEST(Address, ShortNamesStandForMissingTitles) {
  EXPECT_EQ(Address::ShortName("file:///tmp/My%20P%C3%A4ge.htm?x#y"), "My P\u00e4ge.htm");
  EXPECT_EQ(Address::ShortName("file:///tmp/"), "tmp");
  EXPECT_EQ(Address::ShortName("https://example.org/"), "example.org");
  EXPECT_EQ(Address::ShortName("http://example.org/a/b?c"), "example.org/a/b?c");
  EXPECT_EQ(Address::ShortName("http://me:secret@example.org/a"), "example.org/a");
  EXPECT_EQ(Address::ShortName("https:example.org"), "example.org");
  EXPECT_EQ(Address::ShortName("about:blank"), "about:blank");
  EXPECT_EQ(Address::ShortName("file:///bad%FFname%zz"), "bad\uFFFDname%zz");
  EXPECT_EQ(Address::ShortName(""), "");
}

}  // namespace
