#pragma once
// What the player's bullets and grenades do to the objects they hit, looked up
// the same way for both. A receiver missing from a tagged object is a content
// fault: it is reported and the hit does nothing.
class GameObject;

namespace projectile_hits {

// A soldier's hit collider (tagged "Enemy" or "Head"), through its CollisionDetection.
void DamageSoldier(GameObject& hitCollider, float points);
// A tank part (tagged "Tank"), through the tankscript of the tank it belongs to:
// the nearest one on the part or up its hierarchy.
void DamageTank(GameObject& tankPart, float points);
// An explosive barrel, which then explodes by itself.
void SetOffBarrel(GameObject& barrel);

}  // namespace projectile_hits
