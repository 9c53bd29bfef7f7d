// A whole run buys through the store the program installs: the --store
// settings reach it, the purchase sheet over the menu answers scripted taps,
// and each result is a purchase trace line at the time the latency says.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "program/salvo_process.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using testing_support::TempDir;

// The game's content with one offer added to the main menu.
class ContentWithAnOffer {
 public:
  ContentWithAnOffer() {
    fs::copy(fs::path(SALVO_SOURCE_DIR) / "content", dir_.path(), fs::copy_options::recursive);
    const fs::path scene = dir_.path() / "scenes" / "MainMenu.json";
    nlohmann::json menu = nlohmann::json::parse(std::ifstream(scene));
    menu["objects"].push_back({{"name", "Offer"},
                               {"components", {{{"type", "PurchaseOffer"}, {"productId", "no_ads"},
                                                {"title", "Remove ads"}, {"price", "$2.99"}}}}});
    program_tests::WriteFile(scene, menu.dump(2));
  }
  const fs::path& dir() const { return dir_.path(); }

 private:
  TempDir dir_;
};

struct PurchaseRun {
  const char* name;
  std::vector<std::string> store_flags;
  const char* tap;  // a sheet button tapped at 3.5 s, or null
  const char* result;
  const char* reason;
  double at;  // unscaled time of the result
};

void PrintTo(const PurchaseRun& r, std::ostream* os) { *os << r.name; }

class APurchaseRun : public ::testing::TestWithParam<PurchaseRun> {};

TEST_P(APurchaseRun, EndsAsTheStoreSettingsAndTheTapsSay) {
  const PurchaseRun& r = GetParam();
  ContentWithAnOffer content;
  TempDir data;
  std::string script = R"({"at": 3, "invoke": {"object": "Offer", "component": "PurchaseOffer", "op": "Buy"}})";
  if (r.tap) script += std::string("\n{\"at\": 3.5, \"tap\": \"PurchaseSheet/Sheet/Card/") + r.tap + "\"}";
  program_tests::WriteFile(data.path() / "input.jsonl", script + "\n");
  std::vector<std::string> more = {"--content", content.dir().string(), "--scene", "MainMenu", "--seconds", "7",
                                   "--input", (data.path() / "input.jsonl").string()};
  for (const std::string& flag : r.store_flags) more.insert(more.end(), {"--store", flag});
  const program_tests::Outcome run = program_tests::RunSalvo(program_tests::TracedRun(data.path(), more));
  ASSERT_EQ(run.status, 0) << run.err;
  if (r.tap) {
    const auto taps = run.Trace("tap");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_TRUE(taps[0]["taken"].get<bool>()) << "the sheet was not up to take the tap";
  }
  const auto results = run.Trace("purchase");
  ASSERT_EQ(results.size(), 1u) << run.out;
  EXPECT_EQ(results[0]["product"], "no_ads");
  EXPECT_EQ(results[0]["result"], r.result);
  EXPECT_EQ(results[0]["reason"], r.reason);
  EXPECT_NEAR(results[0]["t"].get<double>(), r.at, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, APurchaseRun,
    ::testing::Values(PurchaseRun{"ApprovedOnTheSheet", {"latency=2"}, "Approve", "Purchased", "", 5.5},
                      PurchaseRun{"CancelledOnTheSheet", {}, "Cancel", "Cancelled", "", 3.5},
                      PurchaseRun{"FailedByItself", {"outcome=fail", "fail_reason=NO FUNDS"}, nullptr, "Failed",
                                  "NO FUNDS", 4.0}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
