/*
 * Remembers the character's animator controller at creation, then removes and restores it as a
 * cutscene takes and releases the character.
 */
#include "level/TimelineHandler.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/reflect.h"

void TimelineHandler::OnCreated() {
  m_Animator = GetComponent<Animator>();
  // Saved before a cutscene can clear it; IsTimeLine(false) puts this same controller back.
  if (Animator* animator = m_Animator.get()) AnimatorController = animator->controller();
  collider = GetComponent<Collider>();
  rigidbody = GetComponent<Rigidbody>();
}

void TimelineHandler::IsTimeLine(bool timeline) {
  // On an inactive character the call does nothing, whichever value it carries.
  if (!gameObject().activeInHierarchy()) return;
  Animator* animator = m_Animator.get();
  if (!animator) return;
  if (timeline) {
    animator->setController(nullptr);
    Log::Info("Null Animator");
  } else {
    animator->setController(AnimatorController);
  }
}

REFLECT_TYPE(TimelineHandler) {
  using T = TimelineHandler;
  type.Field("AnimatorController", &T::AnimatorController)
      .Field("m_Animator", &T::m_Animator)
      .Field("collider", &T::collider)
      .Field("rigidbody", &T::rigidbody)
      .Operation("IsTimeLine", &T::IsTimeLine);
}
