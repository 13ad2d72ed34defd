#include "gtk/page/text/Proxy.h"

#include <gtest/gtest.h>

namespace {

TEST(Proxy, HostsAndFullAddressesOfItsOwnKindsAreTaken) {
  const std::pair<const char*, const char*> cases[] = {
      {"proxy.example.org:8080", "http://proxy.example.org:8080"},
      {"localhost", "http://localhost"},
      {"127.0.0.1:65535", "http://127.0.0.1:65535"},
      {"[::1]:3128", "http://[::1]:3128"},
      {"me:secret@proxy:8080", "http://me:secret@proxy:8080"},
      {"SOCKS5://127.0.0.1:1080", "SOCKS5://127.0.0.1:1080"},
      {"https://proxy.example.org:443/", "https://proxy.example.org:443/"}};
  for (const auto& [typed, full] : cases) EXPECT_EQ(Proxy::FromTyped(typed), full);
}

TEST(Proxy, WhatIsNoProxyIsRefused) {
  for (const char* typed : {"",
                            " ",
                            "http://",
                            "http:///",
                            "://x:1",
                            "ftp://proxy:21",
                            "file:///tmp/x",
                            "/tmp/x",
                            "~/x",
                            "proxy:port",
                            "proxy:65536",
                            "proxy:0",
                            "http:proxy.example.org",
                            "https:proxy:8080",
                            "proxy:+80",
                            "proxy:123456",
                            "a b:80",
                            "http://a b",
                            "http://[::1",
                            "proxy/path",
                            "mailto:x",
                            "javascript:x",
                            "me@",
                            "http://proxy:99999"})
    EXPECT_EQ(Proxy::FromTyped(typed), "") << typed;
}

}  // namespace
