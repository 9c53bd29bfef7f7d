/*
 * Checks a pool that fills itself with inactive copies of templates and hands out the first free
 * one of a tag. The pool is filled in the first frame after its records are set, and a copy counts
 * as free while it is inactive in the hierarchy. Asking for a copy does not reserve it: the caller
 * takes it by activating it and returns it by deactivating it. The last test compares the pool
 * with a plain scan over a long random run.
 */
#include "level/ObjectPooling.h"

#include <gtest/gtest.h>

#include "engine/core/content/library.h"
#include "platform/game_object.h"
#include "support/context_world.h"

namespace {

// One template per tag, named and tagged alike.
constexpr const char* kTemplates[][2] = {
    {"Bullet", R"({"name": "Bullet", "tag": "Bullet"})"},
    {"Blood", R"({"name": "Blood", "tag": "Blood"})"},
    {"Skeleton", R"({"name": "Skeleton", "tag": "Skeleton"})"},
};

class ObjectPoolingTest : public testing_support::ContextWorld {
 protected:
  // The templates must be registered before Record looks them up by tag.
  ObjectPoolingTest() { UseTemplates(kTemplates); }

  ObjectPooling& MakePool(std::vector<ObjectsToPool> records) {
    ObjectPooling& pool = GameObject::Create("Pool").AddComponent<ObjectPooling>();
    // The records have to be in place before the frame that starts the pool, or it would fill from
    // an empty list.
    pool._ObjectsToPool = std::move(records);
    Frames(1);  // the pool fills when it starts
    return pool;
  }
  ObjectsToPool Record(const char* tag, int count, bool grow) {
    return ObjectsToPool{count, engine::Content().FindTemplate(tag), grow};
  }
};

TEST_F(ObjectPoolingTest, FillsInRecordOrderWithInactiveCopies) {
  ObjectPooling& pool = MakePool({Record("Bullet", 2, false), Record("Blood", 1, false)});
  ASSERT_EQ(pool.PoolToList.size(), 3u);
  EXPECT_EQ(pool.PoolToList[0]->tag(), "Bullet");
  EXPECT_EQ(pool.PoolToList[2]->tag(), "Blood");
  for (const auto& copy : pool.PoolToList) EXPECT_FALSE(copy->activeInHierarchy());
  EXPECT_EQ(ObjectPooling::instance.get(), &pool);
}

TEST_F(ObjectPoolingTest, GivesTheFirstFreeCopyOfTheTagInCreationOrder) {
  ObjectPooling& pool = MakePool({Record("Bullet", 3, false), Record("Blood", 2, false)});
  GameObject* first = pool.GetTheObject("Bullet");
  EXPECT_EQ(first, pool.PoolToList[0].get());
  first->SetActive(true);
  EXPECT_EQ(pool.GetTheObject("Bullet"), pool.PoolToList[1].get());
  pool.PoolToList[1]->SetActive(true);
  pool.PoolToList[2]->SetActive(true);
  EXPECT_EQ(pool.GetTheObject("Bullet"), nullptr) << "all in use, no growth";
  first->SetActive(false);
  EXPECT_EQ(pool.GetTheObject("Bullet"), first) << "returned at once by deactivation";
  // The three bullets take places 0 to 2, so the first blood copy is at 3.
  EXPECT_EQ(pool.GetTheObject("Blood"), pool.PoolToList[3].get());
  EXPECT_EQ(pool.GetTheObject("bullet"), nullptr) << "tags are case-sensitive";
  EXPECT_EQ(pool.GetTheObject("Casing"), nullptr);
}

TEST_F(ObjectPoolingTest, ACopyUnderAnInactiveParentIsFree) {
  ObjectPooling& pool = MakePool({Record("Bullet", 2, false)});
  GameObject& holder = GameObject::Create("Holder");
  GameObject* copy = pool.PoolToList[0].get();
  copy->SetActive(true);
  // The copy stays active itself; only its parent is switched off afterwards, which is enough to
  // free it.
  copy->transform().SetParent(&holder.transform());
  EXPECT_EQ(pool.GetTheObject("Bullet"), pool.PoolToList[1].get());
  holder.SetActive(false);
  EXPECT_EQ(pool.GetTheObject("Bullet"), copy);
}

TEST_F(ObjectPoolingTest, GrowsOneCopyFromTheFirstRecordAllowedToGrow) {
  // The first record of the tag may not grow, so growth has to look past it to the second. The new
  // copy goes to the end of the list, inactive.
  ObjectPooling& pool = MakePool({Record("Bullet", 1, false), Record("Bullet", 1, true)});
  pool.PoolToList[0]->SetActive(true);
  pool.PoolToList[1]->SetActive(true);
  GameObject* grown = pool.GetTheObject("Bullet");
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(pool.PoolToList.size(), 3u);
  EXPECT_EQ(pool.PoolToList[2].get(), grown);
  EXPECT_FALSE(grown->activeInHierarchy());
  EXPECT_EQ(pool.GetTheObject("Bullet"), grown) << "growth gave a free copy, no second growth";
  EXPECT_EQ(pool.PoolToList.size(), 3u);
}

TEST_F(ObjectPoolingTest, ASecondPoolDoesNotRegister) {
  ObjectPooling& first = MakePool({Record("Bullet", 1, false)});
  GameObject::Create("Second").AddComponent<ObjectPooling>();
  EXPECT_EQ(ObjectPooling::instance.get(), &first);
}

TEST_F(ObjectPoolingTest, AnswersExactlyAsTheScanOfEveryCopyWould) {
  ObjectPooling& pool =
      MakePool({Record("Bullet", 20, true), Record("Blood", 10, false), Record("Skeleton", 5, true)});
  // The reference answer: the first inactive copy of the tag in list order, found the slow way.
  auto scan = [&](const std::string& tag) -> GameObject* {
    for (const auto& copy : pool.PoolToList) {
      if (copy && !copy->activeInHierarchy() && copy->tag() == tag) return copy.get();
    }
    return nullptr;
  };
  // A fixed seed makes each run repeat the same steps, so a failing step number can be reproduced.
  // The shift keeps the high bits, as the low bits of such a generator repeat quickly.
  std::uint64_t state = 12345;
  auto next = [&] { return (state = state * 6364136223846793005ULL + 1442695040888963407ULL) >> 33; };
  const char* tags[] = {"Bullet", "Blood", "Skeleton"};
  for (int step = 0; step < 2000; ++step) {
    const std::string tag = tags[next() % 3];
    // About a third of the steps return a random copy, which may be free already; the rest ask for
    // one and put it to use.
    if (next() % 3 == 0 && !pool.PoolToList.empty()) {
      GameObject* copy = pool.PoolToList[next() % pool.PoolToList.size()].get();
      copy->SetActive(false);
      continue;
    }
    // The scan must come before the request, because the request may grow the list and the scan
    // would then find the new copy.
    GameObject* expected = scan(tag);
    GameObject* got = pool.GetTheObject(tag);
    if (expected) {
      ASSERT_EQ(got, expected) << "step " << step;
    }
    if (got) got->SetActive(true);
  }
}
}  // namespace
