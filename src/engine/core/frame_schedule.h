#pragma once
// The frame, written once. Every piece of per-frame work has its own stage in
// the table below and runs in the table's order, whoever set it and whenever:
// a facility sets the work of the stage it owns (World::SetStage), and the
// world runs its own. The rows marked Per::FixedStep run, in order, once per
// fixed step due, where the `FixedSteps` row stands.
#include <array>
#include <string_view>

namespace engine {

enum class Stage {
  SceneLoad,       // world: a finished scene load takes over
  OutsideReplies,  // continuations that outside services posted to this thread
  AdNetwork,       // the ad network's timed events
  WindowEvents,    // the window's events; a new frame begins
  Starts,          // world: start hooks that are due
  InputScript,     // an input script's lines that are due
  InputDevice,     // the program's input device: a player made of code
  Input,           // the touch-controls layer samples its sources, once
  FixedSteps,      // world: the fixed-step stages below, as often as due
  FixedHooks,      //   world: fixed-step hooks
  Physics,         //   one physics step, then trigger and contact notifications
  FrameHooks,      // world: frame hooks
  Sequences,       // world: sequences and delayed named calls that are due
  // Directors advance on scaled time here: after frame hooks and sequences, so
  // what a timeline places wins over what they did this frame; before
  // navigation and animation, so a state it plays is evaluated this frame.
  Timeline,
  Navigation,      // navigation agents move toward what frame hooks and sequences asked
  Animation,       // animator evaluation (state-enter callbacks)
  Particles,       // particle simulation
  LateHooks,       // world: late hooks
  Destruction,     // world: deferred destruction
  Ui,              // the UI's draw lists handed to rendering
  Render,          // the world and UI drawn; screenshots taken
  Present,         // the frame shown; the frame's pacing
  Audio,           // the mixer advanced by the frame's real time
  kCount
};

enum class Owner { World, Facility };
enum class Per { Frame, FixedStep };

struct StageRow {
  Stage stage;
  std::string_view name;
  Owner owner;
  Per per = Per::Frame;
};

inline constexpr std::array<StageRow, static_cast<int>(Stage::kCount)> kFrameSchedule{{
    {Stage::SceneLoad, "scene load", Owner::World},
    {Stage::OutsideReplies, "outside replies", Owner::Facility},
    {Stage::AdNetwork, "ad network", Owner::Facility},
    {Stage::WindowEvents, "window events", Owner::Facility},
    {Stage::Starts, "start hooks", Owner::World},
    {Stage::InputScript, "input script", Owner::Facility},
    {Stage::InputDevice, "input device", Owner::Facility},
    {Stage::Input, "input", Owner::Facility},
    {Stage::FixedSteps, "fixed steps", Owner::World},
    {Stage::FixedHooks, "fixed-step hooks", Owner::World, Per::FixedStep},
    {Stage::Physics, "physics", Owner::Facility, Per::FixedStep},
    {Stage::FrameHooks, "frame hooks", Owner::World},
    {Stage::Sequences, "sequences", Owner::World},
    {Stage::Timeline, "timeline", Owner::Facility},
    {Stage::Navigation, "navigation", Owner::Facility},
    {Stage::Animation, "animation", Owner::Facility},
    {Stage::Particles, "particles", Owner::Facility},
    {Stage::LateHooks, "late hooks", Owner::World},
    {Stage::Destruction, "destruction", Owner::World},
    {Stage::Ui, "ui", Owner::Facility},
    {Stage::Render, "render", Owner::Facility},
    {Stage::Present, "present", Owner::Facility},
    {Stage::Audio, "audio", Owner::Facility},
}};

constexpr const StageRow& RowOf(Stage stage) { return kFrameSchedule[static_cast<int>(stage)]; }

// The table is in enum order, so a row is found by its stage alone.
constexpr bool RowsInEnumOrder() {
  for (int i = 0; i < static_cast<int>(Stage::kCount); ++i)
    if (static_cast<int>(kFrameSchedule[i].stage) != i) return false;
  return true;
}
static_assert(RowsInEnumOrder());

}  // namespace engine
