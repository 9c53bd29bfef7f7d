/*
 * Checks the two ways a SingletonManager comes into being: Instance() creates one when none
 * exists, and a component added while one is registered is thrown out. LateService stands in for a
 * real service, so each test starts with none in the world. The registered one must survive a
 * scene load at the same address.
 */
#include "app/SingletonManager.h"

#include "game/app/scene_query.h"
#include "platform/scenes.h"
#include "support/game_session.h"

namespace {
using testing_support::GameSession;

// A service no content holds, so the first use finds none.
class LateService : public SingletonManager<LateService> {};

TEST(SingletonManager, InstanceWithNoneCreatesExactlyOneThatOutlivesSceneLoads) {
  GameSession game([](engine::RunOptions& o) { o.scene = "MainMenu"; });
  game.RunFrames(1);
  ASSERT_TRUE(app_tests::AllOf<LateService>(game.world()).empty());

  LateService& first = LateService::Instance();
  LateService& again = LateService::Instance();
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(LateService::instance.get(), &first);
  EXPECT_EQ(app_tests::AllOf<LateService>(game.world()).size(), 1u);
  EXPECT_TRUE(first.gameObject().keptAlive());

  SceneManager::LoadSceneAsync("GamePlay");
  ASSERT_TRUE(game.RunUntil([] { return SceneManager::activeSceneName() == "GamePlay"; }));
  EXPECT_EQ(&LateService::Instance(), &first);
  EXPECT_EQ(app_tests::AllOf<LateService>(game.world()).size(), 1u);
}

TEST(SingletonManager, ANewcomerTakesItsWholeObjectWithItAtOnce) {
  GameSession game([](engine::RunOptions& o) { o.scene = "MainMenu"; });
  game.RunFrames(1);
  LateService& registered = LateService::Instance();

  GameObject& host = GameObject::Create("Host");
  // Handles turn false once their object is gone, where the plain reference host would dangle.
  Handle<GameObject> host_handle(host);
  Handle<GameObject> child(GameObject::Create("Child"));
  child->transform().SetParent(&host.transform(), false);
  host.AddComponent<LateService>();

  // No frame runs after AddComponent, so the host and its child must be destroyed within that
  // call.
  EXPECT_FALSE(host_handle);
  EXPECT_FALSE(child);
  EXPECT_EQ(LateService::instance.get(), &registered);
  EXPECT_EQ(app_tests::AllOf<LateService>(game.world()).size(), 1u);
}
}  // namespace
