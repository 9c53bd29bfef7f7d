// Floats written to JSON (traces, inspected fields) show their own shortest
// text, not the digits of the double they widen to.
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/content/field_io.h"

namespace {

TEST(JsonNumberOf, AFloatPrintsAsItsShortestTextAndReadsBackExactly) {
  const struct {
    float value;
    const char* shown;
  } cases[] = {
      {0.1f, "0.1"},
      {-2.5f, "-2.5"},
      {1.0f / 3.0f, "0.33333334"},
      {1e-7f, "1e-07"},
      {0.0f, "0.0"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
  };
  for (const auto& c : cases) {
    const double number = engine::JsonNumberOf(c.value);
    EXPECT_EQ(nlohmann::json(number).dump(), c.shown) << c.shown;
    EXPECT_EQ(static_cast<float>(number), c.value) << c.shown;
  }
}

}  // namespace
