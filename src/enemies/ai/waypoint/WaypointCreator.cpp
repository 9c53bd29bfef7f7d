/*
 * Builds one waypoint per call: a small trigger sphere with its own yellow material, parented to
 * the given object and then marked. A null object returns before anything is created, so no stray
 * material or sphere is left behind.
 */
#include "enemies/ai/waypoint/WaypointCreator.h"

#include "enemies/ai/TriggerPrimitive.h"
#include "enemies/ai/waypoint/WaypointIdentifier.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/reflect.h"
#include "platform/rendering.h"

namespace Brindo::Zelmar::Waypoint {

namespace {
constexpr Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr float kScale = 0.2f;
constexpr float kSpread = 5.0f;
constexpr float kHeightShare = 0.25f;
}  // namespace

void WaypointCreator::CreateNewWaypoint(GameObject* go) {
  if (!go) return;
  Material* material = Material::Create("Standard");
  material->setColor(kYellow);
  GameObject& waypoint = Enemy::TriggerPrimitive(Enemy::TriggerShape::Sphere);
  Transform& placement = waypoint.transform();
  // Parenting comes before scale and position, since both are local values measured in the
  // parent's space.
  placement.SetParent(&go->transform(), false);
  placement.setLocalScale(Vector3::one() * kScale);
  const float x = Random::Range(-kSpread, kSpread);
  const float z = Random::Range(-kSpread, kSpread);
  // The height follows the parent's own local scale: a y scale of 2 gives a local height of 0.5. x
  // and z are drawn separately, so the spots fill a square, not a circle.
  placement.setLocalPosition({x, kHeightShare * go->transform().localScale().y, z});
  waypoint.setName("waypoint");
  if (auto* renderer = waypoint.GetComponent<Renderer>()) renderer->setSharedMaterial(material);
  waypoint.AddComponent<WaypointIdentifier>();
}

}  // namespace Brindo::Zelmar::Waypoint

REFLECT_TYPE_NAMED(Brindo::Zelmar::Waypoint::WaypointCreator, "Brindo.Zelmar.Waypoint.WaypointCreator") {
  type.Operation("CreateNewWaypoint", &Brindo::Zelmar::Waypoint::WaypointCreator::CreateNewWaypoint);
}
