/*
 * Implements the component calls the game sees as a thin layer. Names and tags come from the game
 * object, flags from the component's engine state, while enabling, sequences and delayed invokes
 * go to the current world and its scheduler. SuspendSequence takes the same route for a coroutine
 * that starts to wait.
 */
#include "platform/component.h"

#include "engine/core/object_states.h"
#include "engine/core/world.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace {
// The component does not choose the world: the current one is used, and it is dereferenced
// unchecked, so a world must be current for the calls that go through here.
engine::World& WorldOf(const Component&) { return *engine::World::Current(); }
}  // namespace

Component::Component()
    : engine_state_(std::make_unique<engine::ComponentState>(*this, game_object_, transform_, destroyed_)) {}
Component::~Component() = default;

const std::string& Component::name() const { return gameObject().name(); }
const std::string& Component::tag() const { return gameObject().tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }

bool Component::enabled() const { return engine_state_->enabled; }
bool Component::isActiveAndEnabled() const { return engine_state_->live; }
const engine::TypeInfo* Component::reflectedType() const { return engine_state_->type; }

// This base body runs when a subclass has not overridden the hook, and clears the flag that marks
// the component as wanting it. An override that calls the base clears the flag too. The two hooks
// below work the same way.
void Component::OnFixedStep() { engine_state_->wants_fixed_step = false; }
void Component::OnFrame() { engine_state_->wants_frame = false; }
void Component::OnLateFrame() { engine_state_->wants_late_frame = false; }

void Component::setEnabled(bool enabled) { WorldOf(*this).SetEnabled(*this, enabled); }

SequenceHandle Component::StartSequence(Sequence sequence) {
  return WorldOf(*this).scheduler().Start(*this, std::move(sequence));
}
void Component::StopSequence(SequenceHandle sequence) {
  WorldOf(*this).scheduler().Stop(sequence.id);
}
void Component::StopAllSequences() { WorldOf(*this).scheduler().StopAll(*this); }
bool Component::IsSequenceRunning(SequenceHandle sequence) const {
  // An empty handle counts as not running and never reaches the scheduler.
  return sequence && WorldOf(*this).scheduler().IsRunning(sequence.id);
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
  // The name is copied into a string, so the caller's text need not last until the delay is over.
  WorldOf(*this).scheduler().Invoke(*this, std::string(operation), delaySeconds);
}
void Component::CancelInvoke() { WorldOf(*this).scheduler().CancelInvokes(*this, {}); }
void Component::CancelInvoke(std::string_view operation) {
  // An empty name is what CancelInvoke() passes to cancel all of them, so here it is ignored
  // rather than cancelling everything.
  if (!operation.empty()) WorldOf(*this).scheduler().CancelInvokes(*this, operation);
}
bool Component::IsInvoking(std::string_view operation) const {
  return WorldOf(*this).scheduler().IsInvoking(*this, operation);
}

namespace engine {
void SuspendSequence(std::uint64_t task, std::coroutine_handle<> leaf, WaitClock clock,
                     double seconds) {
  World::Current()->scheduler().Suspend(task, leaf, clock, seconds);
}
}  // namespace engine
