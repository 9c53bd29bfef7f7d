/*
 * Checks that ParseHttpUrl splits an address into an origin and a request path, and returns an
 * empty result for an address it refuses.
 */
#include "engine/sdk/http_url.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The scheme comes back in lower case, a missing path becomes "/", and the fragment is dropped
// while the query stays: "?v=2#top" gives "/?v=2".
TEST(ParseHttpUrl, SplitsOriginAndPath) {
  const struct {
    const char* url;
    const char* origin;
    const char* path;
  } cases[] = {
      {"http://127.0.0.1:8080/config.json", "http://127.0.0.1:8080", "/config.json"},
      {"HTTPS://example.org", "https://example.org", "/"},
      {"http://example.org?v=2#top", "http://example.org", "/?v=2"},
      {"http://[::1]:9000/a/b", "http://[::1]:9000", "/a/b"},
  };
  for (const auto& c : cases) {
    const auto target = ParseHttpUrl(c.url);
    ASSERT_TRUE(target) << c.url;
    EXPECT_EQ(target->origin, c.origin) << c.url;
    EXPECT_EQ(target->path, c.path) << c.url;
  }
}

// Port 70000 is refused because ports end at 65535, and a line break is refused even inside the
// path.
TEST(ParseHttpUrl, RefusesWhatIsNotAPlainHttpAddress) {
  for (const char* url : {"", "example.org/config", "ftp://example.org/x", "file:///etc/passwd",
                          "http://", "http:///path", "http://user:pw@example.org/",
                          "http://example.org:0/", "http://example.org:70000/",
                          "http://example.org:80x/", "http://:80/", "http://[::1/",
                          "http://exa mple.org/", "http://example.org/a\nb"}) {
    EXPECT_FALSE(ParseHttpUrl(url)) << url;
  }
}

}  // namespace
}  // namespace engine
