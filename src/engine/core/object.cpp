/*
 * Ties each object to a separate anchor, which stays behind with a null target while handles still
 * count on it.
 */
#include "platform/object.h"

Object::Object() : anchor_(new engine::Anchor{this, 0}) {}

Object::~Object() { DetachHandles(); }

void Object::DetachHandles() {
  // Makes a repeated call harmless, such as the destructor's after an earlier detach.
  if (!anchor_) return;
  anchor_->target = nullptr;
  if (anchor_->handles == 0) delete anchor_;
  anchor_ = nullptr;
}
