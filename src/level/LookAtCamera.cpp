/*
 * Mirrors the object once at start, then turns it toward the main camera each frame; without one
 * it keeps its rotation.
 */
#include "level/LookAtCamera.h"

#include "platform/reflect.h"
#include "platform/rendering.h"
#include "platform/transform.h"

void LookAtCamera::OnStart() { transform().setLocalScale({-1.0f, 1.0f, 1.0f}); }

void LookAtCamera::OnFrame() {
  if (const Camera* main = Camera::main()) transform().LookAt(main->transform().position());
}

REFLECT_TYPE(LookAtCamera) {}
