/*
 * Sets real buttons at the paths the config names and checks when the bot presses them. The
 * fixture wires each button's onClick to a counter, so a press counts only if it arrives through
 * the UI as a click. A test hides the panels it does not want answered, starts the bot, runs
 * frames and compares the counters. Showing and hiding a panel is what makes one appearance of a
 * button distinct from the next.
 */
#include "bot_world.h"
#include "engine/input/trace_capture.h"
#include "platform/reflect.h"
#include "platform/ui.h"

namespace bottest {
namespace {

class BotPressCounter : public Component {
 public:
  void Count() { ++count; }
  int count = 0;
};
REFLECT_TYPE(BotPressCounter) { type.Operation("Count", &BotPressCounter::Count); }

// The briefing's OK and the continue offer's two buttons, side by side.
class BotButtons : public BotWorld {
 protected:
  BotButtons() {
    const BotConfig config = TestConfig();
    ok_ = &MakeButton(config.briefing_ok, {-400, 0});
    take_ = &MakeButton(config.continue_button, {0, 0});
    refuse_ = &MakeButton(config.refuse_button, {400, 0});
  }

  // Centres 400 apart and widths of 200 leave 200 units between neighbours, so a tap meant for one
  // button cannot land on the next. UiPath has to supply the UiRect, which is used here without
  // being added.
  GameObject& MakeButton(const std::string& path, Vector2 position) {
    GameObject& object = UiPath(path);
    UiRect& rect = *object.GetComponent<UiRect>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.anchoredPosition = position;
    rect.sizeDelta = {200, 100};
    BotPressCounter& counter = object.AddComponent<BotPressCounter>();
    Button& button = object.AddComponent<Button>();
    const engine::TypeInfo* type = engine::FindType("BotPressCounter");
    // Both strings have to match the REFLECT_TYPE registration above, because the listener is
    // looked up by name at run time.
    button.onClick.Add({Handle<::Object>(&counter), type, type->FindOperation("Count"), nullptr});
    return object;
  }
  // The count runs on for the life of the button and is not reset when a bot is started again.
  static int Clicks(const GameObject& button) {
    return button.GetComponent<BotPressCounter>()->count;
  }
  // The panel a button sits on.
  static GameObject& Panel(GameObject& button) { return button.transform().parent()->gameObject(); }

  GameObject* ok_;
  GameObject* take_;
  GameObject* refuse_;
};

TEST_F(BotButtons, PressesOkOncePerAppearance) {
  Panel(*take_).SetActive(false);
  StartBot();
  Frames(120);
  EXPECT_EQ(Clicks(*ok_), 1) << "a button that stays shown is not pressed twice";
  Panel(*ok_).SetActive(false);
  // The hidden frames let the bot run while the button is gone, which separates the second
  // appearance from the first.
  Frames(5);
  Panel(*ok_).SetActive(true);
  Frames(120);
  EXPECT_EQ(Clicks(*ok_), 2) << "shown again, pressed again";
}

TEST_F(BotButtons, ReportsEachPressInTheTrace) {
  Panel(*take_).SetActive(false);
  // Created before the bot starts, so the trace is already being captured when the press comes.
  const inputtest::TraceCapture trace;
  StartBot();
  Frames(120);
  std::vector<nlohmann::json> presses;
  for (const nlohmann::json& line : trace.lines)
    if (line["ev"] == "bot") presses.push_back(line);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0]["tap"], TestConfig().briefing_ok);
  EXPECT_EQ(presses[0]["taken"], true);
}

TEST_F(BotButtons, LeavesAButtonAloneWhileItCannotBePressed) {
  Panel(*take_).SetActive(false);
  ok_->GetComponent<Button>()->interactable = false;
  StartBot();
  Frames(60);
  EXPECT_EQ(Clicks(*ok_), 0);
  ok_->GetComponent<Button>()->interactable = true;
  Frames(60);
  EXPECT_EQ(Clicks(*ok_), 1);
}

// A press on a panel still sliding in is lost: the button moves away under
// the finger before it is let go.
TEST_F(BotButtons, WaitsForTheOfferToComeToRest) {
  Panel(*ok_).SetActive(false);
  GameObject& offer = Panel(*take_);
  PopupPanel& popup = offer.AddComponent<PopupPanel>();
  popup.motion = PopupMotion::Scale;
  offer.SetActive(false);
  StartBot();
  Frames(30);
  popup.Toggle();
  // If the panel opened at once, the wait below would end immediately and the check for no clicks
  // would prove nothing.
  ASSERT_TRUE(popup.isSliding());
  FramesUntil([&] { return !popup.isSliding(); });
  EXPECT_EQ(Clicks(*take_), 0) << "nothing pressed while it slides in";
  Frames(60);
  EXPECT_EQ(Clicks(*take_), 1);
}

TEST_F(BotButtons, AnswersTheContinueOfferAsTold) {
  for (const bool take_continue : {true, false}) {
    SCOPED_TRACE(take_continue ? "continue" : "refuse");
    // Counts carry over between rounds, so differences are compared. In the second round taken
    // starts at 1 and refused at 0, and only refused may grow.
    const int taken = Clicks(*take_), refused = Clicks(*refuse_);
    Panel(*take_).SetActive(true);
    StartBot(TestConfig(), take_continue);
    Frames(120);
    EXPECT_EQ(Clicks(*take_) - taken, take_continue ? 1 : 0);
    EXPECT_EQ(Clicks(*refuse_) - refused, take_continue ? 0 : 1);
    Panel(*take_).SetActive(false);
    Frames(1);
  }
}

// A person lets a cutscene's opening play for a moment, then skips it; a bot
// told of no skip button waits cutscenes out.
TEST_F(BotButtons, SkipsACutsceneOnceItHasPlayedAWhile) {
  Panel(*ok_).SetActive(false);
  Panel(*take_).SetActive(false);
  BotConfig config = TestConfig();
  config.skip_button = "Canvas/Cutscene/Skip";
  config.skip_after = 2.0f;
  GameObject& skip = MakeButton(config.skip_button, {0, -300});
  StartBot(config);
  Frames(110);
  EXPECT_EQ(Clicks(skip), 0) << "not within its first two seconds";
  // 110 + 20 = 130 frames: the press has to fall between frames 110 and 130. The second appearance
  // repeats this with 60 + 70.
  Frames(20);
  EXPECT_EQ(Clicks(skip), 1);
  Panel(skip).SetActive(false);
  Frames(5);
  Panel(skip).SetActive(true);
  Frames(60);
  EXPECT_EQ(Clicks(skip), 1) << "another cutscene is given its two seconds too";
  Frames(70);
  EXPECT_EQ(Clicks(skip), 2);

  config.skip_button.clear();
  StartBot(config);
  Panel(skip).SetActive(false);
  Frames(1);
  Panel(skip).SetActive(true);
  Frames(300);
  EXPECT_EQ(Clicks(skip), 2) << "without a skip button to press, it waits";
}

}  // namespace
}  // namespace bottest
