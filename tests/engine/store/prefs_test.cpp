/*
 * Checks the static Prefs calls against whatever store ActivateStore last installed, including
 * none. Values are read back either within the same activation or after the same directory is
 * opened again, so both a value's life in memory and its trip through a file are covered.
 */
#include <gtest/gtest.h>

#include "engine/store/active_store.h"
#include "platform/store.h"
#include "store_test_support.h"

namespace engine {
namespace {

using engine::testing::TempDir;

class PrefsTest : public ::testing::Test {
 protected:
  // The active store is shared by the whole process, so a test that left one behind would pass its
  // values on to the next.
  void SetUp() override { ActivateStore(nullptr); }
  void TearDown() override { ActivateStore(nullptr); }
};

TEST_F(PrefsTest, AbsentKeysReadAsTheGivenDefault) {
  EXPECT_EQ(Prefs::GetInt("Quality"), 0);
  EXPECT_EQ(Prefs::GetInt("Quality", 1), 1);
  EXPECT_EQ(Prefs::GetFloat("Senstivity"), 0.0f);
  EXPECT_EQ(Prefs::GetFloat("Senstivity", 20.0f), 20.0f);
  EXPECT_FALSE(Prefs::HasKey("Quality"));
}

TEST_F(PrefsTest, ATypeIsReadOnlyAsItself) {
  Prefs::SetFloat("Senstivity", 35.5f);
  EXPECT_TRUE(Prefs::HasKey("Senstivity"));
  EXPECT_EQ(Prefs::GetFloat("Senstivity", 20.0f), 35.5f);
  // The key exists but holds a float, so the int read gives its default 9, not a converted 35.
  EXPECT_EQ(Prefs::GetInt("Senstivity", 9), 9);

  Prefs::SetInt("Senstivity", 3);
  EXPECT_EQ(Prefs::GetInt("Senstivity", 9), 3);
  EXPECT_EQ(Prefs::GetFloat("Senstivity", 20.0f), 20.0f);

  Prefs::DeleteKey("Senstivity");
  EXPECT_FALSE(Prefs::HasKey("Senstivity"));
  EXPECT_EQ(Prefs::GetInt("Senstivity", 9), 9);
}

TEST_F(PrefsTest, WithoutAnActiveStoreValuesLastUntilTheNextActivation) {
  EXPECT_EQ(ActiveStore(), nullptr);
  Prefs::SetInt("Cash", 500);
  EXPECT_EQ(Prefs::GetInt("Cash"), 500);
  ActivateStore(nullptr);
  EXPECT_FALSE(Prefs::HasKey("Cash"));
}

TEST_F(PrefsTest, WritesGoToTheActiveStoresFile) {
  TempDir dir;
  ActivateStore(ProgressStore::Open(dir.path()));
  ASSERT_NE(ActiveStore(), nullptr);
  Prefs::SetInt("Cash", 500);
  Prefs::SetFloat("Senstivity", 0.3f);
  ActivateStore(nullptr);
  // With the key gone from view here, the reads after the second activation can only get 500 and
  // 0.3f from the file.
  EXPECT_FALSE(Prefs::HasKey("Cash"));

  ActivateStore(ProgressStore::Open(dir.path()));
  EXPECT_EQ(Prefs::GetInt("Cash"), 500);
  EXPECT_EQ(Prefs::GetFloat("Senstivity"), 0.3f);
}

}  // namespace
}  // namespace engine
