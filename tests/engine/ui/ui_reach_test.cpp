// A button is found by its caption only when a finger could press it now.
#include <functional>

#include "platform/ui_reach.h"
#include "support/case_names.h"
#include "ui_world.h"

namespace {

// A card on a popup panel, with a "PLAY" button whose caption sits a level
// down, as the menus build them.
class Reach : public ui_test::UiWorld {
 protected:
  // The base constructor has already set 1280 by 720, so this size replaces it before any widget
  // is built. The panel stretches over the whole canvas and the button sits at its centre.
  Reach() {
    SetScreenSize(1920, 1080);
    canvas_ = &MakeCanvas();
    panel_ = &MakeRect(*canvas_, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    popup_ = &panel_->AddComponent<PopupPanel>();
    play_ = &MakeButton(*panel_, "Play", "PLAY", {0, 0});
  }

  // The button is 300 by 100 units, placed from its parent's centre. Its caption is its first
  // child, stretched over it; the CaptionInactive case relies on that when it takes child 0.
  static GameObject& MakeButton(GameObject& parent, const std::string& name, const std::string& caption,
                                Vector2 position) {
    GameObject& object = MakeRect(parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {300, 100}});
    object.AddComponent<Image>();
    object.AddComponent<Button>();
    GameObject& label = MakeRect(object, "Caption", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    label.AddComponent<Text>().setText(caption);
    return object;
  }

  Button* Play() const { return play_->GetComponent<Button>(); }

  GameObject* canvas_;
  GameObject* panel_;
  PopupPanel* popup_;
  GameObject* play_;
};

// The object itself is named "Play", so the miss on that word also shows that the search goes by
// the caption and not by the object's name.
TEST_F(Reach, FindsTheButtonByItsCaptionExactly) {
  EXPECT_EQ(PressableButtonCaptioned("PLAY"), Play());
  EXPECT_TRUE(CanPress(*Play()));
  EXPECT_EQ(PressableButtonCaptioned("Play"), nullptr) << "captions match case and all";
  EXPECT_EQ(PressableButtonCaptioned("PLA"), nullptr);
  EXPECT_EQ(PressableButtonCaptioned(""), nullptr);
}

// The action takes a Reach because the derived fixture is declared only further down; a case that
// needs more casts down to it.
struct Hindrance {
  const char* name;
  std::function<void(Reach&, GameObject& play)> apply;
};

// The helpers are public because the lambdas in the table are not members and cannot touch the
// protected fields of Reach.
class ReachHindered : public Reach, public ::testing::WithParamInterface<Hindrance> {
 public:
  void CoverWith(bool blocks) {
    // Made after the panel under the same canvas, the cover is a later sibling and so lies in
    // front of the button, over the whole screen.
    GameObject& cover = MakeRect(*canvas_, "Cover", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    cover.AddComponent<Image>().blocksPointers = blocks;
  }
  PopupPanel& Popup() { return *popup_; }
  // Rounds to the nearest frame, so that a quotient just under a whole number loses none: 0.4 s
  // gives 24 frames and 0.1 s gives 6.
  void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
};

TEST_P(ReachHindered, HidesTheButton) {
  GetParam().apply(*this, *play_);
  EXPECT_EQ(PressableButtonCaptioned("PLAY"), nullptr);
}

// Each case spoils one thing about a button that the plain fixture finds. The downcasts hold
// because HidesTheButton passes its own ReachHindered object.
INSTANTIATE_TEST_SUITE_P(
    Table, ReachHindered,
    ::testing::Values(
        Hindrance{"Inactive", [](Reach&, GameObject& play) { play.SetActive(false); }},
        Hindrance{"NotInteractable",
                  [](Reach&, GameObject& play) { play.GetComponent<Button>()->interactable = false; }},
        Hindrance{"ButtonDisabled",
                  [](Reach&, GameObject& play) { play.GetComponent<Button>()->setEnabled(false); }},
        Hindrance{"CaptionInactive",
                  [](Reach&, GameObject& play) { play.transform().GetChild(0)->gameObject().SetActive(false); }},
        Hindrance{"NoArea",
                  [](Reach&, GameObject& play) { play.GetComponent<UiRect>()->sizeDelta = {0, 100}; }},
        Hindrance{"UnderAModalPanel",
                  [](Reach& r, GameObject&) { static_cast<ReachHindered&>(r).CoverWith(true); }},
        Hindrance{"PanelSlidingIn",
                  [](Reach& r, GameObject&) {
                    auto& h = static_cast<ReachHindered&>(r);
                    // The fixture's panel starts open, so it is closed first and Toggle then opens
                    // it. After 24 frames it must still count as sliding.
                    h.Popup().gameObject().SetActive(false);
                    h.Popup().Toggle();
                    h.Run(0.4);
                  }},
        Hindrance{"PanelSlidingOut",
                  [](Reach& r, GameObject&) {
                    auto& h = static_cast<ReachHindered&>(r);
                    // Here Toggle starts from the open panel and closes it; six frames later the
                    // button must already be out of reach.
                    h.Popup().Toggle();
                    h.Run(0.1);
                  }}),
    testing_support::ByName());

TEST_F(Reach, APanelThatHasSettledLetsItsButtonsBePressed) {
  panel_->SetActive(false);
  popup_->Toggle();
  // Half a second is 30 frames, and one more makes 31, by which time the slide must be over. The
  // assertion below keeps a slide still under way from being mistaken for a failed search.
  Frames(static_cast<int>(0.5 / kFrame) + 1);
  ASSERT_FALSE(popup_->isSliding());
  EXPECT_EQ(PressableButtonCaptioned("PLAY"), Play());
}

TEST_F(Reach, AnImageThatLetsPointersThroughHidesNothing) {
  // Same place and size as the cover in the modal case, but blocksPointers keeps its default, so
  // that flag alone makes the difference.
  GameObject& glow = MakeRect(*canvas_, "Glow", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  glow.AddComponent<Image>();
  EXPECT_EQ(PressableButtonCaptioned("PLAY"), Play());
}

// The second button stands 300 units from the first and each is 100 high, so neither covers the
// other. Settling for any button with the right caption could return the first, which is not
// interactable.
TEST_F(Reach, OfTwoButtonsReadingTheSameTheOneAFingerCanReachIsFound) {
  GameObject& other = MakeButton(*canvas_, "Other", "PLAY", {0, 300});
  play_->GetComponent<Button>()->interactable = false;
  EXPECT_EQ(PressableButtonCaptioned("PLAY"), other.GetComponent<Button>());
}

}  // namespace
