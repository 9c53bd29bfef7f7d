/*
 * Keeps an object's local pose and derives its world pose on demand. Setters store local values
 * and mark the whole subtree as changed; the next read of a world value recomputes the chain from
 * the parent down and caches it. Setters that take world values first convert them into the
 * parent's space. Links between transforms, sibling order and activation belong to the World,
 * which SetParent and SetSiblingIndex call.
 */
#include "platform/transform.h"

#include <algorithm>

#include "engine/core/object_states.h"
#include "engine/core/world.h"
#include "platform/game_object.h"

namespace {
engine::World& TheWorld() { return *engine::World::Current(); }
}  // namespace

// The state is built on parent_ and children_, through which the World edits the links that the
// methods here read.
Transform::Transform() : engine_state_(std::make_unique<engine::TransformState>(parent_, children_)) {}
Transform::~Transform() = default;


void Transform::MarkChanged() {
  world_dirty_ = true;
  ++version_;
  // The walk doesn't stop at children that are already dirty, so version_ moves for the whole
  // subtree on each change. The cost grows with the number of descendants.
  for (Transform* child : children_) child->MarkChanged();
}

void Transform::UpdateWorld() const {
  // Relies on MarkChanged reaching all descendants: a clean flag here must mean that no ancestor
  // has changed either.
  if (!world_dirty_) return;
  const Matrix4x4 local = Matrix4x4::TRS(local_position_, local_rotation_, local_scale_);
  if (const Transform* parent = parent_) {
    parent->UpdateWorld();
    local_to_world_ = parent->local_to_world_ * local;
    // With a parent at (10,0,0) of scale 2 and no rotation, local (1,0,0) gives world (12,0,0).
    world_position_ = parent->local_to_world_.MultiplyPoint3x4(local_position_);
    // Rotation is composed from quaternions rather than taken out of the matrix, so scale doesn't
    // disturb it.
    world_rotation_ = parent->world_rotation_ * local_rotation_;
  } else {
    local_to_world_ = local;
    world_position_ = local_position_;
    world_rotation_ = local_rotation_;
  }
  world_dirty_ = false;
}

Vector3 Transform::position() const {
  UpdateWorld();
  return world_position_;
}

void Transform::setPosition(const Vector3& position) {
  const Transform* parent = parent_;
  // The inverse of the step in UpdateWorld: under a parent at x 10 with scale 2, world x 16 is
  // stored as local x 3.
  local_position_ = parent ? parent->InverseTransformPoint(position) : position;
  MarkChanged();
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return world_rotation_;
}

void Transform::setRotation(const Quaternion& rotation) {
  const Transform* parent = parent_;
  // World rotation is parent times local, so the parent's inverse goes on the left. With a parent
  // turned 30 degrees, a wanted 90 about the same axis is stored as 60.
  local_rotation_ = parent ? Quaternion::Inverse(parent->rotation()) * rotation : rotation;
  MarkChanged();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  const Transform* parent = parent_;
  local_position_ = parent ? parent->InverseTransformPoint(position) : position;
  local_rotation_ = parent ? Quaternion::Inverse(parent->rotation()) * rotation : rotation;
  // One mark serves both values, so the subtree is walked once rather than twice.
  MarkChanged();
}

Vector3 Transform::lossyScale() const {
  const Transform* parent = parent_;
  // Scales multiply component by component up the chain, without regard to rotation, and the
  // result isn't cached.
  return parent ? Vector3::Scale(parent->lossyScale(), local_scale_) : local_scale_;
}

void Transform::setLocalPosition(const Vector3& position) {
  local_position_ = position;
  MarkChanged();
}

void Transform::setLocalRotation(const Quaternion& rotation) {
  local_rotation_ = rotation;
  MarkChanged();
}

void Transform::setLocalScale(const Vector3& scale) {
  local_scale_ = scale;
  MarkChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // The world pose must be read before Reparent changes the chain it is derived from.
  const Vector3 position = this->position();
  const Quaternion rotation = this->rotation();
  const Vector3 scale = lossyScale();
  engine::World& world = TheWorld();
  if (!world.Reparent(*this, parent)) return;
  if (worldPositionStays) {
    if (parent) {
      const Vector3 parent_scale = parent->lossyScale();
      // A parent scale of zero can't be divided out, so the world scale is then kept as it is.
      // Otherwise world scale 6 under a parent of scale 2 becomes local 3.
      auto divide = [](float v, float by) { return by == 0.0f ? v : v / by; };
      local_position_ = parent->InverseTransformPoint(position);
      local_rotation_ = Quaternion::Inverse(parent->rotation()) * rotation;
      local_scale_ = Vector3{divide(scale.x, parent_scale.x), divide(scale.y, parent_scale.y),
                             divide(scale.z, parent_scale.z)};
    } else {
      local_position_ = position;
      local_rotation_ = rotation;
      local_scale_ = scale;
    }
  }
  // Without worldPositionStays the local values remain and the object moves with its new parent,
  // so the mark is needed either way. It comes before Activate, whose hooks may read the pose.
  MarkChanged();
  world.Activate(gameObject());
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view nameOrPath) const {
  const std::size_t slash = nameOrPath.find('/');
  const std::string_view first = nameOrPath.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name() != first) continue;
    if (slash == std::string_view::npos) return child;
    // If the rest of the path isn't found under this child, the search goes on with later siblings
    // of the same name.
    if (Transform* found = child->Find(nameOrPath.substr(slash + 1))) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  const Transform* parent = parent_;
  if (!parent) {
    const auto& roots = TheWorld().roots();
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    // A parentless object that isn't in the root list reports 0.
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  const std::vector<Transform*>& siblings = parent->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) { TheWorld().SetSiblingIndex(*this, index); }

// A transform counts as a child of itself, which the World's cycle test allows for.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  setPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's
  // axes.
  if (relativeTo == Space::Self) setLocalRotation(local_rotation_ * turn);
  else setRotation(turn * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  if (relativeTo == Space::Self) setLocalRotation(local_rotation_ * turn);
  else setRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 direction = worldPosition - position();
  // At the very same point there is no direction to look in, so the rotation stays.
  if (direction == Vector3::zero()) return;
  setRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
  LookAt(target.position(), worldUp);
}

// Applies scale, rotation and position. For an unrotated object at (10,0,0) with scale 2, (1,0,0)
// becomes (12,0,0) here, (2,0,0) in TransformVector and (1,0,0) in TransformDirection.
Vector3 Transform::TransformPoint(const Vector3& point) const {
  return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
  return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
  return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
  return worldToLocalMatrix().MultiplyVector(vector);
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return local_to_world_;
}

// The inverse is computed anew on each call, so a loop over many points should fetch it once.
Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
