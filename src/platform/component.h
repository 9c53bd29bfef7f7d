#pragma once
// The base of every behaviour placed on a scene object. The engine calls the
// hooks below in its fixed order (the frame's stages: engine/core/frame_schedule.h):
// created, enabled, start (once, before the first step or frame hook), fixed
// step, frame, late frame, disabled, destroyed, and the contact hooks after
// each physics step.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"
#include "platform/sequence.h"

class GameObject;
class Transform;
class Collider;
struct Collision;

namespace engine {
struct ComponentState;
struct TypeInfo;
}  // namespace engine

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject& gameObject() const { return *game_object_; }
  Transform& transform() const { return *transform_; }
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const;
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, with its enabled hook run.
  bool isActiveAndEnabled() const;
  // Destroyed now, or at the end of the frame that asked for it.
  bool isDestroyed() const { return destroyed_; }

  template <class T>
  T* GetComponent() const;

  // Runs the sequence at once up to its first wait; it belongs to this component.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle sequence);
  void StopAllSequences();
  bool IsSequenceRunning(SequenceHandle sequence) const;

  // Calls the named bindable operation of this component after `delaySeconds`
  // of scaled time. It still happens while the object is inactive or the
  // component disabled; cancelling or destroying the component drops it.
  void Invoke(std::string_view operation, float delaySeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;

  // The reflected type of this component, or null for a type never registered.
  const engine::TypeInfo* reflectedType() const;

  // The engine's side of this component, of a type only the engine defines.
  engine::ComponentState& engineState() const { return *engine_state_; }

 protected:
  // Each default implementation tells the engine the hook is not overridden,
  // so only components that override a per-step hook are called every step.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStart() {}
  virtual void OnFixedStep();
  virtual void OnFrame();
  virtual void OnLateFrame();
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnContactBegin(const Collision&) {}
  virtual void OnContactStay(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}

 private:
  // What the accessors above read; the engine keeps them current.
  GameObject* game_object_ = nullptr;
  Transform* transform_ = nullptr;
  bool destroyed_ = false;
  std::unique_ptr<engine::ComponentState> engine_state_;
};
