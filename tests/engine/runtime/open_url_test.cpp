/*
 * Checks that engine::IsOpenableUrl accepts only http and https addresses with something after the
 * slashes, whatever the scheme's letter case, and refuses a leading space, a line break inside or
 * an empty text.
 */
#include <gtest/gtest.h>

#include "engine/runtime/application_state.h"

namespace {

TEST(OpenUrl, OnlyHttpAndHttpsAddressesAreOpened) {
  const struct {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://example.com/privacy", true},
      {"HTTP://example.com", true},
      {"http://", false},
      {"https:", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"example.com", false},
      {"", false},
      {"https://example.com/\n--new-window", false},
      {" https://example.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::IsOpenableUrl(c.url), c.openable) << c.url;
}

}  // namespace
