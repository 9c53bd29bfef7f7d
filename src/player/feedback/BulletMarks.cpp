/*
 * Draws bullet marks with a pool of discs built once in OnStart. MarkRing decides which slot a new
 * mark takes and how opaque each slot is, while this component moves the discs and swaps their
 * materials. The slot number ties the ring, marks_ and shown_opacity_ together, so all three must
 * keep the same length and order.
 */
#include "player/feedback/BulletMarks.h"

#include <array>
#include <cmath>

#include "platform/reflect.h"
#include "platform/rendering.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "player/feedback/FeedbackColours.h"

namespace {
// Fading steps through a few shared materials rather than one per mark.
constexpr int kFadeSteps = 8;
// Off the surface, so the mark never fights the wall for depth.
constexpr float kLift = 0.004f;
constexpr float kThickness = 0.002f;
// The built-in cylinder stands 2 m tall along its up axis: a flat disc once squashed.
constexpr float kCylinderHeight = 2.0f;

// The materials are made on the first call and shared from then on. Step 0 has an eighth of the
// full alpha and step 7 all of it, so with a base alpha of 0.9 they run from 0.1125 to 0.9.
Material* FadeMaterial(int step) {
  static const std::array<Material*, kFadeSteps> materials = [] {
    std::array<Material*, kFadeSteps> made{};
    for (int i = 0; i < kFadeSteps; ++i) {
      Material* m = Material::Create("Standard");
      m->setName("Bullet Mark");
      Color c = feedback_colours::kBulletMark;
      c.a *= static_cast<float>(i + 1) / kFadeSteps;
      m->setColor(c);
      made[static_cast<std::size_t>(i)] = m;
    }
    return made;
  }();
  return materials[static_cast<std::size_t>(step)];
}
}  // namespace

void BulletMarks::OnCreated() { instance = this; }

void BulletMarks::OnStart() {
  ring_ = std::make_unique<MarkRing>(Count, SolidSeconds, FadeSeconds);
  // Loops over the ring's slots rather than Count, because the ring holds at least one slot even
  // when Count is 0 or negative.
  for (int slot = 0; slot < ring_->slots(); ++slot) {
    GameObject& mark = GameObject::Create("BulletMark");
    mark.transform().SetParent(&transform(), false);
    mark.transform().setLocalScale({Size, kThickness / kCylinderHeight, Size});
    auto& renderer = mark.AddComponent<MeshRenderer>();
    renderer.mesh = Mesh::Find("Cylinder");
    renderer.setSharedMaterial(FadeMaterial(kFadeSteps - 1));
    mark.SetActive(false);
    marks_.emplace_back(&mark);
  }
  // Zero matches the inactive discs, so OnFrame passes over them until they are placed.
  shown_opacity_.assign(marks_.size(), 0.0f);
}

void BulletMarks::Place(Vector3 point, Vector3 normal) {
  // The ring does not exist before OnStart, and a zero normal gives no direction to face.
  if (!ring_ || normal.sqrMagnitude() < 1e-10f) return;
  const Vector3 facing = normal.normalized();
  const int slot = ring_->Place(Time::time());
  GameObject* mark = marks_[static_cast<std::size_t>(slot)].get();
  if (!mark) return;
  // The disc's up axis along the surface's normal.
  const Quaternion rotation = Quaternion::LookRotation(facing) * Quaternion::AngleAxis(90.0f, Vector3::right());
  // The lift is to the disc's centre: 4 mm out, less half its 2 mm thickness, leaves a 3 mm gap.
  mark->transform().SetPositionAndRotation(point + facing * kLift, rotation);
  // No real opacity is negative, so the call below cannot return early when a reused slot was
  // already shown at 1.
  shown_opacity_[static_cast<std::size_t>(slot)] = -1.0f;  // shade it afresh
  Shade(slot, 1.0f);
}

void BulletMarks::OnFrame() {
  if (!ring_) return;
  const float now = Time::time();
  for (int slot = 0; slot < ring_->slots(); ++slot) {
    if (shown_opacity_[static_cast<std::size_t>(slot)] <= 0.0f) continue;
    Shade(slot, ring_->Opacity(slot, now));
  }
}

void BulletMarks::Shade(int slot, float opacity) {
  GameObject* mark = marks_[static_cast<std::size_t>(slot)].get();
  float& shown = shown_opacity_[static_cast<std::size_t>(slot)];
  if (!mark || opacity == shown) return;
  shown = opacity;
  if (opacity <= 0.0f) {
    mark->SetActive(false);
    return;
  }
  mark->SetActive(true);
  // Rounding up keeps a faint mark on the lowest step until its opacity reaches 0: 0.5 gives step
  // 3, and 0.01 gives step 0.
  const int step = std::clamp(static_cast<int>(std::ceil(opacity * kFadeSteps)) - 1, 0, kFadeSteps - 1);
  if (auto* renderer = mark->GetComponent<MeshRenderer>()) renderer->setSharedMaterial(FadeMaterial(step));
}

REFLECT_TYPE(BulletMarks) {
  type.Field("Count", &BulletMarks::Count)
      .Field("Size", &BulletMarks::Size)
      .Field("SolidSeconds", &BulletMarks::SolidSeconds)
      .Field("FadeSeconds", &BulletMarks::FadeSeconds);
}
