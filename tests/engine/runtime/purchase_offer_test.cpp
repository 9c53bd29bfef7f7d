// An offer buys through the installed store: a completed purchase runs the
// offer's event list once, a cancelled or failed one runs nothing and says why.
// The purchase sheet, from the real content, answers taps on its buttons.
#include "platform/purchases.h"

#include <fstream>
#include <sstream>
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/content/library.h"
#include "engine/input/scripted_input.h"
#include "engine/sdk/simulated_in_app_store.h"
#include "engine/ui/sprite_atlas.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/template.h"
#include "support/case_names.h"
#include "support/context_world.h"

namespace {

// What an offer's event list calls in these tests.
class PurchaseTill final : public Component {
 public:
  // Counts the calls, so a test can tell one grant from none and from a repeated one.
  int grants = 0;
  void Grant() { ++grants; }
};

// Reads the game's own template as text, so the tests tap the buttons that ship and break if their
// names or paths change.
std::string RealTemplate(const char* name) {
  std::ifstream file(std::string(SALVO_SOURCE_DIR) + "/content/templates/" + name + ".json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The offer names its two label children and, in onPurchased, the component and operation to call,
// all as text. Status starts as "old news" so that an empty status in a test proves the offer
// cleared it.
constexpr const char* kOffer = R"({
  "name": "Offer",
  "components": [
    {"type": "PurchaseOffer", "productId": "no_ads", "title": "Remove ads", "price": "$2.99",
     "priceText": "Price", "statusText": "Status",
     "onPurchased": [{"target": "", "component": "PurchaseTill", "op": "Grant"}]},
    {"type": "PurchaseTill"}
  ],
  "children": [
    {"name": "Price", "components": [{"type": "Text", "text": "?"}]},
    {"name": "Status", "components": [{"type": "Text", "text": "old news"}]}
  ]
})";

// The offer and the real sheet on a 1920 x 1080 screen, the store advanced
// at the ad network's stage of each frame as the program does.
class OfferTest : public testing_support::ContextWorld {
 protected:
  OfferTest()
      : templates_({{"Offer", kOffer}, {"engine/PurchaseSheet", RealTemplate("engine/PurchaseSheet")}}) {
    // The context has to be complete before anything is instantiated, because the templates are
    // looked up through engine::Content() below.
    context.WithScreen({1920, 1080, 1.0f})
        .WithSprites(engine::SpriteAtlas::Load(std::string(SALVO_SOURCE_DIR) + "/content/sprites.json"))
        .WithContent(templates_.Library())
        .WithInAppStore(store_)
        .WithInput({}, false);
    // The store moves on by the world's unscaled time, so the latencies in these tests are counted
    // in the same seconds that Seconds() runs through.
    world.SetStage(engine::Stage::AdNetwork, [this] { store_.Update(world.clock().unscaledTime()); });
    FailOnProblems();
    Instantiate(*engine::Content().FindTemplate("engine/PurchaseSheet"));
    GameObject& offer = Instantiate(*engine::Content().FindTemplate("Offer"));
    offer_ = offer.GetComponent<PurchaseOffer>();
    till_ = offer.GetComponent<PurchaseTill>();
    // One frame lets the offer start and write its price, which ShowsItsPriceWhenItStarts then
    // reads without running any more.
    Frames(1);
  }

  // Sets how the next purchase ends. Tests that don't pass a latency get one second, which is what
  // their waits of 0.9, 1.1 and similar are measured against.
  void Use(engine::StoreOutcome outcome, double latency = 1.0) {
    engine::InAppStoreSettings s;
    s.outcome = outcome;
    s.latency = latency;
    s.fail_reason = "CARD EXPIRED";
    store_.Configure(s);
  }
  std::string Status() const { return offer_->statusText->text(); }
  GameObject* Sheet() const { return world.FindPath("PurchaseSheet/Sheet"); }
  // A finger's tap on the object's centre: down now, up on the next frame.
  void Tap(const std::string& path) {
    GameObject* object = world.FindPath(path);
    // A failed assertion leaves only this helper and the calling test carries on, so a missing
    // button shows up here first and in later expectations as well.
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(engine::Scripted().Tap(object->GetComponent<UiRect>()->screenRect().center(), world.clock().frame()))
        << path;
    Frames(2);
  }

  testing_support::TemplateFolder templates_;
  engine::SimulatedInAppStore store_;
  PurchaseOffer* offer_ = nullptr;
  PurchaseTill* till_ = nullptr;
};

TEST_F(OfferTest, ShowsItsPriceWhenItStarts) { EXPECT_EQ(offer_->priceText->text(), "$2.99"); }

struct ResultCase {
  const char* name;
  engine::StoreOutcome outcome;
  int grants;
  const char* status;
};
// GoogleTest finds this by the argument's type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }


// Joins the world set up by OfferTest with a ResultCase, so one test body runs for every outcome.
class AnOffer : public OfferTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(AnOffer, GrantsOnlyACompletedPurchaseAndSaysWhyOthersEnded) {
  Use(GetParam().outcome);
  offer_->Buy();
  // Buy clears the old status at once, before the store has answered.
  EXPECT_EQ(Status(), "");
  // Just short of the one-second latency nothing may be granted. The next 0.2 s brings the total
  // to 1.1 s and the result, and the further 3 s show that the event list isn't run again.
  Seconds(0.9);
  EXPECT_EQ(till_->grants, 0);
  Seconds(0.2);
  EXPECT_EQ(till_->grants, GetParam().grants);
  EXPECT_EQ(Status(), GetParam().status);
  Seconds(3.0);
  EXPECT_EQ(till_->grants, GetParam().grants);
}

// A completed purchase leaves the status empty. The failed one joins a fixed prefix to the
// fail_reason set in Use, giving "PURCHASE FAILED: CARD EXPIRED".
INSTANTIATE_TEST_SUITE_P(Outcomes, AnOffer,
                         ::testing::Values(ResultCase{"Approved", engine::StoreOutcome::Approve, 1, ""},
                                           ResultCase{"Cancelled", engine::StoreOutcome::Cancel, 0,
                                                      "PURCHASE CANCELLED"},
                                           ResultCase{"Failed", engine::StoreOutcome::Fail, 0,
                                                      "PURCHASE FAILED: CARD EXPIRED"}),
                         testing_support::ByName{});

TEST_F(OfferTest, ASecondBuyWhilePendingIsRefusedAndTheFirstStillGrantsOnce) {
  Use(engine::StoreOutcome::Approve);
  offer_->Buy();
  Seconds(0.5);
  offer_->Buy();
  EXPECT_EQ(Status(), std::string("PURCHASE FAILED: ") + kPurchasePendingReason);
  // 0.5 s and 0.6 s make 1.1 s since the first Buy. Had the second one restarted the wait, the
  // purchase would end only at 1.5 s and the count would still be 0 here.
  Seconds(0.6);
  EXPECT_EQ(till_->grants, 1);
  // The refusal shown for the second Buy is cleared when the first one completes.
  EXPECT_EQ(Status(), "");
  Seconds(2.0);
  EXPECT_EQ(till_->grants, 1);
}

TEST_F(OfferTest, AnOfferHiddenWhilePendingStillGetsWhatWasPaidFor) {
  Use(engine::StoreOutcome::Approve);
  offer_->Buy();
  // Hiding the offer must not drop its listener while a purchase is pending, or the person would
  // pay and get nothing.
  offer_->gameObject().SetActive(false);
  Seconds(1.1);
  EXPECT_EQ(till_->grants, 1);
  // Hidden and idle, it no longer listens.
  offer_->gameObject().SetActive(true);
  offer_->gameObject().SetActive(false);
  // Buys the same product straight from the store, not through the offer. It completes after a
  // second, but the hidden offer didn't start it, so the count stays at 1.
  store_.Purchase("no_ads", "Remove ads", "$2.99");
  Seconds(1.1);
  EXPECT_EQ(till_->grants, 1);
}

TEST_F(OfferTest, TheSheetShowsTheOfferAndApproveByTapCompletesAfterTheLatency) {
  Use(engine::StoreOutcome::Ask);
  EXPECT_FALSE(Sheet()->activeSelf());
  offer_->Buy();
  Frames(1);
  ASSERT_TRUE(Sheet()->activeSelf());
  EXPECT_EQ(world.FindPath("PurchaseSheet/Sheet/Card/Title")->GetComponent<Text>()->text(), "Remove ads");
  EXPECT_EQ(world.FindPath("PurchaseSheet/Sheet/Card/Price")->GetComponent<Text>()->text(), "$2.99");
  // Five seconds is well past the latency, so the wait can't be running while the sheet is open.
  Seconds(5.0);  // it waits for the person
  EXPECT_EQ(till_->grants, 0);
  Tap("PurchaseSheet/Sheet/Card/Approve");
  EXPECT_FALSE(Sheet()->activeSelf());
  // The latency starts at the tap: the two frames run by Tap are too few for it, and the full
  // second that follows is enough.
  EXPECT_EQ(till_->grants, 0);
  Seconds(1.0);
  EXPECT_EQ(till_->grants, 1);
}

TEST_F(OfferTest, CancelByTapEndsThePurchaseAtOnce) {
  Use(engine::StoreOutcome::Ask);
  offer_->Buy();
  Frames(1);
  Tap("PurchaseSheet/Sheet/Card/Cancel");
  EXPECT_FALSE(Sheet()->activeSelf());
  // Cancelling skips the latency, so the purchase is already over after the two frames that Tap
  // runs.
  EXPECT_FALSE(store_.pending());
  EXPECT_EQ(Status(), "PURCHASE CANCELLED");
  Seconds(2.0);
  EXPECT_EQ(till_->grants, 0);
}

TEST_F(OfferTest, TheBackKeyCancelsTheSheetLikeItsCancelButton) {
  Use(engine::StoreOutcome::Ask);
  offer_->Buy();
  Frames(1);
  // The key is held for one frame and released for the next, so that the world sees both the press
  // and the release.
  engine::Scripted().SetKey(VirtualKey::Back, true);
  Frames(1);
  engine::Scripted().SetKey(VirtualKey::Back, false);
  Frames(1);
  EXPECT_FALSE(Sheet()->activeSelf());
  EXPECT_EQ(Status(), "PURCHASE CANCELLED");
  Seconds(2.0);
  EXPECT_EQ(till_->grants, 0);
}

}  // namespace

// The offer's JSON names PurchaseTill and Grant only as text, and this registration is what ties
// those names to the class and its method.
REFLECT_TYPE(PurchaseTill) { type.Operation("Grant", &PurchaseTill::Grant); }
