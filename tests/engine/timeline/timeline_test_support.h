#pragma once
// Shared fixture of the timeline tests: a current world at 60 frames per
// second with the timeline stage, a silent mixer that knows two sounds
// ("tone" of 2 s, "blip" of 0.1 s), timelines written as JSON text, and the
// log lines the run produced.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/timeline/timeline_library.h"
#include "platform/game_object.h"
#include "platform/timeline.h"
#include "support/log_capture.h"

namespace timelinetest {

// Reads the timelines given as {name, JSON text}; throws a ContentError for
// a faulty one.
std::unique_ptr<engine::TimelineLibrary> LoadTimelines(
    const std::vector<std::pair<std::string, std::string>>& files);

class TimelineTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  TimelineTest();
  ~TimelineTest() override;

  // The timeline "test" from this JSON text (kept alive by the fixture).
  TimelineAsset* Timeline(const std::string& json);
  // The message of the ContentError that loading this one timeline raises.
  std::string LoadError(const std::string& json);
  // A director on a new active object, with `asset` as its playableAsset.
  PlayableDirector& Director(TimelineAsset* asset);
  GameObject& Object(const std::string& name, bool active = true);

  void Frames(int count, double delta = kFrame);

  testing_support::LogCapture log;
  engine::World world;

 private:
  std::vector<std::unique_ptr<engine::TimelineLibrary>> libraries_;
};

}  // namespace timelinetest
