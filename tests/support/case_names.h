#pragma once
// Names the cases of a parameterised test by their `name` member.
#include <gtest/gtest.h>

#include <string>

namespace testing_support {

struct ByName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return info.param.name;
  }
};

}  // namespace testing_support
