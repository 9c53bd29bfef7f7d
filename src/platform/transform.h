#pragma once
// A scene object's placement: local position, rotation and scale under a
// parent, children in order. World values are derived and cached.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {
struct TransformState;
}  // namespace engine

enum class Space { World, Self };

class Transform final : public Component {
 public:
  Transform();
  ~Transform() override;

  Vector3 position() const;
  void setPosition(const Vector3& position);
  Quaternion rotation() const;
  void setRotation(const Quaternion& rotation);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(const Vector3& euler) { setRotation(Quaternion::Euler(euler)); }
  // World scale, exact without skew.
  Vector3 lossyScale() const;

  const Vector3& localPosition() const { return local_position_; }
  void setLocalPosition(const Vector3& position);
  const Quaternion& localRotation() const { return local_rotation_; }
  void setLocalRotation(const Quaternion& rotation);
  Vector3 localEulerAngles() const { return local_rotation_.eulerAngles(); }
  void setLocalEulerAngles(const Vector3& euler) { setLocalRotation(Quaternion::Euler(euler)); }
  const Vector3& localScale() const { return local_scale_; }
  void setLocalScale(const Vector3& scale);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Transform* parent() const { return parent_; }
  // Keeps the world placement unless told otherwise.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A direct child by name, or a path "Child/Grandchild"; null when absent.
  Transform* Find(std::string_view nameOrPath) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& ancestor) const;

  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
  // Turns so that forward points at the target; up hints the roll.
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up());

  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  // Directions turn only; vectors also scale.
  Vector3 TransformDirection(const Vector3& direction) const;
  Vector3 InverseTransformDirection(const Vector3& direction) const;
  Vector3 TransformVector(const Vector3& vector) const;
  Vector3 InverseTransformVector(const Vector3& vector) const;

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  // Bumped on every change of this transform's world placement, so systems
  // that mirror it (physics, rendering) can tell when to copy it again.
  std::uint64_t version() const { return version_; }

  // The engine's side of this transform (its place in the hierarchy), of a
  // type only the engine defines.
  engine::TransformState& engineState() const { return *engine_state_; }

 private:
  void MarkChanged();
  void UpdateWorld() const;

  Vector3 local_position_ = Vector3::zero();
  Quaternion local_rotation_ = Quaternion::identity();
  Vector3 local_scale_ = Vector3::one();
  // Its place in the hierarchy, which the engine relinks.
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::unique_ptr<engine::TransformState> engine_state_;

  mutable bool world_dirty_ = true;
  mutable Matrix4x4 local_to_world_;
  mutable Vector3 world_position_;
  mutable Quaternion world_rotation_;
  std::uint64_t version_ = 1;
};
