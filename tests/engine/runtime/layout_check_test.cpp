// The layout checker the screens' tests use: what it reports and what it
// leaves alone, on a 1920x1080 screen where a canvas unit is a pixel.
#include "support/layout_check.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/joystick.h"
#include "engine/input/key_button.h"
#include "engine/runtime/ad_overlay_view.h"
#include "engine/window/screen.h"
#include "platform/game_object.h"
#include "support/case_names.h"

namespace {

using ::testing::HasSubstr;

// The default is a 200x100 box in the middle of its parent. The anchor also serves as the pivot,
// so `position` is the offset from that point of the parent to the same point of the box.
struct Box {
  Vector2 anchor{0.5f, 0.5f};
  Vector2 position;
  Vector2 size{200, 100};
};

GameObject& Object(GameObject& parent, const char* name, const Box& box) {
  GameObject& object = GameObject::Create(name);
  object.transform().SetParent(&parent.transform(), false);
  UiRect& rect = object.AddComponent<UiRect>();
  // With both anchors on one point, sizeDelta is the box's actual size. On the 1920 wide screen a
  // centred box at x 150 starts at 960 + 150 - 100 = 1010.
  rect.anchorMin = rect.anchorMax = rect.pivot = box.anchor;
  rect.anchoredPosition = box.position;
  rect.sizeDelta = box.size;
  return object;
}

// A button with its image.
GameObject& Control(GameObject& parent, const char* name, const Box& box) {
  GameObject& object = Object(parent, name, box);
  object.AddComponent<Image>();
  object.AddComponent<Button>();
  return object;
}
// A label filling its parent unless given a box.
Text& Label(GameObject& parent, const char* name, const char* value, TextAnchor alignment,
            const Box& box = {{0.5f, 0.5f}, {0, 0}, {0, 0}}) {
  GameObject& object = Object(parent, name, box);
  UiRect& rect = *object.GetComponent<UiRect>();
  // A zero size stands for "fill the parent". With the anchors on opposite corners, sizeDelta is
  // added to the parent's size, so zero gives exactly the parent's box.
  if (box.size == Vector2(0, 0)) {
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
  }
  Text& text = object.AddComponent<Text>();
  text.setText(value);
  text.alignment = alignment;
  text.fontSize = 40;
  return text;
}

class LayoutCheck : public ::testing::Test {
 protected:
  LayoutCheck() {
    engine::World::MakeCurrent(&world);
    engine::SetScreen({1920, 1080, 1.0f});
  }
  // The world is shut down while still current. The screen is a global setting, so it is put back
  // for the tests that follow.
  ~LayoutCheck() override {
    world.Shutdown();
    engine::World::MakeCurrent(nullptr);
    engine::SetScreen({});
  }

  // The ad overlay's two views, sized as its template sizes them.
  void AddAdOverlay() {
    GameObject& overlay = GameObject::Create("AdOverlay");
    overlay.AddComponent<Canvas>().sortingOrder = 1000;
    auto& view = overlay.AddComponent<engine::AdOverlayView>();
    // Only the sizes of the two views carry over into the reports. Both are centred here, yet the
    // areas reported below are the top centre for the banner and the bottom left corner for the
    // MREC.
    view.banner = Handle<UiRect>(Object(overlay, "Banner", {{0.5f, 0.5f}, {0, 0}, {960, 120}}).GetComponent<UiRect>());
    view.mrec = Handle<UiRect>(Object(overlay, "MRec", {{0.5f, 0.5f}, {0, 0}, {450, 375}}).GetComponent<UiRect>());
    Label(overlay, "Caption", "Ad", TextAnchor::MiddleCenter);  // the ads' own: never checked
  }

  engine::World world;
};

// One screen to build and the lines the checker must report for it; an empty list means that
// nothing may be reported.
struct CheckCase {
  const char* name;
  std::function<void(GameObject& screen)> build;
  // Each line reported, in order, as the parts it holds ("|" between them:
  // a text's box depends on the font).
  std::vector<std::string> reported;
};

::testing::Matcher<std::string> Holding(const std::string& parts) {
  // Splits at each bar and asks for every piece: "Caption [|] overlaps" needs both "Caption [" and
  // "] overlaps". Without a bar left, the length passed to substr is huge and is cut to the rest
  // of the string.
  std::vector<::testing::Matcher<std::string>> each;
  for (std::size_t from = 0;;) {
    const std::size_t bar = parts.find('|', from);
    each.push_back(HasSubstr(parts.substr(from, bar - from)));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  return ::testing::AllOfArray(each);
}

class LayoutCheckCases : public LayoutCheck, public ::testing::WithParamInterface<CheckCase> {};

// The overlay is added first, because the checker reports its absence as a problem. The comparison
// covers the number and order of lines, so an extra report fails as well.
TEST_P(LayoutCheckCases, ReportWhatOverlapsOrTakesAnAdArea) {
  AddAdOverlay();
  GameObject& canvas = GameObject::Create("Screen");
  canvas.AddComponent<Canvas>();
  GetParam().build(canvas);
  std::vector<::testing::Matcher<std::string>> expected;
  for (const std::string& line : GetParam().reported) expected.push_back(Holding(line));
  EXPECT_THAT(testing_support::LayoutProblems(), ::testing::ElementsAreArray(expected));
}

const Vector2 kTopCentre{0.5f, 1.0f}, kBottomLeft{0.0f, 0.0f};

// Boxes are printed as left, bottom, width and height, measured from the screen's bottom left
// corner. In the first case A spans 860 to 1060 and B starts at 1010, so they share 50 pixels.
INSTANTIATE_TEST_SUITE_P(
    Table, LayoutCheckCases,
    ::testing::Values(
        CheckCase{"SiblingButtonsThatOverlap",
                  [](GameObject& s) {
                    Control(s, "A", {{0.5f, 0.5f}, {0, 0}});
                    Control(s, "B", {{0.5f, 0.5f}, {150, 0}});
                  },
                  {"Screen/A [860,490 200x100] overlaps Screen/B [1010,490 200x100]"}},
        CheckCase{"ButtonsThatOnlyTouch",
                  [](GameObject& s) {
                    Control(s, "A", {{0.5f, 0.5f}, {0, 0}});
                    // B starts at 1060, exactly where A ends. A shared edge is no overlap.
                    Control(s, "B", {{0.5f, 0.5f}, {200, 0}});
                  },
                  {}},
        CheckCase{"ACaptionInsideItsButtonAndOneHangingOutOfIt",
                  [](GameObject& s) {
                    Label(Control(s, "A", {}), "Caption", "GO", TextAnchor::MiddleCenter);
                    GameObject& b = Control(s, "B", {{0.5f, 0.5f}, {0, -300}});
                    // B spans 190 to 290 in height, and this label hangs below it at 130 to 180. C
                    // spans 90 to 190, so it only touches B but overlaps the label, and the label
                    // is what gets reported.
                    Label(b, "Under", "FIRE", TextAnchor::MiddleCenter, {{0.5f, 0.0f}, {0, -60}, {200, 50}});
                    Control(s, "C", {{0.5f, 0.5f}, {0, -400}});
                  },
                  {"Screen/B/Under [|] overlaps Screen/C [860,90 200x100]"}},
        CheckCase{"TextsAtEitherEndOfOneRow",
                  [](GameObject& s) {
                    GameObject& row = Object(s, "Row", {{0.5f, 0.5f}, {0, 0}, {800, 80}});
                    // Both labels fill the same row, so their rectangles are identical. No report
                    // is expected, which means texts are judged by the room their letters take.
                    Label(row, "Caption", "KILLS", TextAnchor::MiddleLeft);
                    Label(row, "Value", "12", TextAnchor::MiddleRight);
                  },
                  {}},
        CheckCase{"TextsThatRunIntoEachOther",
                  [](GameObject& s) {
                    GameObject& row = Object(s, "Row", {{0.5f, 0.5f}, {0, 0}, {300, 80}});
                    // Without wrapping each text stays on one line, and the two are together wider
                    // than the 300 pixel row.
                    Label(row, "Caption", "HEADSHOTS", TextAnchor::MiddleLeft).wrap = false;
                    Label(row, "Value", "1234567", TextAnchor::MiddleRight).wrap = false;
                  },
                  {"Screen/Row/Caption [|] overlaps Screen/Row/Value ["}},
        CheckCase{"ASliderUnderTheBanner",
                  [](GameObject& s) {
                    // The bar reaches from 940 to 980, 20 pixels into the banner area that starts
                    // at 960.
                    Object(s, "Bar", {kTopCentre, {0, -100}, {300, 40}}).AddComponent<Slider>();
                  },
                  {"Screen/Bar [810,940 300x40] is in the banner area [480,960 960x120]"}},
        CheckCase{"ABalanceBesideTheBanner",
                  [](GameObject& s) {
                    // The label is level with the banner, but its box ends at 960 - 600 + 100 =
                    // 460, left of the banner's edge at 480.
                    Label(s, "Cash", "100", TextAnchor::MiddleCenter, {kTopCentre, {-600, -60}, {200, 80}});
                  },
                  {}},
        CheckCase{"AKeyButtonOnTheMrec",
                  [](GameObject& s) {
                    // Only a corner lies in the area: it ends at 450 and 375, while the button
                    // starts at 400 and 300.
                    Object(s, "Fire", {kBottomLeft, {400, 300}}).AddComponent<engine::KeyButton>();
                  },
                  {"Screen/Fire [400,300 200x100] is in the MREC area [0,0 450x375]"}},
        CheckCase{"AStickClearOfTheMrec",
                  [](GameObject& s) {
                    Object(s, "Stick", {kBottomLeft, {600, 300}}).AddComponent<engine::Joystick>();
                  },
                  {}},
        CheckCase{"WhatAFullScreenPanelCoversIsHidden",
                  [](GameObject& s) {
                    Control(s, "A", {{0.5f, 0.5f}, {0, 0}});
                    Control(s, "B", {{0.5f, 0.5f}, {150, 0}});
                    GameObject& panel = Object(s, "Panel", {{0.5f, 0.5f}, {0, 0}, {1920, 1080}});
                    // The panel comes after A and B, fills the screen and blocks pointers, so
                    // neither their overlap nor the one with its own button is reported.
                    panel.AddComponent<Image>().blocksPointers = true;
                    Control(panel, "Yes", {{0.5f, 0.5f}, {0, 0}});
                  },
                  {}},
        CheckCase{"APanelSmallerThanTheScreenHidesNothing",
                  [](GameObject& s) {
                    Control(s, "A", {{0.5f, 0.5f}, {0, 0}});
                    // This panel also lies over A, but it leaves part of the screen open, so A
                    // still counts and its overlap with the panel's button is reported.
                    GameObject& panel = Object(s, "Panel", {{0.5f, 0.5f}, {0, 0}, {1000, 600}});
                    panel.AddComponent<Image>().blocksPointers = true;
                    Control(panel, "Yes", {{0.5f, 0.5f}, {100, 0}});
                  },
                  {"Screen/A [860,490 200x100] overlaps Screen/Panel/Yes [960,490 200x100]"}},
        CheckCase{"AButtonHangingOffTheRightEdge",
                  [](GameObject& s) { Control(s, "Pause", {{1.0f, 1.0f}, {60, -200}}); },
                  {"Screen/Pause [1780,780 200x100] reaches past the screen's safe part [0,0 1920x1080]"}},
        CheckCase{"ALabelBelowTheBottomEdge",
                  [](GameObject& s) {
                    // The box reaches from -30 to 20, so the text centred in it crosses the bottom
                    // edge of the screen.
                    Label(s, "Caption", "FIRE", TextAnchor::MiddleCenter, {{0.5f, 0.0f}, {0, -30}, {200, 50}});
                  },
                  {"Screen/Caption [|] reaches past the screen's safe part [0,0 1920x1080]"}},
        CheckCase{"HiddenDisabledAndEmptyWidgetsTakeNoRoom",
                  [](GameObject& s) {
                    // A is the only widget here that counts. Each of the others has a box that
                    // would overlap it if it were active, enabled or not empty.
                    Control(s, "A", {{0.5f, 0.5f}, {0, 0}});
                    Control(s, "Inactive", {{0.5f, 0.5f}, {50, 0}}).SetActive(false);
                    Control(s, "Disabled", {{0.5f, 0.5f}, {-50, 0}}).GetComponent<Button>()->setEnabled(false);
                    Label(s, "Empty", "", TextAnchor::MiddleCenter, {{0.5f, 0.5f}, {0, 50}, {300, 100}});
                  },
                  {}}),
    testing_support::ByName());

TEST_F(LayoutCheck, TheAdAreasGrowWithTheOverlaysCanvasOnAWideScreen) {
  AddAdOverlay();
  GameObject& canvas = GameObject::Create("Screen");
  // Matching height alone keeps this canvas at scale 1 on the wide screen, since the height stays
  // 1080. The button keeps its size and its distance from the centre while the banner grows
  // towards it.
  canvas.AddComponent<Canvas>().matchWidthOrHeight = 1.0f;
  Control(canvas, "Pause", {kTopCentre, {600, -60}, {120, 100}});
  EXPECT_THAT(testing_support::LayoutProblems(), ::testing::IsEmpty()) << "clear of it at 16:9";
  // The overlay's scale becomes the root of 1.3125, about 1.146, so the banner is 1100 wide and
  // ends at 1810. The button moves with the centre to 1800, 10 pixels inside; at 16:9 it started
  // at 1500 and the banner ended at 1440.
  testing_support::UseScreen({"21x9", 2520, 1080});
  EXPECT_THAT(testing_support::LayoutProblems(),
              ::testing::ElementsAre(HasSubstr("is in the banner area [710,943 1100x137]")))
      << "the overlay's canvas matches width and height halfway: its views grow by the root of 2520/1920";
}

TEST_F(LayoutCheck, ControlsStayInsideTheUnsafeInsets) {
  AddAdOverlay();
  GameObject& canvas = GameObject::Create("Screen");
  canvas.AddComponent<Canvas>();
  Control(canvas, "Pause", {{1.0f, 1.0f}, {-80, -200}});
  EXPECT_THAT(testing_support::LayoutProblems(), ::testing::IsEmpty());
  // An inset of 132 on the right leaves 1920 - 132 = 1788 usable pixels. The button ends at 1840
  // and is not moved by the inset, so it now reaches 52 pixels too far.
  engine::SetUnsafeInsets({0, 0, 132, 0});
  EXPECT_THAT(testing_support::LayoutProblems(),
              ::testing::ElementsAre("Screen/Pause [1640,780 200x100] reaches past the screen's safe part [0,0 1788x1080]"));
  // The insets are global and the fixture does not reset them. The checks above do not stop the
  // test when they fail, so this line is still reached.
  engine::SetUnsafeInsets({});
}

TEST_F(LayoutCheck, TheMiddleThirdHoldsNoControlButTextsMayBeThere) {
  GameObject& canvas = GameObject::Create("Screen");
  canvas.AddComponent<Canvas>();
  Control(canvas, "Beside", {{0.5f, 0.5f}, {-420, 0}});  // ends at 640: touching is clear
  Label(canvas, "Hint", "AIM HERE", TextAnchor::MiddleCenter, {{0.5f, 0.5f}, {0, 0}, {400, 60}});
  EXPECT_THAT(testing_support::MiddleThirdProblems(), ::testing::IsEmpty());
  // The button starts at 1160, inside the middle third that ends at 1280. The hint text lies in
  // the same area without being reported.
  Object(canvas, "Aim", {{0.5f, 0.5f}, {300, 150}}).AddComponent<engine::KeyButton>();
  EXPECT_THAT(testing_support::MiddleThirdProblems(),
              ::testing::ElementsAre("Screen/Aim [1160,640 200x100] is in the middle third [640,360 640x360]"));
}

// Without an overlay there are no ad areas to check against. The checker reports that as a
// problem, so a test that leaves the overlay out cannot pass on an empty list.
TEST_F(LayoutCheck, SaysSoWithoutTheAdOverlay) {
  GameObject& canvas = GameObject::Create("Screen");
  canvas.AddComponent<Canvas>();
  EXPECT_THAT(testing_support::LayoutProblems(), ::testing::ElementsAre(HasSubstr("no ad overlay")));
}

}  // namespace
