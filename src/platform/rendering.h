#pragma once
// Rendering: cameras, mesh renderers with their materials, lights, the scene's
// look (ambient light, fog, sky), particle systems and debug lines. Meshes and
// materials are engine-owned assets that live for the whole run; fields of
// type `Mesh*` and `Material*` name them in content.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/reflect.h"

namespace engine {
struct MeshData;
struct ParticleState;
}  // namespace engine

REFLECTED_RECORD(Rect);

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
REFLECTED_ENUM(CameraClearFlags);

// Viewport points run from (0, 0) at the bottom left of the camera's rect to
// (1, 1) at its top right; screen points are pixels of the drawable area from
// its bottom left. In both, z is the distance in metres in front of the camera.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  // lower draws first
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  int cullingMask = -1;  // bit n draws layer n
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised viewport

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main();
  // Enabled cameras on active objects, in drawing order (by depth).
  static std::vector<Camera*> allCameras();

  float aspect() const;
  Rect pixelRect() const;
  Matrix4x4 projectionMatrix() const;
  // World to camera space: the camera at the origin looking along +Z.
  Matrix4x4 worldToCameraMatrix() const;

  // From the near plane through the point, away from the camera.
  Ray ViewportPointToRay(Vector3 position) const;
  Ray ScreenPointToRay(Vector3 position) const;
  Vector3 WorldToViewportPoint(Vector3 position) const;
  Vector3 WorldToScreenPoint(Vector3 position) const;
  Vector3 ViewportToWorldPoint(Vector3 position) const;

  ~Camera() override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

// An engine-owned mesh, generated once per run: "Cube", "Sphere", "Capsule",
// "Cylinder", "Plane" (10 × 10 m) and "Quad", flat-shaded and low-poly.
class Mesh {
 public:
  explicit Mesh(std::unique_ptr<engine::MeshData> data);
  ~Mesh();
  const std::string& name() const;
  Bounds bounds() const;
  int vertexCount() const;
  int triangleCount() const;
  const engine::MeshData& data() const { return *data_; }

  // A built-in mesh by name, or null.
  static Mesh* Find(std::string_view name);

 private:
  std::unique_ptr<engine::MeshData> data_;
};

template <>
struct FieldTypeOf<Mesh*> {
  static const engine::FieldType& Get() { return engine::AssetFieldType<Mesh>("Mesh"); }
};

// Surface looks of the shader "Standard": colour, an optional generated
// pattern texture and emission. Every renderer sharing a material shows a
// change of its colour.
class Material {
 public:
  // A new engine-owned material, alive for the run. An unknown shader is
  // reported and gives a Standard material all the same.
  static Material* Create(std::string_view shader);
  // A new engine-owned copy of `source`.
  static Material* Create(const Material& source);
  // A material of materials.json, or null.
  static Material* Find(std::string_view name);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& shaderName() const;
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  Color emissionColor() const { return emission_; }
  void setEmissionColor(Color emission) { emission_ = emission; }
  // A generated pattern ("checker", "stripes", "camo", ...) or empty for none;
  // an unknown name is reported and leaves the texture as it was.
  const std::string& texture() const { return texture_; }
  void setTexture(std::string_view pattern);
  // Pattern repeats across a mesh's texture coordinates.
  float textureTiling() const { return tiling_; }
  void setTextureTiling(float tiling) { tiling_ = tiling; }

 private:
  Material() = default;
  std::string name_ = "Standard";
  Color color_ = Color::white();
  Color emission_ = Color::black();
  std::string texture_;
  float tiling_ = 1.0f;
};

template <>
struct FieldTypeOf<Material*> {
  static const engine::FieldType& Get() { return engine::AssetFieldType<Material>("Material"); }
};

// Something drawn with materials. Enabled on an active object is shown;
// disabled or inactive is hidden.
class Renderer : public Component {
 public:
  // materials[i] draws submesh i; meshes here have one submesh.
  std::vector<Material*> sharedMaterials;

  Material* sharedMaterial() const;
  void setSharedMaterial(Material* material);
  // This renderer's own copy of its first material, made on first use, so a
  // tint applied through it reaches no other renderer.
  Material* material();
  void setMaterial(Material* material);
  // World box around what is drawn.
  Bounds bounds() const;
  virtual const Mesh* drawnMesh() const = 0;

  ~Renderer() override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Material* own_material_ = nullptr;
};

class MeshRenderer final : public Renderer {
 public:
  Mesh* mesh = nullptr;
  const Mesh* drawnMesh() const override { return mesh; }
};

enum class LightType { Directional, Point };
REFLECTED_ENUM(LightType);

// A directional light shines along its object's forward axis; a point light
// fades to nothing at its range. One directional light and the four point
// lights nearest the camera light a frame.
class Light : public Component {
 public:
  LightType type = LightType::Point;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;

  ~Light() override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

// The scene's look: ambient light from sky and ground, linear fog by distance
// from the camera, and the sky cameras clear to.
class Environment : public Component {
 public:
  Color ambientSkyColor{0.36f, 0.41f, 0.52f, 1.0f};
  Color ambientGroundColor{0.24f, 0.22f, 0.20f, 1.0f};
  bool fog = true;
  Color fogColor{0.72f, 0.78f, 0.84f, 1.0f};
  float fogStartDistance = 40.0f;
  float fogEndDistance = 220.0f;
  Color skyTopColor{0.33f, 0.52f, 0.80f, 1.0f};
  Color skyHorizonColor{0.78f, 0.84f, 0.90f, 1.0f};

  ~Environment() override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

enum class ParticleShape { Cone, Sphere };
REFLECTED_ENUM(ParticleShape);

// Camera-facing particles simulated in game time. New particles leave the
// object's position at startSpeed, along its forward axis within coneAngle
// (Cone) or in any direction (Sphere), and fade from startColor to endColor.
class ParticleSystem : public Component {
 public:
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;
  float rateOverTime = 10.0f;  // particles per second while playing
  float startLifetime = 1.0f;
  float startSpeed = 5.0f;
  float startSize = 0.2f;
  Color startColor = Color::white();
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float gravityModifier = 0.0f;  // 1 falls at 9.81 m/s²
  // Scaled by the quality level's particle budget.
  int maxParticles = 1000;
  ParticleShape shape = ParticleShape::Cone;
  float coneAngle = 25.0f;

  // Starts emitting (from the start once a non-looping run is over).
  void Play();
  // Stops emitting; living particles fade out.
  void Stop();
  // Removes every living particle.
  void Clear();
  // Adds `count` particles now, playing or not, within the budget.
  void Emit(int count);
  // From Play until Stop, or until a non-looping run is over and its last
  // particle has died.
  bool isPlaying() const;
  int particleCount() const;

  // The engine's side of this system, of a type only the engine defines.
  engine::ParticleState& engineState() const { return *engine_state_; }

  ParticleSystem();
  ~ParticleSystem() override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::unique_ptr<engine::ParticleState> engine_state_;
};

// Lines drawn in the world for one frame, or for `duration` seconds of game
// time, only while debug drawing is on (`salvo --debug-draw`); otherwise they
// are dropped as asked for, so normal play shows none.
class Debug {
 public:
  // Whether lines are drawn: code may skip working out what it would draw.
  static bool drawing();
  static void DrawLine(Vector3 start, Vector3 end, Color color = Color::white(), float duration = 0.0f);
  static void DrawRay(Vector3 start, Vector3 direction, Color color = Color::white(),
                      float duration = 0.0f);
};
