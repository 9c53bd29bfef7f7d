/*
 * Copies a label's text to its shadow and sets the object's scale from its distance to the main
 * camera, in the late hook. The text is copied even when there is no camera.
 */
#include "player/feedback/ReadableAtDistance.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/rendering.h"
#include "platform/transform.h"

float ReadableScale(float distance, float nearDistance, float mostScale) {
  if (nearDistance <= 0.0f) return 1.0f;
  // With a near distance of 6 and a limit of 4, 12 m gives 2 and anything from 24 m gives 4. A
  // limit below 1 is raised to 1, so the bounds never cross.
  return Math::Clamp(distance / nearDistance, 1.0f, std::max(mostScale, 1.0f));
}

void ReadableAtDistance::OnLateFrame() {
  const Text* label = Label.get();
  if (Text* shadow = Shadow.get(); shadow && label && shadow->text() != label->text()) shadow->setText(label->text());
  const Camera* camera = Camera::main();
  if (!camera) return;
  const float distance = Vector3::Distance(camera->transform().position(), transform().position());
  transform().setLocalScale(Vector3::one() * ReadableScale(distance, NearDistance, MostScale));
}

REFLECT_TYPE(ReadableAtDistance) {
  type.Field("Label", &ReadableAtDistance::Label)
      .Field("Shadow", &ReadableAtDistance::Shadow)
      .Field("NearDistance", &ReadableAtDistance::NearDistance)
      .Field("MostScale", &ReadableAtDistance::MostScale);
}
