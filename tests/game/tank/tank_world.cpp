/*
 * Sets up a small physics world and assembles tanks, barrels and balls in it from bare objects, so
 * tests can set off blasts without the real content. The constructor registers the templates
 * first, because the builders look them up and hand them to the scripts. Tests then advance frames
 * with RunUntil and find the results by tag. Tanks built here share the one `paint` material, so a
 * colour set through one shows on the others.
 */
#include "tank_world.h"

#include "engine/core/content/library.h"
#include "platform/transform.h"
#include "platform/ui.h"

namespace tanktest {

namespace {

// The tags are what Explosions() and Wrecks() search for. The wreck's box reaches 0.6 m below its
// root, as the barrel's 1.2 m box does, so both stand on the floor at the same root height.
constexpr const char* kTemplates[][2] = {
    {"effects/Explosion", R"({"name": "Explosion", "tag": "Explosion"})"},
    {"enemies/DestroyedBarrel", R"({"name": "DestroyedBarrel", "tag": "Wreck",
        "components": [{"type": "BoxCollider", "center": [0, -0.25, 0], "size": [0.8, 0.7, 0.8]}]})"},
};

GameObject& Child(GameObject& parent, const std::string& name, Vector3 position = {}) {
  GameObject& child = GameObject::Create(name);
  child.transform().SetParent(&parent.transform(), false);
  child.transform().setLocalPosition(position);
  return child;
}

// The name must be one of kTemplates, since the result is dereferenced at once.
const Template& Original(const char* name) { return *engine::Content().FindTemplate(name); }

}  // namespace

TankWorld::TankWorld() {
  UseTemplates(kTemplates);
  // A fixed seed repeats the same random draws in each run.
  context.WithPhysics().WithSeed(11);
  FailOnProblems();
}

double TankWorld::RunUntil(const std::function<bool()>& done, double limit) {
  const double end = Now() + limit;
  while (!done() && Now() < end) Frames(1);
  // A timeout is a non-fatal failure, so the test goes on. `done` is called once more here and
  // must bear repeated calls.
  EXPECT_TRUE(done()) << "not within " << limit << " s";
  return Now();
}

GameObject& TankWorld::Floor() {
  GameObject& floor = GameObject::Create("Floor");
  floor.transform().setPosition({0.0f, -0.5f, 0.0f});
  floor.AddComponent<BoxCollider>().setSize({400.0f, 1.0f, 400.0f});
  return floor;
}

tankscript& TankWorld::Tank(Vector3 position) {
  GameObject& root = GameObject::Create("Tank");
  root.setTag("Tank");
  root.transform().setPosition(position);
  tankscript& tank = root.AddComponent<tankscript>();
  tank.explosionPrefab = &Original("effects/Explosion");
  tank._tankmaterial = paint;

  GameObject& hull = Child(root, "Hull");
  hull.setTag("Tank");
  auto& trigger = hull.AddComponent<BoxCollider>();
  trigger.setSize({4.2f, 2.4f, 7.0f});
  trigger.setIsTrigger(true);
  hull.AddComponent<MeshRenderer>().setSharedMaterial(paint);

  GameObject& display = Child(root, "LifeDisplay", {0.0f, 2.5f, 0.0f});
  tank.UIcanvas = &display.AddComponent<Canvas>();
  tank.UIcanvas->renderMode = CanvasRenderMode::WorldSpace;
  tank.fillerimg = &Child(display, "Fill").AddComponent<Image>();
  tank.fillerimg->type = ImageType::Filled;
  tank.lifetxt = &Child(display, "Life").AddComponent<Text>();
  tank.lifetxt->setText("100%");
  return tank;
}

ExplosiveBarrelScript& TankWorld::Barrel(Vector3 position) {
  GameObject& root = GameObject::Create("Barrel");
  root.setTag("ExplosiveBarrel");
  root.transform().setPosition(position);
  root.AddComponent<BoxCollider>().setSize({0.72f, 1.2f, 0.72f});
  ExplosiveBarrelScript& barrel = root.AddComponent<ExplosiveBarrelScript>();
  barrel.explosionPrefab = &Original("effects/Explosion");
  barrel.destroyedBarrelPrefab = &Original("enemies/DestroyedBarrel");
  barrel.Flame = &Child(root, "Flame", {0.0f, 0.65f, 0.0f});
  return barrel;
}

Rigidbody& TankWorld::Ball(Vector3 position, int layer) {
  GameObject& ball = GameObject::Create("Ball");
  ball.setLayer(layer);
  ball.transform().setPosition(position);
  ball.AddComponent<SphereCollider>().setRadius(0.5f);
  Rigidbody& body = ball.AddComponent<Rigidbody>();
  body.setMass(100.0f);
  // Without gravity the ball keeps its height and its velocity shows the blast's push alone.
  body.setUseGravity(false);
  return body;
}

}  // namespace tanktest
