// The simulated store's settings come from the game's defaults and whatever
// the data folder's file and --store flags set over them.
#include <gtest/gtest.h>

#include "engine/runtime/run_settings.h"
#include "support/temp_dir.h"

namespace {

engine::InAppStoreSettings StoreSettings(const engine::RunOptions& options) {
  testing_support::TempDir data;
  return engine::InAppStoreSettingsFrom(
      engine::LoadRunSettings(options, std::string(SALVO_SOURCE_DIR) + "/content", data.path()));
}

TEST(StoreSettings, TheGameAsksThePersonByDefault) {
  const engine::InAppStoreSettings s = StoreSettings({});
  EXPECT_EQ(s.outcome, engine::StoreOutcome::Ask);
  EXPECT_EQ(s.latency, 1.0);
  EXPECT_EQ(s.fail_reason, "PAYMENT DECLINED");
}

TEST(StoreSettings, FlagsSetEachValue) {
  engine::RunOptions options;
  options.store = {{"outcome", "fail"}, {"latency", "0"}, {"fail_reason", "NO FUNDS"}};
  const engine::InAppStoreSettings s = StoreSettings(options);
  EXPECT_EQ(s.outcome, engine::StoreOutcome::Fail);
  EXPECT_EQ(s.latency, 0.0);
  EXPECT_EQ(s.fail_reason, "NO FUNDS");
}

}  // namespace
