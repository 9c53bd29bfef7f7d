// The crosshair's hit marker: which mark a frame earns (none, hit, kill, head
// shot), that each reads without colour, and how the marker shows and clears.
#include <gtest/gtest.h>

#include <string>

#include "level/Variables.h"
#include "platform/game_object.h"
#include "player/feedback/HitMarker.h"
#include "support/case_names.h"
#include "support/context_world.h"

namespace {

// One row of the precedence table: what happened in the frame and the one mark it should earn. The
// name becomes the test's suffix through ByName.
struct MarkCase {
  const char* name;
  bool hit, head, kill;
  HitMarkKind expected;
};

class StrongestMarkOfAFrame : public ::testing::TestWithParam<MarkCase> {};

// Several flags can be true at once, yet one mark is shown. A lethal head shot sets all three and
// must still give HeadShot, not Kill.
TEST_P(StrongestMarkOfAFrame, IsTheHeadShotThenTheKillThenTheHit) {
  const MarkCase& c = GetParam();
  EXPECT_EQ(StrongestMark(c.hit, c.head, c.kill), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, StrongestMarkOfAFrame,
    ::testing::Values(MarkCase{"Nothing", false, false, false, HitMarkKind::None},
                      MarkCase{"BodyHit", true, false, false, HitMarkKind::Hit},
                      MarkCase{"HeadShot", true, true, false, HitMarkKind::HeadShot},
                      MarkCase{"BodyHitThatKills", true, false, true, HitMarkKind::Kill},
                      MarkCase{"HeadShotThatKills", true, true, true, HitMarkKind::HeadShot},
                      // A blast or a barrel kills with no bullet hit of the frame.
                      MarkCase{"KillWithoutABulletHit", false, false, true, HitMarkKind::Kill}),
    testing_support::ByName());

// A player who can't tell the colours apart must still tell the marks apart, so the checks compare
// glyph, word and scale and leave colour out.
TEST(HitMarkLooks, DifferInShapeOrWordNotOnlyInColour) {
  const HitMarkLook hit = LookOf(HitMarkKind::Hit);
  const HitMarkLook head = LookOf(HitMarkKind::HeadShot);
  const HitMarkLook kill = LookOf(HitMarkKind::Kill);
  EXPECT_FALSE(hit.glyph.empty());
  EXPECT_NE(head.glyph, hit.glyph);
  EXPECT_EQ(head.word, "HEAD");
  EXPECT_EQ(kill.word, "KILL");
  EXPECT_GT(head.scale, hit.scale);
  // An empty glyph is how the None mark draws nothing.
  EXPECT_TRUE(LookOf(HitMarkKind::None).glyph.empty());
}

// Wires a marker to three text children and feeds it as the game does: bullet hits through the
// static ReportHit, kills through the shared Variables::Kills count. The marker turns both into a
// mark on the next frame, so each test reports first and then steps.
class HitMarkerOnTheHud : public testing_support::ContextWorld {
 protected:
  HitMarkerOnTheHud() {
    FailOnProblems();
    // Zeroed before the marker's first frame, so a count left by another test can't be taken for a
    // fresh kill.
    Variables::Kills = 0;
    GameObject& root = GameObject::Create("HitMarker");
    glyph = &GameObject::Create("Glyph").AddComponent<Text>();
    word = &GameObject::Create("Word").AddComponent<Text>();
    shadow = &GameObject::Create("GlyphShadow").AddComponent<Text>();
    for (Text* text : {glyph, word, shadow}) text->transform().SetParent(&root.transform(), false);
    marker = &root.AddComponent<HitMarker>();
    marker->Glyph = glyph;
    marker->Word = word;
    marker->GlyphShadow = shadow;
    Frames(1);
  }
  // The count is static and outlives the fixture, so it is put back for whatever test runs next in
  // this process.
  ~HitMarkerOnTheHud() override { Variables::Kills = 0; }

  Text* glyph = nullptr;
  Text* word = nullptr;
  Text* shadow = nullptr;
  HitMarker* marker = nullptr;
};

TEST_F(HitMarkerOnTheHud, ShowsNothingUntilAHitLands) {
  Frames(5);
  EXPECT_EQ(glyph->text(), "");
  EXPECT_EQ(word->text(), "");
}

TEST_F(HitMarkerOnTheHud, AHitShowsTheCrossAndItsShadowThatFadeAndClear) {
  HitMarker::ReportHit(false);
  Frames(1);
  EXPECT_EQ(glyph->text(), std::string(LookOf(HitMarkKind::Hit).glyph));
  EXPECT_EQ(shadow->text(), glyph->text());
  EXPECT_EQ(word->text(), "");
  // Alpha right after the hit is the baseline for the fade. The glyph and its shadow get separate
  // baselines because they need not start equally opaque.
  const float shown = glyph->color.a;
  const float shadow_shown = shadow->color.a;
  Seconds(0.2);
  EXPECT_LT(glyph->color.a, shown);
  EXPECT_LT(shadow->color.a, shadow_shown);
  // Half a second after the hit in total, the texts must be emptied, not just transparent.
  Seconds(0.3);
  EXPECT_EQ(glyph->text(), "");
  EXPECT_EQ(shadow->text(), "");
}

TEST_F(HitMarkerOnTheHud, AHeadShotAmongHitsOfTheFrameWins) {
  HitMarker::ReportHit(false);
  // The head shot sits between two body hits, so neither keeping the first report nor keeping the
  // last would pass.
  HitMarker::ReportHit(true);
  HitMarker::ReportHit(false);
  Frames(1);
  EXPECT_EQ(word->text(), "HEAD");
}

TEST_F(HitMarkerOnTheHud, AKillCountedInTheFrameShowsTheKillMark) {
  HitMarker::ReportHit(false);
  ++Variables::Kills;
  Frames(1);
  EXPECT_EQ(word->text(), "KILL");
  // The count alone, seen once: the next frame earns nothing new.
  Seconds(0.5);
  // Kills is still 1 here. A marker that tested for a count above zero, instead of a rise since
  // the last frame, would go on showing KILL.
  EXPECT_EQ(word->text(), "");
}

TEST_F(HitMarkerOnTheHud, ANewLevelsCountStartingAgainIsNoKill) {
  Variables::Kills = 3;
  Frames(1);
  // Going from 0 to 3 counts as a kill, so its mark is given time to clear before the drop is
  // tested.
  Seconds(0.5);
  // From 3 to 0 the count changes but does not rise. Comparing for mere difference would flash
  // KILL at the start of a level.
  Variables::Kills = 0;
  Frames(1);
  EXPECT_EQ(word->text(), "");
}

}  // namespace
