#include "engine/store/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/case_names.h"

namespace engine {
namespace {

// Sets (or unsets) a variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const char* value) {
    if (value != nullptr) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
  }

  const char* name_;
  std::optional<std::string> old_;
};

struct DataDirCase {
  const char* name;
  const char* xdg;  // null: unset
  const char* expected;
};

class DataDirTest : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(DataDirTest, FollowsTheXdgRules) {
  ScopedEnv home("HOME", "/home/player");
  ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdg);
  EXPECT_EQ(DefaultDataDir(), std::filesystem::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Environments, DataDirTest,
                         ::testing::Values(DataDirCase{"Absolute", "/data/xdg", "/data/xdg/salvo"},
                                           DataDirCase{"Unset", nullptr, "/home/player/.local/share/salvo"},
                                           DataDirCase{"Empty", "", "/home/player/.local/share/salvo"},
                                           DataDirCase{"Relative", "relative/xdg",
                                                       "/home/player/.local/share/salvo"}),
                         testing_support::ByName());

}  // namespace
}  // namespace engine
