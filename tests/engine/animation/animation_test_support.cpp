/*
 * Gives the animation tests their controllers, scenes and world from JSON text. LoadControllers
 * and SceneFolder write the text to temporary folders and read it back through the engine's
 * loaders, so faults arise as they do for content on disk. AnimatorTest makes its world the
 * current one for as long as it lives, and keeps the libraries whose controllers it hands out.
 */
#include "animation_test_support.h"

#include <fstream>

#include "engine/animation/animation_system.h"
#include "engine/base/content_error.h"
#include "engine/base/log_sink.h"
#include "support/json_files.h"

namespace animtest {

std::unique_ptr<engine::AnimatorControllerLibrary> LoadControllers(
    const std::vector<std::pair<std::string, std::string>>& files) {
  // The folder lasts only until the return, so the library has to have read all it needs by then.
  testing_support::TempDir dir;
  testing_support::WriteJsonFiles(dir.path(), files);
  return engine::AnimatorControllerLibrary::Load(dir.path());
}

SceneFolder::SceneFolder(const std::string& objects) {
  // The folder must exist first, because opening an ofstream does not create one. Each stream is a
  // temporary, so its file is closed and complete at the end of the statement.
  std::filesystem::create_directories(dir_.path() / "scenes");
  std::ofstream(dir_.path() / "build.json", std::ios::binary) << R"({"scenes": ["Main"]})";
  std::ofstream(dir_.path() / "scenes" / "Main.json", std::ios::binary) << "{\"objects\": " + objects + "}";
}

std::unique_ptr<engine::ContentLibrary> SceneFolder::Load() const {
  auto library = std::make_unique<engine::ContentLibrary>(dir_.path());
  library->Validate();
  return library;
}

std::string LoadError(const std::string& json) {
  try {
    LoadControllers({{"test", json}});
  } catch (const engine::ContentError& e) {
    return e.what();
  }
  // ADD_FAILURE marks the test as failed and goes on; FAIL would return without a value, which a
  // function returning a string cannot do.
  ADD_FAILURE() << "the controller loaded without an error";
  return {};
}

AnimatorTest::AnimatorTest() {
  engine::World::MakeCurrent(&world);
  engine::AttachAnimation(world);
}

AnimatorTest::~AnimatorTest() {
  // Shut down while the world is still current, so that anything run by the shutdown can still
  // reach it through World::Current.
  world.Shutdown();
  engine::World::MakeCurrent(nullptr);
}

AnimatorController* AnimatorTest::Controller(const std::string& json) {
  // Every controller is named "test", which does not clash as each has a library of its own. The
  // library is kept because the returned pointer belongs to it.
  libraries_.push_back(LoadControllers({{"test", json}}));
  return libraries_.back()->Find("test");
}

Animator& AnimatorTest::MakeAnimator(AnimatorController* controller,
                                     const std::vector<std::string>& children) {
  GameObject& root = world.CreateObject("Rig");
  for (const std::string& path : children) {
    Transform* parent = &root.transform();
    std::size_t begin = 0;
    while (begin <= path.size()) {
      // With no further slash, find gives npos and min turns it into the length. "Body/Arm" gives
      // "Body" from 0 to 4 and "Arm" from 5 to 8; then begin is 9, past the length, and the loop
      // ends.
      const std::size_t end = std::min(path.find('/', begin), path.size());
      const std::string name = path.substr(begin, end - begin);
      Transform* next = parent->Find(name);
      // Parts that already exist are reused, so "Body/Arm" and "Body/Leg" share one Body.
      if (!next) {
        next = &world.CreateObject(name).transform();
        next->SetParent(parent, false);
      }
      parent = next;
      begin = end + 1;
    }
  }
  // The animator comes after the children, so the whole rig is in place when it gets its
  // controller.
  Animator& animator = root.AddComponent<Animator>();
  animator.setController(controller);
  return animator;
}

Transform& AnimatorTest::Child(Animator& animator, const std::string& path) {
  Transform* child = animator.transform().Find(path);
  EXPECT_NE(child, nullptr) << path;
  return *child;
}

void AnimatorTest::Frames(int count) {
  for (int i = 0; i < count; ++i) world.RunFrame(kFrame);
}

std::string AnimatorTest::StateName(const Animator& animator, int layer) const {
  return animator.GetCurrentAnimatorStateInfo(layer).name();
}

std::vector<std::string> AnimatorTest::Warnings() const { return log_.problems(); }

}  // namespace animtest
