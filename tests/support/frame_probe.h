#pragma once
// A test's own per-frame work, run as a component's frame or late hook: the
// frame schedule's stages belong to the facilities, so a test that only
// watches or stands in for game code runs where game code runs.
#include <functional>
#include <utility>

#include "platform/component.h"
#include "platform/game_object.h"

namespace testing_support {

class FrameProbe : public Component {
 public:
  enum class Hook { Frame, LateFrame };

  // A new object carrying a probe that calls `work` in `hook` of every frame.
  static FrameProbe& Create(Hook hook, std::function<void()> work) {
    FrameProbe& probe = GameObject::Create("FrameProbe").AddComponent<FrameProbe>();
    probe.hook_ = hook;
    probe.work_ = std::move(work);
    return probe;
  }

 protected:
  void OnFrame() override {
    if (hook_ == Hook::Frame) work_();
  }
  void OnLateFrame() override {
    if (hook_ == Hook::LateFrame) work_();
  }

 private:
  Hook hook_ = Hook::Frame;
  std::function<void()> work_ = [] {};
};

}  // namespace testing_support
