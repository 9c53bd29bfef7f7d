#include "player/feedback/ShotFeedback.h"

#include "platform/reflect.h"
#include "platform/rendering.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "player/feedback/Tracer.h"

namespace {
constexpr float kBurstTurn = 47.0f;  // degrees of roll between shots
}  // namespace

bool IsTracerShot(int shot, int every) { return every > 0 && shot > 0 && (shot - 1) % every == 0; }

// Tracers live in the world, not under the gun: a shot's streak stays where
// it was fired while the view turns.
void ShotFeedback::OnStart() {
  Material* glow = Material::Find("Muzzle Flash");
  for (int i = 0; i < Tracers; ++i) {
    GameObject& tracer = GameObject::Create("Tracer");
    auto& renderer = tracer.AddComponent<MeshRenderer>();
    renderer.mesh = Mesh::Find("Cube");
    if (glow) renderer.setSharedMaterial(glow);
    tracer.AddComponent<Tracer>();
    tracer.SetActive(false);
    tracers_.emplace_back(&tracer);
  }
  if (GameObject* burst = Burst.get()) burst->SetActive(false);
}

void ShotFeedback::Shot(const Transform& muzzle, Vector3 aim) {
  ++shots_;
  if (GameObject* burst = Burst.get()) {
    burst->SetActive(true);
    burst->transform().setLocalRotation(Quaternion::AngleAxis(kBurstTurn * static_cast<float>(shots_), Vector3::forward()));
    burst_until_ = Time::time() + BurstSeconds;
  }
  if (!IsTracerShot(shots_, TracerEvery) || tracers_.empty()) return;
  const Vector3 from = TracerOrigin(muzzle);
  if (Vector3::Distance(from, aim) <= TracerStart) return;
  GameObject* tracer = tracers_[static_cast<std::size_t>(next_tracer_)].get();
  next_tracer_ = (next_tracer_ + 1) % static_cast<int>(tracers_.size());
  if (Tracer* streak = tracer ? tracer->GetComponent<Tracer>() : nullptr) streak->Fly(from, aim);
}

// The last camera drawing the muzzle's layer draws the gun; where it shows
// the muzzle, the world camera's point TracerStart metres deep lies over it.
Vector3 ShotFeedback::TracerOrigin(const Transform& muzzle) const {
  const Camera* world = Camera::main();
  const Camera* gun = nullptr;
  for (const Camera* camera : Camera::allCameras()) {
    if (camera->cullingMask & (1 << muzzle.gameObject().layer())) gun = camera;
  }
  if (!world || !gun) return muzzle.position() + muzzle.forward() * TracerStart;
  Vector3 onScreen = gun->WorldToViewportPoint(muzzle.position());
  onScreen.z = TracerStart;
  return world->ViewportToWorldPoint(onScreen);
}

void ShotFeedback::OnFrame() {
  if (burst_until_ < 0.0f || Time::time() < burst_until_) return;
  burst_until_ = -1.0f;
  if (GameObject* burst = Burst.get()) burst->SetActive(false);
}

// A holstered or switched-away gun leaves no burst lit.
void ShotFeedback::OnDisabled() {
  burst_until_ = -1.0f;
  if (GameObject* burst = Burst.get()) burst->SetActive(false);
}

REFLECT_TYPE(ShotFeedback) {
  type.Field("Burst", &ShotFeedback::Burst)
      .Field("BurstSeconds", &ShotFeedback::BurstSeconds)
      .Field("TracerEvery", &ShotFeedback::TracerEvery)
      .Field("TracerStart", &ShotFeedback::TracerStart)
      .Field("Tracers", &ShotFeedback::Tracers);
}
