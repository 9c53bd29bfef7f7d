#pragma once
// Names the cases of a parameterised test: by their `name` member, or, for
// plain string parameters, by the string itself.
#include <gtest/gtest.h>

#include <string>

namespace testing_support {

struct ByName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return info.param.name;
  }
};

// The strings must already be valid case names (letters, digits, underscore).
struct ByText {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return std::string(info.param);
  }
};

}  // namespace testing_support
