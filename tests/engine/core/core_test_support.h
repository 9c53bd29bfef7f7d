#pragma once
// Shared fixtures of the engine core tests: a current world, a hook journal,
// log capture and throw-away content folders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/content/library.h"
#include "engine/core/world.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "support/case_names.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace coretest {

// Every hook a Recorder saw, as "label.Hook", in call order.
std::vector<std::string>& Journal();

// Writes each hook it receives to the journal, then runs the work attached
// to that hook, so a test can act from inside any point of the frame.
class Recorder : public Component {
 public:
  // Shown in the journal; the object's name when empty.
  std::string label;
  // Keyed by hook name without "On": "Created", "Start", "FixedStep", ...
  std::map<std::string, std::function<void(Recorder&)>, std::less<>> then;

 protected:
  void OnCreated() override { Note("Created"); }
  void OnEnabled() override { Note("Enabled"); }
  void OnStart() override { Note("Start"); }
  void OnFixedStep() override { Note("FixedStep"); }
  void OnFrame() override { Note("Frame"); }
  void OnLateFrame() override { Note("LateFrame"); }
  void OnDisabled() override { Note("Disabled"); }
  void OnDestroyed() override { Note("Destroyed"); }

 private:
  void Note(std::string_view hook);
};

using testing_support::ByName;
using testing_support::ByText;
using testing_support::LogCapture;

// A content folder in a fresh temporary directory, removed afterwards.
class ContentFolder {
 public:
  // `relative` like "scenes/Main.json"; folders are made as needed.
  ContentFolder& Write(const std::string& relative, const std::string& text);
  // build.json naming these scenes, and one scene file per entry of `scenes`
  // holding the given list of objects.
  ContentFolder& Scenes(const std::vector<std::pair<std::string, std::string>>& scenes);
  // Reads and validates the folder; throws engine::ContentError on a fault.
  std::unique_ptr<engine::ContentLibrary> Load() const;
  const std::filesystem::path& root() const { return dir_.path(); }

 private:
  testing_support::TempDir dir_;
};

// The message of the ContentError that loading `folder` raises; fails the
// test when loading succeeds.
std::string LoadError(const ContentFolder& folder);

// A world made current for the test, torn down with its hooks afterwards.
class WorldTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  WorldTest();
  ~WorldTest() override;

  void Frames(int count, double delta = kFrame);
  // Drops the journal so far, runs one frame and returns the lines it produced.
  std::vector<std::string> Frame(double delta = kFrame);
  // The journal lines so far, clearing it.
  std::vector<std::string> TakeJournal();
  // Installs the folder's content as the running program's and loads scene 0.
  void Install(const ContentFolder& folder);

  // The journal lines of these hooks only ("Start", "Frame", ...).
  static std::vector<std::string> Only(const std::vector<std::string>& lines,
                                       std::initializer_list<std::string_view> hooks);

  LogCapture log;
  engine::World world;
};

}  // namespace coretest
