#include "platform/component.h"

#include "engine/core/world.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace {
engine::World& WorldOf(const Component&) { return *engine::World::Current(); }
}  // namespace

Component::~Component() = default;

Transform& Component::transform() const { return game_object_->transform(); }
const std::string& Component::name() const { return game_object_->name(); }
const std::string& Component::tag() const { return game_object_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return game_object_->CompareTag(tag); }

void Component::setEnabled(bool enabled) { WorldOf(*this).SetEnabled(*this, enabled); }

SequenceHandle Component::StartSequence(Sequence sequence) {
  return WorldOf(*this).scheduler().Start(*this, std::move(sequence));
}
void Component::StopSequence(SequenceHandle sequence) {
  WorldOf(*this).scheduler().Stop(sequence.id);
}
void Component::StopAllSequences() { WorldOf(*this).scheduler().StopAll(*this); }
bool Component::IsSequenceRunning(SequenceHandle sequence) const {
  return sequence && WorldOf(*this).scheduler().IsRunning(sequence.id);
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
  WorldOf(*this).scheduler().Invoke(*this, std::string(operation), delaySeconds);
}
void Component::CancelInvoke() { WorldOf(*this).scheduler().CancelInvokes(*this, {}); }
void Component::CancelInvoke(std::string_view operation) {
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
