// The bot on its route taps real buttons by their captions, as a finger
// would: only once a panel has settled, never twice while a button stays up,
// and it ends the run at home once its levels are won.
#include "bot_world.h"
#include "engine/input/trace_capture.h"
#include "engine/runtime/application_state.h"
#include "platform/reflect.h"
#include "platform/scenes.h"
#include "platform/ui.h"

namespace bottest {
namespace {

std::vector<std::string>& Clicks() {
  static std::vector<std::string> clicks;
  return clicks;
}

// A button's click: noted, then the scene `to` loads (-1: none).
class RouteButton : public Component {
 public:
  void Click() {
    Clicks().push_back(gameObject().name());
    if (to >= 0) SceneManager::LoadSceneAsync(to);
  }
  int to = -1;
};
REFLECT_TYPE(RouteButton) { type.Operation("Click", &RouteButton::Click); }

// Two scenes: "Menu" with PLAY (to the fight) and "Fight", whose won panel
// shows NEXT (staying in the fight) and HOME (back to the menu) when the test
// opens it.
class BotOnItsRoute : public BotWorld {
 protected:
  BotOnItsRoute() {
    Clicks().clear();
    world.SetBuildList({"Menu", "Fight"}, [](engine::World&, int index) { Build(index); });
    world.LoadNow(0);
  }
  void TearDown() override {
    engine::AppState().quit_requested = false;
    BotWorld::TearDown();
  }

  static GameObject& Button(GameObject& parent, const std::string& caption, Vector2 position, int to) {
    GameObject& object = GameObject::Create(caption);
    object.transform().SetParent(&parent.transform(), false);
    UiRect& rect = object.AddComponent<UiRect>();
    rect.anchoredPosition = position;
    rect.sizeDelta = {300, 100};
    object.AddComponent<Image>();
    RouteButton& click = object.AddComponent<RouteButton>();
    click.to = to;
    ::Button& button = object.AddComponent<::Button>();
    const engine::TypeInfo* type = engine::FindType("RouteButton");
    button.onClick.Add({Handle<::Object>(&click), type, type->FindOperation("Click"), nullptr});
    GameObject& label = GameObject::Create("Caption");
    label.transform().SetParent(&object.transform(), false);
    label.AddComponent<UiRect>().sizeDelta = {300, 100};
    label.AddComponent<Text>().setText(caption);
    return object;
  }

  static void Build(int index) {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    if (index == 0) {
      Button(canvas, "PLAY", {0, 0}, 1);
      return;
    }
    GameObject& won = GameObject::Create("Won");
    won.transform().SetParent(&canvas.transform(), false);
    won.AddComponent<UiRect>().sizeDelta = {1000, 600};
    won.AddComponent<PopupPanel>().motion = PopupMotion::Scale;
    won.SetActive(false);
    Button(won, "NEXT", {-200, 0}, -1);
    Button(won, "HOME", {200, 0}, 0);
  }

  static BotConfig RouteConfig() {
    BotConfig config = TestConfig();
    config.route.scenes = {{"Menu", {"PLAY"}}};
    config.route.modes = {"DUST"};
    config.route.won_scene = "Fight";
    config.route.won_next = "NEXT";
    config.route.won_home = "HOME";
    config.route.home_scene = "Menu";
    return config;
  }
  void Start(int levels) { bot = std::make_unique<BotPlayer>(RouteConfig(), BotPlan{.levels = levels}); }

  PopupPanel& WonPanel() { return *world.FindPath("Canvas/Won")->GetComponent<PopupPanel>(); }
  // Opens the won panel and runs until its slide is over; returns the clicks seen meanwhile.
  std::vector<std::string> Win() {
    WonPanel().Toggle();
    FramesUntil([this] { return !WonPanel().isSliding(); });
    return Clicks();
  }
  static bool In(const char* scene) { return SceneManager::activeSceneName() == scene; }
};

TEST_F(BotOnItsRoute, TapsThroughItsLevelsAndEndsTheRunAtHome) {
  const inputtest::TraceCapture trace;
  Start(2);
  FramesUntil([] { return In("Fight"); });
  ASSERT_TRUE(In("Fight"));
  EXPECT_EQ(Clicks(), std::vector<std::string>{"PLAY"});

  Seconds(2);
  EXPECT_EQ(Win(), std::vector<std::string>{"PLAY"}) << "nothing tapped while the panel slides in";
  Seconds(3);
  EXPECT_EQ(Clicks(), (std::vector<std::string>{"PLAY", "NEXT"})) << "tapped once while it stays up";

  WonPanel().Toggle();
  Seconds(1);
  Win();
  FramesUntil([] { return In("Menu"); });
  ASSERT_TRUE(In("Menu"));
  EXPECT_EQ(Clicks(), (std::vector<std::string>{"PLAY", "NEXT", "HOME"})) << "home after its second level";
  EXPECT_FALSE(engine::AppState().quit_requested);
  Seconds(1);
  EXPECT_TRUE(engine::AppState().quit_requested) << "home with its levels won: the run ends";
  EXPECT_EQ(Clicks().size(), 3u) << "PLAY is not tapped again";

  std::vector<nlohmann::json> bot_lines;
  for (const nlohmann::json& line : trace.lines)
    if (line["ev"] == "bot") bot_lines.push_back(line);
  ASSERT_EQ(bot_lines.size(), 4u);
  EXPECT_EQ(bot_lines[0]["tap"], "Canvas/PLAY");
  EXPECT_EQ(bot_lines[0]["caption"], "PLAY");
  EXPECT_EQ(bot_lines[2]["tap"], "Canvas/Won/HOME");
  EXPECT_EQ(bot_lines[3]["won"], 2);
  EXPECT_EQ(bot_lines[3]["quit"], true);
}

TEST_F(BotOnItsRoute, LeavesTheMenusAloneWhenToldToOnlyFight) {
  bot = std::make_unique<BotPlayer>(RouteConfig(), BotPlan{.follow_route = false});
  Seconds(3);
  EXPECT_TRUE(Clicks().empty());
  EXPECT_TRUE(In("Menu"));
}

}  // namespace
}  // namespace bottest
