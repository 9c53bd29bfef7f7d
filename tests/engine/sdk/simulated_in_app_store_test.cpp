// The simulated store answers as its settings say, only from Update, on the
// loop time it is given; one purchase at a time.
#include "engine/sdk/simulated_in_app_store.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/trace.h"
#include "support/case_names.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

InAppStoreSettings Settings(StoreOutcome outcome) {
  InAppStoreSettings s;
  s.outcome = outcome;
  s.latency = 2.0;
  s.fail_reason = "CARD EXPIRED";
  return s;
}

// Records each result as "<time of the Update> <product> <result>[ <reason>]"
// and keeps the trace's purchase lines.
class InAppStoreTest : public ::testing::Test {
 protected:
  InAppStoreTest() {
    trace::Enable([this](std::string_view line) { trace_.push_back(nlohmann::json::parse(line)); }, {});
  }
  ~InAppStoreTest() override { trace::Disable(); }

  void Start(StoreOutcome outcome) {
    store_.Configure(Settings(outcome));
    store_.onPurchaseFinished.Add([this](const std::string& product, PurchaseResult result, const std::string& reason) {
      std::string note = std::to_string(now_).substr(0, 4) + " " + product + " " + PurchaseResultName(result);
      if (!reason.empty()) note += " " + reason;
      results_.push_back(note);
    });
  }
  void At(double now) {
    now_ = now;
    store_.Update(now);
  }
  // Updates every half second, as frames would, up to `end`.
  void RunTo(double end) {
    while (now_ + 0.5 <= end + 1e-9) At(now_ + 0.5);
  }
  std::vector<std::string> Take() { return std::exchange(results_, {}); }

  SimulatedInAppStore store_;
  std::vector<nlohmann::json> trace_;
  double now_ = 0.0;
  std::vector<std::string> results_;
};

struct OutcomeCase {
  const char* name;
  StoreOutcome outcome;
  const char* result;  // what the purchase made at 1.0 ends with, at 3.0
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }


class ByItself : public InAppStoreTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ByItself, ResolvesAfterTheLatencyWithNoSheet) {
  Start(GetParam().outcome);
  At(1.0);
  store_.Purchase("gold_pack", "Gold pack", "$0.99");
  EXPECT_TRUE(store_.pending());
  EXPECT_FALSE(store_.Sheet());
  RunTo(2.5);
  EXPECT_THAT(Take(), IsEmpty());
  RunTo(3.0);
  EXPECT_THAT(Take(), ElementsAre(std::string("3.00 gold_pack ") + GetParam().result));
  EXPECT_FALSE(store_.pending());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ByItself,
                         ::testing::Values(OutcomeCase{"Approve", StoreOutcome::Approve, "Purchased"},
                                           OutcomeCase{"Cancel", StoreOutcome::Cancel, "Cancelled"},
                                           OutcomeCase{"Fail", StoreOutcome::Fail, "Failed CARD EXPIRED"}),
                         testing_support::ByName{});

TEST_F(InAppStoreTest, AskingShowsTheSheetUntilAnsweredAndApprovalTakesTheLatency) {
  Start(StoreOutcome::Ask);
  At(1.0);
  store_.Purchase("no_ads", "Remove ads", "$2.99");
  ASSERT_TRUE(store_.Sheet());
  EXPECT_EQ(store_.Sheet()->title, "Remove ads");
  EXPECT_EQ(store_.Sheet()->price, "$2.99");
  RunTo(10.0);  // the sheet waits as long as the person does
  EXPECT_THAT(Take(), IsEmpty());
  store_.Approve();
  EXPECT_FALSE(store_.Sheet());
  EXPECT_TRUE(store_.pending());
  RunTo(11.5);
  EXPECT_THAT(Take(), IsEmpty());
  RunTo(12.0);
  EXPECT_THAT(Take(), ElementsAre("12.0 no_ads Purchased"));
  EXPECT_FALSE(store_.pending());
}

TEST_F(InAppStoreTest, CancellingTheSheetEndsThePurchaseAtOnce) {
  Start(StoreOutcome::Ask);
  At(1.0);
  store_.Purchase("no_ads", "Remove ads", "$2.99");
  store_.Cancel();
  EXPECT_THAT(Take(), ElementsAre("1.00 no_ads Cancelled"));
  EXPECT_FALSE(store_.pending());
  EXPECT_FALSE(store_.Sheet());
  // Answers with no sheet up do nothing.
  store_.Approve();
  store_.Cancel();
  RunTo(5.0);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(InAppStoreTest, APurchaseWhilePendingIsRefusedAtOnceAndTheFirstGoesOn) {
  Start(StoreOutcome::Approve);
  At(1.0);
  store_.Purchase("all_guns", "All guns", "$4.99");
  At(1.5);
  store_.Purchase("all_levels", "All levels", "$1.99");
  EXPECT_THAT(Take(), ElementsAre(std::string("1.50 all_levels Failed ") + kPurchasePendingReason));
  RunTo(3.0);
  EXPECT_THAT(Take(), ElementsAre("3.00 all_guns Purchased"));
  // Free again: the next one is taken.
  store_.Purchase("all_levels", "All levels", "$1.99");
  RunTo(5.0);
  EXPECT_THAT(Take(), ElementsAre("5.00 all_levels Purchased"));
}

TEST_F(InAppStoreTest, ALatencyOfZeroStillAnswersOnTheNextUpdate) {
  InAppStoreSettings s = Settings(StoreOutcome::Approve);
  s.latency = 0.0;
  Start(StoreOutcome::Approve);
  store_.Configure(s);
  At(1.0);
  store_.Purchase("gold_pack", "Gold pack", "$0.99");
  EXPECT_THAT(Take(), IsEmpty());
  At(1.0);
  EXPECT_THAT(Take(), ElementsAre("1.00 gold_pack Purchased"));
}

TEST_F(InAppStoreTest, EveryResultIsTracedWithItsProductAndReason) {
  Start(StoreOutcome::Fail);
  At(1.0);
  store_.Purchase("gold_pack", "Gold pack", "$0.99");
  store_.Purchase("no_ads", "Remove ads", "$2.99");
  RunTo(3.0);
  std::vector<nlohmann::json> lines;
  for (nlohmann::json line : trace_) {
    if (line["ev"] != "purchase") continue;
    line.erase("frame");
    line.erase("t");
    lines.push_back(line);
  }
  EXPECT_THAT(lines, ElementsAre(nlohmann::json{{"ev", "purchase"}, {"product", "no_ads"}, {"result", "Failed"},
                                                {"reason", kPurchasePendingReason}},
                                 nlohmann::json{{"ev", "purchase"}, {"product", "gold_pack"}, {"result", "Failed"},
                                                {"reason", "CARD EXPIRED"}}));
}

TEST(StoreOutcomeNames, ReadTheFourOutcomesAndNothingElse) {
  EXPECT_EQ(StoreOutcomeFromName("ask"), StoreOutcome::Ask);
  EXPECT_EQ(StoreOutcomeFromName("approve"), StoreOutcome::Approve);
  EXPECT_EQ(StoreOutcomeFromName("cancel"), StoreOutcome::Cancel);
  EXPECT_EQ(StoreOutcomeFromName("fail"), StoreOutcome::Fail);
  EXPECT_EQ(StoreOutcomeFromName("Approve"), std::nullopt);
  EXPECT_EQ(StoreOutcomeFromName(""), std::nullopt);
}

}  // namespace
}  // namespace engine
