// The won and lost panels: the star rating, every count-up and wait, the one
// payment per currency, at 60 frames per second.
#include <gmock/gmock.h>

#include <map>

#include "support/frame_probe.h"
#include "app/DataManager.h"
#include "engine/animation/controller_library.h"
#include "game/level/level_world.h"
#include "level/UiManager.h"
#include "level/Variables.h"
#include "platform/animation.h"
#include "support/case_names.h"

namespace level_tests {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The values a text showed, in order, and the frame each one first showed.
class TextLog {
 public:
  // Keeps a reference, so the text must outlive the log.
  explicit TextLog(Text& text) : text_(text) {}
  // Stores a value only when it differs from the last one stored, so a text that stands still for
  // 60 frames adds one entry, with the frame it was first seen.
  void Sample(long long frame) {
    if (values_.empty() || values_.back() != text_.text()) {
      values_.push_back(text_.text());
      frames_.push_back(frame);
    }
  }
  const std::vector<std::string>& values() const { return values_; }
  // Gives the first frame at which the value was seen, or -1 if it never was, which no expected
  // frame can equal.
  long long FrameOf(const std::string& value) const {
    for (std::size_t i = 0; i < values_.size(); ++i) {
      if (values_[i] == value) return frames_[i];
    }
    return -1;
  }

 private:
  Text& text_;
  std::vector<std::string> values_;
  std::vector<long long> frames_;
};

// Includes `to` when the step lands on it: Steps(95, 295, 10) gives 21 values, 95 to 295. The step
// must be positive or the loop doesn't advance towards its end.
std::vector<std::string> Steps(int from, int to, int step) {
  std::vector<std::string> values;
  for (int i = from; i <= to; i += step) values.push_back(std::to_string(i));
  return values;
}

class ResultPanels : public LevelWorld {
 protected:
  ResultPanels() : hud(NewHud()), store(Object("Store").AddComponent<DataManager>()) {
    hud.WonPanel = &NewPopup("Won", false);
    hud.won_header = &NewPopup("WonHeader", false);
    hud.won_bg = &NewPopup("WonCard", false);
    hud.won_footer_btns = &NewPopup("WonButtons", false);
    // Four entries, because the best rating of 3 lights one more than itself.
    for (int i = 0; i < 4; ++i) hud.LevelStars.emplace_back(&Object("Star" + std::to_string(i), false));
    hud.HEaderCoins_won = &PulsingText("WonGoldHeader");
    hud.HeaderCash_won = &PulsingText("WonCashHeader");
    hud.Leveltxt_won = &NewText("WonLevels");
    hud.LevelSlider_won = &Object("WonBar").AddComponent<Slider>();
    hud.HeadShot_won = &NewText("WonHeadShots");
    hud.Kills_won = &NewText("WonKills");
    hud.Coins_won = &NewText("WonGold");
    hud.Cash_won = &NewText("WonCash");

    hud.LosePanel = &NewPopup("Lost", false);
    hud.HeaderLosePanel = &NewPopup("LostHeader", false);
    hud.BgLosePanel = &NewPopup("LostCard", false);
    hud.FooterLosePanel = &NewPopup("LostButtons", false);
    hud.HEaderCoins_lose = &PulsingText("LostGoldHeader");
    hud.HeaderCash_lose = &PulsingText("LostCashHeader");
    hud.Leveltxt_lose = &NewText("LostLevels");
    hud.LevelSlider_lose = &Object("LostBar").AddComponent<Slider>();
    hud.HeadShot_lose = &NewText("LostHeadShots");
    hud.Kills_lose = &NewText("LostKills");
    hud.Coins_lose = &NewText("LostGold");
    hud.Cash_lose = &NewText("LostCash");
    hud.RetrivePanel = &NewPopup("Continue", false);
    // Runs one frame with everything wired, so each test begins on objects that have already been
    // through a frame.
    Frames(1);
  }

  Text& PulsingText(const std::string& name) {
    Text& text = NewText(name);
    // StateOf reads this animator without a null check, so it may be used only on texts made here.
    text.gameObject().AddComponent<Animator>().setController(engine::FindAnimatorController("header_pulse"));
    return text;
  }
  static std::string StateOf(const Text& text) {
    return text.GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name();
  }
  int LitStars() const {
    int lit = 0;
    for (const auto& star : hud.LevelStars) lit += star->activeSelf() ? 1 : 0;
    return lit;
  }
  // Runs `frames` frames, sampling the texts after each.
  void Watch(int frames, std::vector<TextLog*> texts) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      for (TextLog* text : texts) text->Sample(Frame() - start_);
    }
  }
  // Sets the zero for the frame numbers in Watch, Since and WriteFrames; call it right before the
  // panel operation, or every expected frame shifts.
  void Begin() { start_ = Frame(); }
  long long Since() const { return Frame() - start_; }
  // The frames after the start at which the store wrote `key`.
  std::vector<long long> WriteFrames(const std::string& key) const {
    std::vector<long long> frames;
    for (const auto& [frame, k] : write_frames_) {
      if (k == key) frames.push_back(frame - start_);
    }
    return frames;
  }
  // Stamps each store write with the frame it happened in, by picking up the new entries of the
  // write list late in every frame. The list may be cleared right after this call, while the read
  // position is still 0; cleared later, the position would lie past its end and new writes would
  // be missed.
  void RecordWriteFrames() {
    testing_support::FrameProbe::Create(testing_support::FrameProbe::Hook::LateFrame, [this] {
      while (seen_writes_ < writes->size()) write_frames_.emplace_back(Frame(), (*writes)[seen_writes_++].key);
    });
  }

  UiManager& hud;
  DataManager& store;

 private:
  long long start_ = 0;
  std::size_t seen_writes_ = 0;
  std::vector<std::pair<long long, std::string>> write_frames_;
};

struct RatingCase {
  const char* name;
  float seconds;
  int stars;
};

class StarRating : public ResultPanels, public ::testing::WithParamInterface<RatingCase> {};

// The rating is set within WonPanelUI, before a frame runs, while the stars light one by one. The
// limits belong to the better rating: 20 s still gives 3 and 40 s still gives 2. Six seconds
// outlast the longest run, where the fourth star is due 4.5 s in.
TEST_P(StarRating, RatesTheLevelClockAndLightsOneEntryMoreThanTheRating) {
  Variables::timer = GetParam().seconds;
  hud.WonPanelUI();
  EXPECT_EQ(hud.NoOfStars, GetParam().stars);
  Frames(6 * kFps);
  EXPECT_EQ(LitStars(), GetParam().stars + 1);
}

INSTANTIATE_TEST_SUITE_P(Times, StarRating,
                         ::testing::Values(RatingCase{"NoTime", 0.0f, 3},
                                           RatingCase{"TwentySeconds", 20.0f, 3},
                                           RatingCase{"JustOverTwentySeconds", 20.5f, 2},
                                           RatingCase{"FortySeconds", 40.0f, 2},
                                           RatingCase{"JustOverFortySeconds", 40.01f, 1},
                                           RatingCase{"TenMinutes", 600.0f, 1}),
                         testing_support::ByName());

// The timer of 30 s rates 2, so three stars light and the counting starts half a second sooner
// than with a full rating. The rewards are 200 gold and 500 cash on top of the stored balances,
// which is why the texts run from 95 to 295 and from 1000 to 1500.
TEST_F(ResultPanels, TheWonPanelCountsUpEveryNumberThenPaysEachCurrencyOnce) {
  store.SetGold(95);
  store.SetCash(1000);
  store.SetNoOfLevelsCompleted(4);
  Variables::timer = 30.0f;
  Variables::HeadShots = 2;
  Variables::Kills = 3;
  RecordWriteFrames();
  writes->clear();

  Begin();
  hud.WonPanelUI();
  EXPECT_TRUE(hud.WonPanel->isShown());
  EXPECT_EQ(hud.HEaderCoins_won->text(), "95");
  EXPECT_EQ(hud.HeaderCash_won->text(), "1000");
  EXPECT_EQ(hud.Leveltxt_won->text(), "4/10");
  EXPECT_EQ(hud.LevelSlider_won->value(), 4.0f);
  EXPECT_EQ(hud.Coins_won->text(), "95");
  EXPECT_EQ(hud.Cash_won->text(), "1000");

  TextLog heads(*hud.HeadShot_won), kills(*hud.Kills_won), gold(*hud.Coins_won), cash(*hud.Cash_won);
  // Stops one frame short of the first second, so the next single frame pins the header and card
  // to frame 60.
  Watch(59, {&heads, &kills, &gold, &cash});
  EXPECT_FALSE(hud.won_header->isShown());
  Watch(1, {});
  EXPECT_TRUE(hud.won_header->isShown());
  EXPECT_TRUE(hud.won_bg->isShown());
  // Runs on to frame 780, well past the last payment at 544.
  Watch(12 * kFps, {&heads, &kills, &gold, &cash});

  EXPECT_THAT(heads.values(), ElementsAre("", "0", "1", "2"));
  EXPECT_EQ(heads.FrameOf("0"), 300) << "1 s, 1.5 s, three stars 0.5 s apart, 1 s";
  EXPECT_EQ(heads.FrameOf("2"), 312) << "0.1 s apart";
  EXPECT_THAT(kills.values(), ElementsAre("", "0", "1", "2", "3"));
  // Head shot 2 appears at 312 and holds 6 frames to 318; a wait of 60 frames then gives 378.
  EXPECT_EQ(kills.FrameOf("0"), 378);
  EXPECT_EQ(kills.FrameOf("3"), 381) << "one a frame";
  EXPECT_THAT(gold.values(), ElementsAreArray(Steps(95, 295, 10)));
  // Kill 3 holds its frame to 382 and a second's wait ends at 442, where gold counts its starting
  // 95; that leaves the text unchanged, so 105 at 443 is the first visible step.
  EXPECT_EQ(gold.FrameOf("105"), 443);
  EXPECT_THAT(cash.values(), ElementsAreArray(Steps(1000, 1500, 10)));

  // One write per currency, though the text took 20 steps for gold and 50 for cash: the balance is
  // stored once as a whole, not at each step.
  EXPECT_THAT(WritesOf("Gold"), ElementsAre(295.0));
  EXPECT_THAT(WritesOf("Cash"), ElementsAre(1500.0));
  // The 21 gold values fill frames 442 to 462, and the payment follows on the next frame.
  EXPECT_THAT(WriteFrames("Gold"), ElementsAre(463));
  EXPECT_THAT(WriteFrames("Cash"), ElementsAre(544)) << "0.5 s after the gold, then 51 frames of cash";
  EXPECT_EQ(hud.HEaderCoins_won->text(), "295");
  EXPECT_EQ(hud.HeaderCash_won->text(), "1500");
  EXPECT_TRUE(hud.won_footer_btns->isShown());
}

TEST_F(ResultPanels, TheWonButtonsSlideInOnlyAfterBothPayments) {
  Variables::timer = 10.0f;
  Variables::HeadShots = 0;
  Variables::Kills = 0;
  Begin();
  hud.WonPanelUI();
  // 1 + 1.5 + 4 × 0.5 + 1 s, head shot 0 for 0.1 s, 1 s, kill 0 for a frame,
  // 1 s, 21 gold frames, 0.5 s, 51 cash frames, 0.7 s.
  const int cash_paid = 330 + 6 + 60 + 1 + 60 + 21 + 30 + 51;
  // The sum is 559 frames. Stopping at 558 and then stepping once shows that cash is paid on that
  // frame and not before.
  Frames(cash_paid - 1);
  EXPECT_EQ(store.Cash, 0);
  Frames(1);
  EXPECT_EQ(store.Cash, 500);
  EXPECT_EQ(StateOf(*hud.HeaderCash_won), "Scale") << "the new balance pulses";
  // 0.7 s is 42 frames, so the buttons must still be hidden after 41.
  Frames(41);
  EXPECT_FALSE(hud.won_footer_btns->isShown());
  Frames(1);
  EXPECT_TRUE(hud.won_footer_btns->isShown()) << "0.7 s after the cash";
}

TEST_F(ResultPanels, TheLostPanelClosesTheContinueOfferAndPaysTheSameRewards) {
  // Opens the offer and gives it a second to slide in, so that LosePanelUI meets it fully open.
  hud.RetrivePanel->Toggle();
  Frames(kFps);
  store.SetGold(10);
  store.SetCash(20);
  Variables::HeadShots = 0;
  Variables::Kills = 1;
  RecordWriteFrames();
  writes->clear();

  Begin();
  hud.LosePanelUI();
  EXPECT_FALSE(hud.RetrivePanel->isShown());
  EXPECT_TRUE(hud.LosePanel->isShown());
  EXPECT_EQ(hud.Coins_lose->text(), "10");
  EXPECT_EQ(hud.Cash_lose->text(), "20");
  TextLog heads(*hud.HeadShot_lose), kills(*hud.Kills_lose), gold(*hud.Coins_lose);
  Watch(60, {&heads, &kills, &gold});
  EXPECT_TRUE(hud.HeaderLosePanel->isShown());
  EXPECT_TRUE(hud.BgLosePanel->isShown());
  EXPECT_TRUE(Logged("Inter Ad not ready")) << "the interstitial comes 1 s after the panel";
  Watch(10 * kFps, {&heads, &kills, &gold});

  // isShown turned false within the call; this later check sees that the object itself was
  // switched off as well and did not come back.
  EXPECT_FALSE(hud.RetrivePanel->gameObject().activeSelf()) << "stays hidden";
  EXPECT_EQ(heads.FrameOf("0"), 120);
  EXPECT_THAT(kills.values(), ElementsAre("", "0", "1"));
  // Head shot 0 holds from 120 to 126, and the wait before the kills is 30 frames here, half that
  // of the won panel.
  EXPECT_EQ(kills.FrameOf("0"), 156);
  EXPECT_EQ(kills.FrameOf("1"), 162) << "0.1 s apart on the lost panel";
  EXPECT_THAT(gold.values(), ElementsAreArray(Steps(10, 210, 10)));
  EXPECT_THAT(WritesOf("Gold"), ElementsAre(210.0));
  EXPECT_THAT(WritesOf("Cash"), ElementsAre(520.0));
  // Kill 1 holds to 168, 30 frames of waiting lead to 198, and 21 gold values take it to 219.
  // Another 30 frames and 51 cash values give 300.
  EXPECT_THAT(WriteFrames("Gold"), ElementsAre(219));
  EXPECT_THAT(WriteFrames("Cash"), ElementsAre(300));
  EXPECT_TRUE(hud.FooterLosePanel->isShown());
}

TEST_F(ResultPanels, TheLostButtonsComeLast) {
  Variables::HeadShots = 0;
  Variables::Kills = 1;
  Begin();
  hud.LosePanelUI();
  // Cash is paid at frame 300 with these counts, and the buttons follow 42 frames later, at 342.
  // The starting balances don't matter, since the rewards and so the number of steps stay the
  // same.
  Frames(341);
  EXPECT_FALSE(hud.FooterLosePanel->isShown());
  Frames(1);
  EXPECT_TRUE(hud.FooterLosePanel->isShown());
}

// Both panels are checked with no frame in between, so the swap has to happen inside the call.
TEST_F(ResultPanels, RetriveUiSwapsTheOpenLostPanelForTheContinueOffer) {
  hud.LosePanel->Toggle();
  Frames(kFps);
  hud.RetriveUI();
  EXPECT_TRUE(hud.RetrivePanel->isShown());
  EXPECT_FALSE(hud.LosePanel->isShown());
}

}  // namespace
}  // namespace level_tests
