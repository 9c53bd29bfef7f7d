// Scenes place bodies and colliders through the content files, enumerations
// by name; faulty values are refused naming the file and place.
#include <fstream>

#include "engine/base/content_error.h"
#include "engine/core/content/library.h"
#include "physics_test_support.h"
#include "support/temp_dir.h"

namespace physicstest {
namespace {

// Writes a small content folder to disk, loads it through the content library and checks the
// objects that appear in the world. A test hands Load only the array of objects; Load wraps it in
// a scene file, validates the library and builds the scene. One test reads settings back and then
// steps the physics, the other expects the load to throw.
class ContentTest : public PhysicsTest {
 protected:
  void Write(const std::string& relative, const std::string& text) {
    const auto path = folder.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the library reads it.
    std::ofstream(path) << text;
  }
  void Load(const std::string& objects) {
    Write("build.json", R"({"scenes": ["Yard"]})");
    Write("scenes/Yard.json", R"({"objects": )" + objects + "}");
    // Created only after both files are written, and validated before the scene is built from it.
    // Index 0 is Yard, the sole entry in build.json.
    library = std::make_unique<engine::ContentLibrary>(folder.path());
    library->Validate();
    engine::BuildScene(world, *library, 0);
  }

  // Declared before the library, so it is destroyed after it and the folder outlasts its reader.
  testing_support::TempDir folder;
  std::unique_ptr<engine::ContentLibrary> library;
};

TEST_F(ContentTest, AScenePlacesBodiesAndCollidersWithTheirSettings) {
  Load(R"([
    {"name": "Ground", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
    {"name": "Zone", "position": [5, 1, 0],
     "components": [{"type": "SphereCollider", "radius": 2, "isTrigger": true}]},
    {"name": "Player", "position": [0, 1, 0], "layer": 8,
     "components": [
       {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "direction": 1, "center": [0, 0, 0]},
       {"type": "Rigidbody", "mass": 70, "drag": 0.5, "constraints": "FreezeRotation",
        "collisionDetectionMode": "Continuous"}]},
    {"name": "Walker", "position": [-5, 1.08, 0],
     "components": [{"type": "CharacterController", "radius": 0.5, "height": 2, "stepOffset": 0.4}]}
  ])");
  GameObject* player = world.FindPath("Player");
  ASSERT_NE(player, nullptr);
  const Rigidbody& body = *player->GetComponent<Rigidbody>();
  EXPECT_EQ(body.mass(), 70.0f);
  EXPECT_EQ(body.drag(), 0.5f);
  // The file sets no such flag: it follows from the constraint named FreezeRotation.
  EXPECT_TRUE(body.freezeRotation());
  EXPECT_EQ(body.collisionDetectionMode(), CollisionDetectionMode::Continuous);
  EXPECT_FLOAT_EQ(player->GetComponent<CapsuleCollider>()->radius(), 0.4f);
  EXPECT_TRUE(world.FindPath("Zone")->GetComponent<Collider>()->isTrigger());
  EXPECT_EQ(world.FindPath("Walker")->GetComponent<CharacterController>()->stepOffset, 0.4f);

  Steps(50);
  // The ground's top is at -0.5 + 0.5 = 0, so a capsule 1.8 high rests with its centre at 0.9, a
  // little below its start at 1.
  EXPECT_NEAR(player->transform().position().y, 0.9f, 0.02f) << "stands on the ground";
}

TEST_F(ContentTest, AnUnknownConstraintIsRefusedNamingThePlace) {
  try {
    Load(R"([{"name": "Crate", "components": [{"type": "Rigidbody", "constraints": "FreezeEverything"}]}])");
    // Reached only if the faulty scene loads without throwing.
    FAIL() << "loaded";
  } catch (const engine::ContentError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("scenes/Yard.json"));
    // The scene itself says FreezeEverything, so this name can only come from the message offering
    // a valid one.
    EXPECT_THAT(e.what(), ::testing::HasSubstr("FreezeRotation"));
  }
}

}  // namespace
}  // namespace physicstest
