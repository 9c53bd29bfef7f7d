// An activation track: the object active exactly during its clips, and put
// as its post-playback says when the play ends.
#include "timeline_test_support.h"

#include "support/case_names.h"

namespace timelinetest {
namespace {

// Three seconds; the clips cover [1, 1.5) and [2, 2.5).
std::string Asset(const std::string& post_playback) {
  return R"({"duration": 3, "tracks": [{"name": "Crate", "type": "activation", "postPlayback": ")" +
         post_playback + R"(", "clips": [{"start": 1, "duration": 0.5}, {"start": 2, "duration": 0.5}]}]})";
}

class ActivationTrackTest : public TimelineTest {};

TEST_F(ActivationTrackTest, TheObjectIsActiveExactlyDuringTheClips) {
  PlayableDirector& director = Director(Timeline(Asset("revert")));
  GameObject& crate = Object("Crate");
  Bind(director, "Crate", crate);
  director.Play();
  Frames(2);  // samples between frames that land on a clip's edge
  std::string seen;
  for (int frame = 2; frame < 175; frame += 5) {
    seen += crate.activeSelf() ? '#' : '.';
    Frames(5);
  }
  // One mark every 1/12 s from 2/60 s: active from 1 s to 1.5 s and from 2 s to 2.5 s.
  EXPECT_EQ(seen, "............######......######.....");
}

struct PostCase {
  const char* name;
  const char* post_playback;
  bool active_at_play;
  // Seconds played before Stop(); the end when negative.
  double stop_at;
  bool active_after;
};

void PrintTo(const PostCase& c, std::ostream* out) { *out << c.name; }

class PostPlayback : public ActivationTrackTest, public ::testing::WithParamInterface<PostCase> {};

TEST_P(PostPlayback, SetsTheObjectWhenThePlayEnds) {
  const PostCase& c = GetParam();
  PlayableDirector& director = Director(Timeline(Asset(c.post_playback)));
  GameObject& crate = Object("Crate", c.active_at_play);
  Bind(director, "Crate", crate);
  director.Play();
  if (c.stop_at < 0) {
    Frames(200);
  } else {
    director.setTime(c.stop_at);
    director.Stop();
  }
  ASSERT_EQ(director.state(), PlayState::Stopped);
  EXPECT_EQ(crate.activeSelf(), c.active_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PostPlayback,
    ::testing::Values(PostCase{"RevertToActive", "revert", true, 1.2, true},
                      PostCase{"RevertToInactive", "revert", false, 1.2, false},
                      PostCase{"RevertAtTheEnd", "revert", true, -1, true},
                      PostCase{"ActiveAfterAnEnd", "active", false, -1, true},
                      PostCase{"InactiveAfterAStopInAClip", "inactive", true, 1.2, false},
                      PostCase{"LeaveAsIsInAClip", "leaveAsIs", false, 1.2, true},
                      PostCase{"LeaveAsIsAfterTheLastClip", "leaveAsIs", true, -1, false}),
    testing_support::ByName());

TEST_F(ActivationTrackTest, ReplacingThePlayRevertsItsObjects) {
  PlayableDirector& director = Director(Timeline(Asset("revert")));
  GameObject& crate = Object("Crate", false);
  Bind(director, "Crate", crate);
  director.Play();
  director.setTime(1.2);
  ASSERT_TRUE(crate.activeSelf());
  director.Play(Timeline(R"({"duration": 1, "tracks": []})", "empty"));
  EXPECT_FALSE(crate.activeSelf());
}

// A track that switches off the director's own object ends the play there;
// its post-playback then puts the object back.
TEST_F(ActivationTrackTest, DeactivatingItsOwnDirectorEndsThePlay) {
  PlayableDirector& director = Director(Timeline(Asset("revert")));
  Bind(director, "Crate", director.gameObject());
  int stops = 0;
  director.AddStoppedListener([&stops](PlayableDirector&) { ++stops; });
  director.Play();
  Frames(10);
  EXPECT_EQ(director.state(), PlayState::Stopped);
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(director.gameObject().activeSelf());
  EXPECT_TRUE(log.problems().empty()) << log.problems().front();
}

}  // namespace
}  // namespace timelinetest
