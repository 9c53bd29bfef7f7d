#pragma once
// A test on an engine context of its own, at 60 frames per second: its world
// is current, every log line is kept in `log`, and the parts the test adds in
// its constructor (`context.WithPhysics().WithInput({}, false)`) are taken
// away after it, as the program's session takes its own away. The world is
// shut down when the test ends, while the test's own members (clips,
// materials, rigs) still exist.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/context.h"
#include "support/log_capture.h"
#include "support/template_folder.h"

namespace testing_support {

class ContextWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  ContextWorld() { context.WithLog(log.Sink()); }

  void TearDown() override {
    if (fail_on_problems_) {
      EXPECT_TRUE(log.problems().empty()) << "first: " << (log.problems().empty() ? "" : log.problems().front());
    }
    world.Shutdown();
  }

  void Frames(int frames, double delta = kFrame) {
    for (int i = 0; i < frames; ++i) world.RunFrame(delta);
  }
  // Whole 60 fps frames.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  double Now() const { return world.clock().frameTime(); }

  // The test's own templates (and an empty scene) as the running content.
  template <std::size_t N>
  void UseTemplates(const char* const (&templates)[N][2]) {
    templates_ = std::make_unique<TemplateFolder>(templates);
    context.WithContent(templates_->Library());
  }
  // A warning or an error logged during the test fails it.
  void FailOnProblems() { fail_on_problems_ = true; }

  LogLines log;

 private:
  // Before the context, which reads it until it is gone.
  std::unique_ptr<TemplateFolder> templates_;
  bool fail_on_problems_ = false;

 protected:
  engine::Context context;
  engine::World& world = context.world();
};

}  // namespace testing_support
