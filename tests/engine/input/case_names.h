#pragma once
// Names parameterised cases by their `name` member.
#include <gtest/gtest.h>

#include <string>

namespace inputtest {

struct ByName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& param) const {
    return param.param.name;
  }
};

}  // namespace inputtest
