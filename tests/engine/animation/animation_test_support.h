#pragma once
// Shared fixture of the animation tests: a current world at 60 frames per
// second with the animation stage, controllers written as JSON text, and the
// log lines the run produced.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/controller_library.h"
#include "engine/core/content/library.h"
#include "engine/core/world.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace animtest {

// Reads controllers given as {name, JSON text}; throws a ContentError for a
// faulty one.
std::unique_ptr<engine::AnimatorControllerLibrary> LoadControllers(
    const std::vector<std::pair<std::string, std::string>>& files);
// The message of the ContentError that loading this one controller raises.
std::string LoadError(const std::string& json);

// A content folder whose build list is one scene "Main" holding `objects`
// (a JSON list).
class SceneFolder {
 public:
  explicit SceneFolder(const std::string& objects);
  // Reads and validates it; throws a ContentError for a fault.
  std::unique_ptr<engine::ContentLibrary> Load() const;

 private:
  testing_support::TempDir dir_;
};

class AnimatorTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  AnimatorTest();
  ~AnimatorTest() override;

  // The controller "test" from this JSON text (kept alive by the fixture).
  AnimatorController* Controller(const std::string& json);
  // An active object with an animator playing `controller`, and one child
  // object for each path (made as needed, "Gun/Magazine" under "Gun").
  Animator& MakeAnimator(AnimatorController* controller,
                         const std::vector<std::string>& children = {});
  Transform& Child(Animator& animator, const std::string& path);

  void Frames(int count);
  std::string StateName(const Animator& animator, int layer = 0) const;
  std::vector<std::string> Warnings() const;

  std::vector<std::unique_ptr<engine::AnimatorControllerLibrary>> libraries_;
  testing_support::LogCapture log_;
  engine::World world;
};

}  // namespace animtest
