// The briefing that types itself and the panel that opens a group of popups.
#include <gmock/gmock.h>

#include "game/level/level_world.h"
#include "level/LevelManager.h"
#include "level/PausePanel.h"
#include "level/TypingText.h"

namespace level_tests {
namespace {

// Drives two timed sequences frame by frame: a text typed one character per 0.07 s, which enables
// OK after the last wait, and a panel that switches its background at once and its child popups
// 0.7 s later. The briefing tests write LevelDescription on the level, and the typing picks it up
// without being given a reference. Many checks come in pairs, on the last frame before a change
// and on the change itself.
class Briefing : public LevelWorld {
 protected:
  Briefing() : level(Object("Level").AddComponent<LevelManager>()) {
    GameObject& panel = Object("Briefing");
    AddAudioSource(panel);
    typing = &panel.AddComponent<TypingText>();
    typing->txt = &NewText("Story");
    typing->OkBtn = &Object("Ok").AddComponent<Button>();
    typing->click = Clip("click");
  }
  LevelManager& level;
  TypingText* typing = nullptr;
};

// 0.07 s is a whole number of frames at 100 frames per second.
constexpr double kTypingFps = 100;

TEST_F(Briefing, AHundredCharactersTakeSevenSecondsAndOkWaitsForTheLast) {
  level.LevelDescription = std::string(100, 'x');
  typing->txt->setText("left over");
  const long long start = Frame();
  typing->StartDescription();
  EXPECT_FALSE(typing->OkBtn->interactable);
  EXPECT_EQ(typing->txt->text(), "x");
  EXPECT_TRUE(Logged("Start"));

  // The first character appears at once, so the hundredth comes after 99 waits of 7 frames, at
  // frame 693; its own wait ends at frame 700 and enables OK.
  Frames(99 * 7, kTypingFps);
  EXPECT_EQ(typing->txt->text(), std::string(100, 'x')) << "the last character after 6.93 s";
  EXPECT_EQ(typing->i, 100);
  Frames(6, kTypingFps);
  EXPECT_FALSE(typing->OkBtn->interactable);
  Frames(1, kTypingFps);
  EXPECT_TRUE(typing->OkBtn->interactable) << "7 s after the start";
  EXPECT_EQ(Frame() - start, 700);
  EXPECT_EQ(SoundsFrom(start), std::vector<std::string>(100, "click"));
}

TEST_F(Briefing, EachCharacterTakesFiveFramesAtSixty) {
  level.LevelDescription = "abc";
  typing->StartDescription();
  // 0.07 s is 4.2 frames at 60 per second, and a wait ends only on a frame, so each takes 5. Three
  // characters need 15 frames, not the 13 that 0.21 s in one piece would take.
  Frames(14);
  EXPECT_FALSE(typing->OkBtn->interactable);
  Frames(1);
  EXPECT_TRUE(typing->OkBtn->interactable);
}

TEST_F(Briefing, AWholeCharacterIsTypedAtATime) {
  // Four bytes but three characters: the two-byte letter has to appear whole, and i counts
  // characters.
  level.LevelDescription = "h\xC3\xA9!";  // "hé!"
  typing->StartDescription();
  Frames(7, kTypingFps);
  EXPECT_EQ(typing->txt->text(), "h\xC3\xA9");
  Frames(14, kTypingFps);
  EXPECT_EQ(typing->i, 3);
  EXPECT_TRUE(typing->OkBtn->interactable);
}

TEST_F(Briefing, AnEmptyBriefingLeavesOkDisabled) {
  typing->StartDescription();
  Frames(kFps);
  EXPECT_EQ(typing->txt->text(), "");
  EXPECT_FALSE(typing->OkBtn->interactable);
  EXPECT_TRUE(played->empty());
}

class GroupPanel : public LevelWorld {
 protected:
  GroupPanel() {
    GameObject& object = Object("Panel");
    background = &object.AddComponent<Image>();
    background->setEnabled(false);
    panel = &object.AddComponent<PausePanel>();
    for (const char* name : {"Header", "Body", "Footer"}) {
      PopupPanel& child = NewPopup(name, false);
      child.transform().SetParent(&object.transform());
      children.push_back(&child);
    }
    // A child without a popup is passed over.
    Object("Divider").transform().SetParent(&object.transform());
  }
  int Shown() const {
    int shown = 0;
    for (const PopupPanel* child : children) shown += child->isShown() ? 1 : 0;
    return shown;
  }
  Image* background = nullptr;
  PausePanel* panel = nullptr;
  std::vector<PopupPanel*> children;
};

TEST_F(GroupPanel, ShowsItsBackgroundAtOnceAndItsChildrenSevenTenthsLater) {
  panel->Toggle();
  EXPECT_TRUE(background->enabled());
  EXPECT_EQ(panel->index, 1);
  // 0.7 s is 42 frames at 60 per second, so frame 41 is the last with the children still hidden.
  Frames(41);
  EXPECT_EQ(Shown(), 0);
  Frames(1);
  EXPECT_EQ(Shown(), 3);

  // Lets the slides finish, because a popup ignores a toggle while it still slides.
  Frames(60);
  panel->Toggle();
  EXPECT_FALSE(background->enabled()) << "hidden at once";
  EXPECT_EQ(panel->index, 0);
  Frames(41);
  EXPECT_EQ(Shown(), 3);
  Frames(1);
  EXPECT_EQ(Shown(), 0);
}

TEST_F(GroupPanel, APressWithinTheDelayTogglesTheChildrenTwiceIgnoringSlidesThatStillRun) {
  panel->Toggle();
  Frames(10);
  panel->Toggle();
  // This reaches frame 42 after the first press; the second sequence arrives at frame 52, ten
  // frames into the slides.
  Frames(32);
  EXPECT_EQ(Shown(), 3) << "the first sequence shows them";
  Frames(10);
  EXPECT_EQ(Shown(), 3) << "the second reaches them mid-slide and is ignored";
  EXPECT_FALSE(background->enabled());
}

TEST_F(GroupPanel, ANegativeIndexDoesNothing) {
  panel->index = -1;
  panel->Toggle();
  // Well past the 42 frames after which a started sequence would have shown the children.
  Frames(60);
  EXPECT_FALSE(background->enabled());
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(panel->index, -1);
}

}  // namespace
}  // namespace level_tests
