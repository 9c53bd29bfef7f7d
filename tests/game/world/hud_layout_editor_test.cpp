// The HUD layout editor over the real gameplay HUD on a 16:9 screen of
// 1920x1080 (a HUD unit is a pixel there): dragging by touch and by mouse,
// sizes and opacity, the grid, refusals with their reason, reset, cancel,
// the left-handed layout, and saved layouts across a restart.
#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "engine/ui/pointer.h"
#include "gameplay_session.h"
#include "level/UiManager.h"
#include "level/hud/HudLayoutEditor.h"
#include "platform/store.h"
#include "support/case_names.h"
#include "support/layout_check.h"
#include "support/temp_dir.h"

namespace {

using testing_support::GameSession;

// These accessors look the scene up on each call instead of keeping a pointer, so they stay right
// when a test ends one game and starts another. They need a gameplay scene to be running.
UiManager& Hud() { return *UiManager::instance; }
HudLayout& Layout() { return *Hud().GetComponent<HudLayout>(); }
HudLayoutEditor& Editor() { return *Hud().gameObject().GetComponentInChildren<HudLayoutEditor>(true); }

// Finds a control by its object name, inactive ones included. A reference has to be returned, so
// an unknown name cannot simply fail the test: it is reported and then the whole test program
// aborts.
HudControl& Control(const std::string& name) {
  for (HudControl* c : Hud().gameObject().GetComponentsInChildren<HudControl>(true)) {
    if (c->gameObject().name() == name) return *c;
  }
  ADD_FAILURE() << "no control " << name;
  std::abort();
}
// The centre is in screen pixels, while PositionOf gives the anchored position in HUD units. The
// two share a scale on this screen, which is why a drag of (-40, -20) pixels can be compared
// directly with a change of (-40, -20) in the anchored position.
Vector2 CentreOf(const std::string& name) { return Control(name).GetComponent<UiRect>()->screenRect().center(); }
Vector2 PositionOf(const std::string& name) { return Control(name).GetComponent<UiRect>()->anchoredPosition; }
std::string Reason() { return Editor().reason->text(); }
// Looks only at the x entry of the right-handed 16:9 layout, so a left-handed save does not count
// as stored here.
bool Stored(const std::string& control) { return Prefs::HasKey(HudLayoutKey("16x9", false, control, "x")); }

// A level with the moving stick, its fight HUD showing, on a 16:9 screen.
class HudEditor : public ::testing::Test {
 protected:
  // The session member is already constructed, so the scene is running. The screen is set first
  // and given a frame; then the fight HUD is switched on directly, without playing through the
  // briefing, and gets a frame of its own before a test reads positions.
  HudEditor() {
    testing_support::UseScreen(testing_support::kLandscapeScreens[1]);
    game().RunFrames(1);
    Hud().GamePlayObj->SetActive(true);
    Hud().IsStillCharacterUI(false);
    game().RunFrames(1);
  }
  // The hand and the screen size are global and would carry over into the next test. This body
  // runs before the session member is destroyed, so the game still exists while they are put back.
  ~HudEditor() override {
    HudLayout::setLeftHanded(false);
    engine::SetScreen({});
  }
  GameSession& game() { return session.game(); }
  // Open, press `control`'s centre, move by `by` in two steps, lift.
  void DragBy(const std::string& control, Vector2 by) {
    // Opening only when closed lets a test switch the grid on first, or drag again within the same
    // edit. Nothing is saved here: the caller ends the edit with Save or Cancel.
    if (!Editor().isOpen()) Editor().Open();
    Editor().Press(1, CentreOf(control));
    // Drag takes the movement since the last event, not a position, so the two halves add up: {40,
    // 0} arrives as {20, 0} twice.
    Editor().Drag(1, by * 0.5f);
    Editor().Drag(1, by * 0.5f);
    Editor().Release(1);
  }

  world_testing::GameplaySession session;
};

struct PointerCase {
  const char* name;
  int pointer;
};

class HudEditorDrag : public HudEditor, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(HudEditorDrag, MovesTheControlUnderThePointerAndSavesItForTheClass) {
  const Vector2 start = PositionOf("Fire");
  const Vector2 at = CentreOf("Fire");
  Editor().Open();
  const int pointer = GetParam().pointer;
  // The events enter through the engine's dispatcher instead of the editor's own Press and Drag,
  // so the routing to the editor is covered too. Each carries the absolute position and the change
  // since the last one; two moves of (-20, -10) make up the expected (-40, -20).
  engine::DispatchPointer({pointer, engine::PointerPhase::Down, at, {}});
  engine::DispatchPointer({pointer, engine::PointerPhase::Move, at + Vector2{-20, -10}, {-20, -10}});
  engine::DispatchPointer({pointer, engine::PointerPhase::Move, at + Vector2{-40, -20}, {-20, -10}});
  engine::DispatchPointer({pointer, engine::PointerPhase::Up, at + Vector2{-40, -20}, {}});
  EXPECT_EQ(Editor().selected(), &Control("Fire"));
  EXPECT_EQ(PositionOf("Fire"), start + Vector2(-40, -20)) << "shown at once";
  EXPECT_EQ(PositionOf("Throw"), start + Vector2(-40, -20)) << "the throw button keeps the fire button's place";
  EXPECT_EQ(Reason(), "");

  Editor().Save();
  EXPECT_FALSE(Editor().isOpen());
  // The keys are spelled out instead of built with HudLayoutKey, so a change in their format fails
  // here; such a change would lose the layouts already stored under the old keys. The value is the
  // resulting position, not the distance dragged.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("HudLayout.16x9.right.Fire.x"), start.x - 40);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("HudLayout.16x9.right.Fire.y"), start.y - 20);
  EXPECT_FALSE(Prefs::HasKey("HudLayout.4x3.right.Fire.x")) << "other classes keep their own";
  EXPECT_FALSE(Prefs::HasKey("HudLayout.16x9.right.Throw.x")) << "a follower is not stored";
}

INSTANTIATE_TEST_SUITE_P(Pointers, HudEditorDrag,
                         ::testing::Values(PointerCase{"Finger", 2}, PointerCase{"Mouse", -1}),
                         testing_support::ByName());

// The control is given by its object name, while the reason uses the label shown to the player:
// PauseButton is reported as PAUSE. The reason leaves out the "NOT SAVED: " prefix, which the test
// adds.
struct RefusedCase {
  const char* name;
  const char* control;
  // Where to drag its centre to, in pixels.
  Vector2 to;
  const char* reason;
};

class HudEditorRefusal : public HudEditor, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(HudEditorRefusal, ShowsTheReasonAndSavesNothing) {
  // Target minus current centre is the drag that puts the centre exactly on the target. The reason
  // must already show after the drag, before Save is tried.
  DragBy(GetParam().control, GetParam().to - CentreOf(GetParam().control));
  EXPECT_EQ(Reason(), std::string("NOT SAVED: ") + GetParam().reason);
  Editor().Save();
  EXPECT_TRUE(Editor().isOpen()) << "it stays open with the reason";
  EXPECT_FALSE(Stored(GetParam().control));
  Editor().Cancel();
  EXPECT_FALSE(Editor().isOpen());
  EXPECT_EQ(Layout().placements(), Layout().defaults()) << "put back as it was";
}

// Pixels count from the bottom left, so y = 1000 of 1080 is near the top, where the banner is. In
// the first case the centre is 20 pixels from the right edge at 1920, too little room for the
// button's right half.
INSTANTIATE_TEST_SUITE_P(
    Layouts, HudEditorRefusal,
    ::testing::Values(RefusedCase{"OffTheRightEdge", "Fire", {1900, 400}, "FIRE would be off the screen"},
                      RefusedCase{"UnderTheBanner", "PauseButton", {960, 1000}, "PAUSE would be under the banner"},
                      RefusedCase{"UnderTheMrec", "Aim", {200, 200}, "AIM would be under the MREC"},
                      RefusedCase{"OverAnotherControl", "Reload", {1660, 330}, "RELOAD would cover FIRE"}),
    testing_support::ByName());

TEST_F(HudEditor, SlidersSizeAndFadeTheChosenControlAndTheGridSnapsItsMoves) {
  const Vector2 start = PositionOf("Jump");
  Editor().Open();
  Editor().ToggleGrid();
  EXPECT_EQ(Editor().grid->text(), "GRID ON");
  DragBy("Jump", {7, -13});
  // The expected place rounds the start plus the whole drag to the nearest multiple of 20,
  // although the drag comes in two steps of (3.5, -6.5). An x of 146, for example, would become
  // 153, or 7.65 cells, and so 160.
  const Vector2 snapped{std::round((start.x + 7) / 20) * 20, std::round((start.y - 13) / 20) * 20};
  EXPECT_EQ(PositionOf("Jump"), snapped);
  EXPECT_EQ(Editor().chosen->text(), "JUMP");

  Editor().size->setValue(0.8f);
  // The change handler is called by hand after the value is set, so the test does not depend on
  // setValue raising the event.
  Editor().SizeChanged();
  Editor().opacity->setValue(0.5f);
  Editor().OpacityChanged();
  EXPECT_EQ(Control("Jump").transform().localScale(), Vector3(0.8f, 0.8f, 1.0f));
  const Image& ring = *Control("Jump").transform().Find("Ring")->gameObject().GetComponent<Image>();
  // Opacity multiplies the image's own alpha and does not replace it: hexadecimal 99 is 153 of
  // 255, or 0.6, and an opacity of 0.5 makes it 0.3.
  EXPECT_FLOAT_EQ(ring.color.a, 0.6f * 0.5f) << "its own alpha (99 of FF), halved";
  Editor().Save();
  EXPECT_FLOAT_EQ(Prefs::GetFloat("HudLayout.16x9.right.Jump.size"), 0.8f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("HudLayout.16x9.right.Jump.opacity"), 0.5f);
}

TEST_F(HudEditor, ResetBringsBackTheDefaultAndSavingItForgetsTheStoredLayout) {
  // Read before anything is saved, so this is the default position that the reset must bring back
  // later.
  const Vector2 start = PositionOf("Jump");
  DragBy("Jump", {40, 0});
  Editor().Save();
  ASSERT_TRUE(Stored("Jump"));
  Editor().Open();
  DragBy("Jump", {0, -30});
  Editor().Cancel();
  EXPECT_EQ(PositionOf("Jump"), start + Vector2(40, 0)) << "cancel puts back the saved layout";
  Editor().Open();
  Editor().ResetLayout();
  // The reset shows the default at once, but the stored layout goes only with the Save that
  // follows.
  EXPECT_EQ(PositionOf("Jump"), start);
  Editor().Save();
  EXPECT_FALSE(Stored("Jump"));
}

TEST_F(HudEditor, OpensFromTheOptionsPanelsRowAndFoldsThePanelsAwayWhileOpen) {
  GameObject& paused = Hud().PausedPanel->gameObject();
  Transform* options_panel = Hud().transform().Find("Options");
  ASSERT_NE(options_panel, nullptr);
  GameObject& options = options_panel->gameObject();
  GameObject* row = &options_panel->Find("Card/EditHud/Go")->gameObject();
  options.SetActive(true);
  row->GetComponent<Button>()->Click();
  ASSERT_TRUE(Editor().isOpen());
  // The panels are folded by scaling them to zero, so their scale is what tells whether they are
  // folded, here and after the cancel.
  EXPECT_EQ(paused.transform().localScale(), Vector3::zero());
  EXPECT_EQ(options.transform().localScale(), Vector3::zero());
  Editor().Cancel();
  EXPECT_EQ(paused.transform().localScale(), Vector3::one());
  EXPECT_EQ(options.transform().localScale(), Vector3::one()) << "back to the options it was opened from";
}

TEST_F(HudEditor, TheLeftHandedLayoutSwapsTheClustersAndItsEditsAreKeptApart) {
  const float middle = 960.0f;
  EXPECT_GT(CentreOf("Fire").x, middle);
  EXPECT_LT(CentreOf("Stick").x, middle);
  HudLayout::setLeftHanded(true);
  // The HUD gets a frame to follow the switch before its positions are read.
  game().RunFrames(1);
  EXPECT_LT(CentreOf("Fire").x, middle);
  EXPECT_LT(CentreOf("Throw").x, middle);
  EXPECT_GT(CentreOf("Stick").x, middle);
  EXPECT_GT(CentreOf("Run").x, middle);
  EXPECT_EQ(Layout().placements(), Layout().defaults()) << "the editor's default is the left-handed one";

  DragBy("Stick", {-20, 0});
  Editor().Save();
  // The second argument of the key is the left hand. The edit must be under that key alone, or it
  // would move the right-handed stick as well.
  EXPECT_TRUE(Prefs::HasKey(HudLayoutKey("16x9", true, "Stick", "x")));
  EXPECT_FALSE(Prefs::HasKey(HudLayoutKey("16x9", false, "Stick", "x")));
  HudLayout::setLeftHanded(false);
  game().RunFrames(1);
  EXPECT_LT(CentreOf("Stick").x, middle) << "right-handed again, with its own (default) layout";
}

// The editor's rules accept the generated layouts wherever the HUD's own
// geometry check does.
TEST_F(HudEditor, TheDefaultLayoutsOfBothHandsPassTheEditorsRules) {
  for (bool left : {false, true}) {
    HudLayout::setLeftHanded(left);
    for (const auto& screens : {std::span(testing_support::kLandscapeScreens),
                                std::span(testing_support::kInsetLandscapeScreens)}) {
      for (const testing_support::ScreenSize& screen : screens) {
        SCOPED_TRACE(std::string(left ? "left " : "right ") + screen.name);
        testing_support::UseScreen(screen);
        game().RunFrames(1);
        EXPECT_EQ(Layout().Refusal(), std::nullopt);
      }
    }
  }
  // The inset screens leave unsafe insets set, and the fixture's destructor resets only the hand
  // and the screen size, so they are cleared here.
  engine::SetUnsafeInsets({});
}

TEST(HudLayoutStored, IsAppliedAfterARestartAndGivesWayWhereItDoesNotFit) {
  // Declared before the games so that it outlives them all. Each block below ends its game before
  // the next one starts, so what a later run sees must have come through this directory.
  testing_support::TempDir data;
  auto start = [&] {
    auto game = std::make_unique<GameSession>([&](engine::RunOptions& o) {
      o.scene = "GamePlay";
      o.data_dir = data.path();
    });
    testing_support::UseScreen(testing_support::kLandscapeScreens[1]);
    return game;
  };
  Vector2 start_position;
  {
    auto game = start();
    game->RunFrames(2);
    Hud().GamePlayObj->SetActive(true);
    start_position = PositionOf("Aim");
    Editor().Open();
    Editor().Press(1, CentreOf("Aim"));
    Editor().Drag(1, {30, 0});
    Editor().Release(1);
    Editor().Save();
    ASSERT_FALSE(Editor().isOpen()) << Reason();
  }
  {
    auto game = start();
    game->RunFrames(2);
    EXPECT_EQ(PositionOf("Aim"), start_position + Vector2(30, 0));
    // A store written by hand: the fire button far off the right edge.
    Prefs::SetFloat(HudLayoutKey("16x9", false, "Fire", "x"), 500);
    // The other fields are filled in to make the entry complete, leaving the x of 500 as the
    // reason for the refusal.
    for (const char* field : {"y", "size", "opacity"}) Prefs::SetFloat(HudLayoutKey("16x9", false, "Fire", field), 1);
  }
  {
    auto game = start();
    game->RunFrames(2);
    // A stored layout is applied whole or not at all: Aim's own offset of 30 would fit, yet it is
    // dropped together with the bad Fire entry.
    EXPECT_EQ(PositionOf("Aim"), start_position) << "the whole default shows";
    EXPECT_TRUE(Prefs::HasKey(HudLayoutKey("16x9", false, "Aim", "x"))) << "and the stored one stays";
    EXPECT_THAT(game->LogLines(), ::testing::Contains(::testing::HasSubstr(
                                      "The HUD layout saved for 16x9 does not fit this screen (FIRE would be off")));
  }
  engine::SetScreen({});
}

}  // namespace

namespace {

// Over the main menu the options panel's row opens the editor on a preview
// of the HUD, and what it saves is what the next fight shows.
TEST(HudLayoutFromTheMainMenu, EditsAPreviewOfTheHudAndSavesForTheFight) {
  GameSession game([](engine::RunOptions& o) { o.scene = "MainMenu"; });
  testing_support::UseScreen(testing_support::kLandscapeScreens[1]);
  game.RunFrames(2);
  GameObject* preview = GameObject::Find("HudLayoutPreview");
  ASSERT_NE(preview, nullptr);
  // The preview has its own editor, so it is looked up under the preview object, inactive children
  // included.
  HudLayoutEditor& editor = *preview->GetComponentInChildren<HudLayoutEditor>(true);
  GameObject& hud = preview->transform().Find("GamePlay")->gameObject();
  EXPECT_FALSE(hud.activeSelf()) << "nothing of it shows over the menu";

  Transform* options = GameObject::Find("Canvas")->transform().Find("Options");
  ASSERT_NE(options, nullptr);
  options->gameObject().SetActive(true);  // as its opener shows it
  Transform* row = options->Find("Card/EditHud/Go");
  ASSERT_NE(row, nullptr);
  row->gameObject().GetComponent<Button>()->Click();
  ASSERT_TRUE(editor.isOpen());
  EXPECT_TRUE(hud.activeSelf());
  HudControl* jump = hud.transform().Find("Jump")->gameObject().GetComponent<HudControl>();
  const Vector2 start = jump->GetComponent<UiRect>()->anchoredPosition;
  editor.Press(1, jump->GetComponent<UiRect>()->screenRect().center());
  editor.Drag(1, {40, 0});
  editor.Release(1);
  editor.Save();
  EXPECT_FALSE(editor.isOpen()) << editor.reason->text();
  EXPECT_FALSE(hud.activeSelf());
  // No fight is started here. The link to it is the key: the same HudLayoutKey entry that the
  // gameplay HUD's layout is stored under.
  EXPECT_FLOAT_EQ(Prefs::GetFloat(HudLayoutKey("16x9", false, "Jump", "x")), start.x + 40);
  engine::SetScreen({});
}

}  // namespace
