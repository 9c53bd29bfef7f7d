// A context owns the services installed while it lives: the static API reads
// the current context's, a context made inside another shadows it without
// touching it, and each one's services go with it.
#include "engine/runtime/context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/services.h"
#include "engine/core/world.h"
#include "engine/input/control_state.h"
#include "engine/store/progress_store.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/store.h"

namespace {

TEST(ContextServices, TheStaticApiReadsTheCurrentContextsOwnServices) {
  engine::Context outer;
  outer.WithStore(engine::ProgressStore::OpenInMemory());
  Prefs::SetInt("Cash", 500);
  GameObject::Create("OuterThing");
  engine::ControlSource finger{engine::SourceKind::Screen};
  engine::Controls().Press(VirtualKey::F, finger);
  engine::Controls().Latch(0.0f);
  {
    engine::Context inner;
    inner.WithStore(engine::ProgressStore::OpenInMemory());
    EXPECT_EQ(engine::World::Current(), &inner.world());
    EXPECT_EQ(Prefs::GetInt("Cash", -1), -1);
    EXPECT_EQ(GameObject::Find("OuterThing"), nullptr);
    EXPECT_FALSE(engine::Controls().Held(VirtualKey::F));
    Prefs::SetInt("Cash", 7);
  }
  EXPECT_EQ(engine::World::Current(), &outer.world());
  EXPECT_EQ(Prefs::GetInt("Cash"), 500);
  EXPECT_NE(GameObject::Find("OuterThing"), nullptr);
  EXPECT_TRUE(engine::Controls().Held(VirtualKey::F));
}

TEST(ContextServices, NothingOfAContextIsCurrentAfterIt) {
  {
    engine::Context gone;
    gone.WithStore(engine::ProgressStore::OpenInMemory());
    Prefs::SetInt("Cash", 500);
  }
  EXPECT_EQ(engine::World::Current(), nullptr);
  EXPECT_FALSE(Prefs::HasKey("Cash"));
}

// Services of one set are made on first use and go newest first, each still
// able to reach the older ones while it goes.
std::vector<std::string>& Gone() {
  static std::vector<std::string> gone;
  return gone;
}
struct Older {
  bool alive = true;
  ~Older() {
    alive = false;
    Gone().push_back("older");
  }
};
struct Newer {
  ~Newer() { Gone().push_back(engine::Services::Current().Get<Older>().alive ? "newer, older alive" : "newer"); }
};

TEST(ContextServices, ASetsServicesGoNewestFirst) {
  Gone().clear();
  engine::Services set;
  engine::Services* before = engine::Services::MakeCurrent(&set);
  set.Get<Older>();
  set.Get<Newer>();
  EXPECT_EQ(&set.Get<Older>(), &engine::Services::Current().Get<Older>());
  set.Clear();
  engine::Services::MakeCurrent(before);
  EXPECT_EQ(Gone(), (std::vector<std::string>{"newer, older alive", "older"}));
}

}  // namespace
