// The tank, barrel and wreck templates in a running game: a small gameplay
// scene of their own over the real content.
#include <gmock/gmock.h>


#include "enemies/ExplosiveBarrelScript.h"
#include "enemies/tankscript.h"
#include "engine/core/content/library.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "support/game_session.h"
#include "support/gameplay_content.h"

namespace tanktest {
namespace {

using testing_support::GameSession;

// The distances keep the blasts apart: the barrels stand 5 m from each other, within the 12.5 m a
// blast reaches, while TankA is 25 m from the nearest barrel and 30 m from TankB.
const char* const kScene = R"({
  "objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "scale": [200, 1, 200], "components": [{"type": "BoxCollider"}]},
    {"template": "enemies/Tank", "name": "TankA", "position": [0, 0, 20]},
    {"template": "enemies/Tank", "name": "TankB", "position": [30, 0, 20], "rotation": [0, 90, 0]},
    {"template": "enemies/ExplosiveBarrel", "name": "Barrel1", "position": [-20, 0, 0]},
    {"template": "enemies/ExplosiveBarrel", "name": "Barrel2", "position": [-20, 0, 5]}
  ]
})";

class TankYard : public ::testing::Test {
 protected:
  TankYard()
      : game([this](engine::RunOptions& o) {
          o.content_dir = content.path();
          o.scene = "GamePlay";
        }) {
    // Two frames let the components start before a test reads them.
    game.RunFrames(2);
  }

  GameObject& At(const std::string& path) {
    // The path must exist: a missing one is reported by name, and the reference returned below
    // needs an object.
    GameObject* object = game.world().FindPath(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  tankscript& Tank(const std::string& name) { return *At(name).GetComponent<tankscript>(); }
  ExplosiveBarrelScript& Barrel(const std::string& name) { return *At(name).GetComponent<ExplosiveBarrelScript>(); }
  static std::vector<GameObject*> Named(const std::string& name) {
    std::vector<GameObject*> found;
    for (GameObject* root : engine::AllRootObjects())
      if (root->name() == name) found.push_back(root);
    return found;
  }

  // Declared before `game`, because the session is given this folder's path, and so destroyed
  // after it.
  testing_support::GameplayContent content{kScene};
  GameSession game;
};

TEST_F(TankYard, TheTankIsWiredToItsLifeDisplayPaintAndEffect) {
  tankscript& tank = Tank("TankA");
  ASSERT_NE(tank.UIcanvas, nullptr);
  EXPECT_EQ(tank.UIcanvas->renderMode, CanvasRenderMode::WorldSpace);
  ASSERT_NE(tank.fillerimg, nullptr);
  EXPECT_EQ(tank.fillerimg->type, ImageType::Filled);
  EXPECT_FLOAT_EQ(tank.fillerimg->fillAmount(), 1.0f);
  ASSERT_NE(tank.lifetxt, nullptr);
  EXPECT_EQ(tank.lifetxt->text(), "100%");
  // This must be the same object, not an equal copy, so that blackening it reaches the renderers
  // that share it.
  EXPECT_EQ(tank._tankmaterial, Material::Find("Tank Paint"));
  EXPECT_EQ(tank._tankmaterial->color(), Color::white());
  EXPECT_EQ(tank.explosionPrefab, engine::Content().FindTemplate("effects/Explosion"));
  EXPECT_EQ(tank.Tyres.size(), 8u);
  int painted = 0;
  for (const MeshRenderer* part : tank.gameObject().GetComponentsInChildren<MeshRenderer>()) {
    EXPECT_EQ(part->gameObject().tag(), "Tank") << part->gameObject().name();
    if (part->sharedMaterial() == tank._tankmaterial) ++painted;
  }
  // At least four parts wear the shared paint and so change colour with it.
  EXPECT_GE(painted, 4);
}

TEST_F(TankYard, AShotAtTheTankCrossesItsTriggerBeforeItsArmour) {
  // The ray runs 1.5 m above the floor along +Z towards TankA, whose root is 15 m ahead, well
  // inside the 30 m range.
  const Vector3 from{0.0f, 1.5f, 5.0f};
  RaycastHit first;
  // The same ray is cast twice. With triggers included it stops at the tank's trigger, whose root
  // leads to the tank script; without them it goes on to the solid armour, so the second distance
  // must be longer.
  ASSERT_TRUE(Physics::Raycast(from, Vector3::forward(), first, 30.0f, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Collide));
  EXPECT_TRUE(first.collider()->isTrigger());
  EXPECT_EQ(first.collider()->tag(), "Tank");
  EXPECT_NE(first.collider()->transform().root().gameObject().GetComponent<tankscript>(), nullptr);
  RaycastHit solid;
  ASSERT_TRUE(Physics::Raycast(from, Vector3::forward(), solid, 30.0f, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(solid.collider()->tag(), "Metal");
  EXPECT_GT(solid.distance(), first.distance());
}

TEST_F(TankYard, OneTankBlownUpBlackensEveryTankAndMarksTheGround) {
  Tank("TankA").EnemyBulletHit(100);
  EXPECT_FALSE(At("TankA/LifeDisplay/LifeCanvas").activeSelf());
  // The delay is at most 0.25 s plus two frames, about 0.28 s, so 0.5 s covers the blast.
  game.RunFor(0.5);
  for (const char* name : {"TankA", "TankB"}) {
    const MeshRenderer* hull = At(std::string(name) + "/Hull").GetComponent<MeshRenderer>();
    EXPECT_EQ(hull->sharedMaterial()->color(), Color::black()) << name;
  }
  // TankB turns black only through the shared material: it is 30 m away and its own blast has not
  // begun.
  EXPECT_FALSE(Tank("TankB").routineStarted);
  const auto effects = Named("Explosion");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->transform().position(), Vector3(0.0f, 0.0f, 20.0f));
  EXPECT_LT((effects[0]->transform().forward() - Vector3::up()).magnitude(), 1e-3f);
}

TEST_F(TankYard, ABarrelSetsOffItsNeighbourAndBothLeaveWrecksOnTheGround) {
  // Both barrels destroy themselves, so handles are taken while they exist. The flame gets its
  // own, to show that it goes with its barrel.
  const Handle<GameObject> first = &At("Barrel1"), second = &At("Barrel2");
  const Handle<GameObject> flame = Barrel("Barrel1").Flame;
  ASSERT_TRUE(flame);
  EXPECT_NE(flame->GetComponent<ParticleSystem>(), nullptr);
  Barrel("Barrel1").explode = true;
  // Two delays in a row come to less than 0.6 s, so 2 s leaves ample room.
  ASSERT_TRUE(game.RunUntil([&] { return !first && !second; }, 2.0));
  EXPECT_FALSE(flame);
  const auto wrecks = Named("DestroyedBarrel");
  ASSERT_EQ(wrecks.size(), 2u);
  EXPECT_EQ(wrecks[0]->transform().position(), Vector3(-20.0f, 0.0f, 0.0f));
  const auto effects = Named("Explosion");
  ASSERT_EQ(effects.size(), 2u);
  for (const GameObject* effect : effects) EXPECT_NEAR(effect->transform().position().y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace tanktest
