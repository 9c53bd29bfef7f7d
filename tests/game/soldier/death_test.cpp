// A soldier's death: the kill counts and shows first, the corpse takes the
// model's place, the model goes, the level hears of it, then the weapon drops
// with physics, the display hides, the animator stops and the death sound
// plays; coins rise at once, and 1.5 s later corpse and weapon give way to
// smoke and the whole enemy is removed.
#include <cmath>
#include <ostream>
#include <string>

#include "game/soldier/soldier_world.h"
#include "level/Variables.h"
#include "platform/reflect.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace soldiertest {

// Notes what the death has done by the time the level hears of it.
class DeathProbe : public Component {
 public:
  // Must be set before the soldier dies, because Record reads everything through it.
  Handle<EnemyScripts> soldier;
  int calls = 0;
  int kills = 0;
  // Starts as true, the opposite of what the test expects, so a Record that never ran cannot pass.
  // weapon_has_body already starts at its expected value, and there the check on calls shows that
  // Record ran.
  bool model_shown = true;
  bool corpse_placed = false;
  bool weapon_has_body = false;
  bool display_shown = false;

  // Copies the state at the moment of the call. Looking after the death would show only the end
  // result and not the order of its steps.
  void Record() {
    ++calls;
    kills = Variables::Kills;
    model_shown = soldier->ChildObj->activeSelf();
    // Obj is empty when the pool had no corpse to give, so it is tested before it is followed.
    corpse_placed = soldier->Obj && soldier->Obj->activeSelf();
    weapon_has_body = soldier->MainWeaponObj->GetComponent<Rigidbody>() != nullptr;
    display_shown = soldier->EnemyCanvas->activeSelf();
  }
};

// Registers the method under the name that BindRecord looks up; the two strings have to match.
REFLECT_TYPE(DeathProbe) { type.Operation("Record", &DeathProbe::Record); }

namespace {

void BindRecord(EventList& list, DeathProbe& probe) {
  EventList::Binding binding;
  binding.target = Handle<Object>(&probe);
  // FindOperation also writes the owner type into the binding through the pointer, so the binding
  // must be complete before it is moved into the list.
  binding.operation = engine::TypeOf(probe)->FindOperation("Record", &binding.owner_type);
  list.Add(std::move(binding));
}

class SoldierDeath : public SoldierWorld {
 protected:
  SoldierDeath() {
    // With three kills wanted, one death leaves the level unfinished and the label at 1/3.
    level().TotalKills = 3;
    soldier = &Soldier("Soldier", {4.0f, 0.0f, 2.0f});
    // An offset and turned soldier makes sure that a corpse or effect left at the origin, or
    // unturned by mistake, is noticed.
    soldier->transform().setEulerAngles({0.0f, 30.0f, 0.0f});
    probe = &GameObject::Create("Spawner").AddComponent<DeathProbe>();
    probe->soldier = soldier;
    BindRecord(soldier->OnDeath, *probe);
    Frames(1);
  }

  EnemyScripts* soldier = nullptr;
  DeathProbe* probe = nullptr;
};

TEST_F(SoldierDeath, CountsPlacesTheCorpseAndHidesTheModelBeforeTheLevelHears) {
  // The placement is read before the kill, as the corpse has to appear exactly where the model
  // stood.
  const Vector3 feet = soldier->ChildObj->transform().position();
  const Quaternion facing = soldier->ChildObj->transform().rotation();
  Kill(*soldier);

  EXPECT_EQ(probe->calls, 1);
  // This is the count seen from inside the event, so the kill was added before the listeners were
  // called.
  EXPECT_EQ(probe->kills, 1);
  EXPECT_EQ(killsLabel().text(), "1/3");
  EXPECT_FALSE(probe->model_shown);
  EXPECT_TRUE(probe->corpse_placed);
  EXPECT_FALSE(probe->weapon_has_body) << "the weapon drops after the level hears";
  EXPECT_TRUE(probe->display_shown) << "the display hides after the level hears";

  ASSERT_TRUE(soldier->Obj);
  EXPECT_TRUE(soldier->Obj->CompareTag("Skeleton"));
  EXPECT_EQ(soldier->Obj->transform().position(), feet);
  EXPECT_EQ(soldier->Obj->transform().rotation(), facing);
}

TEST_F(SoldierDeath, DropsTheWeaponStopsTheBodyAndPlaysTheDeathSound) {
  const float weapon_height = soldier->MainWeaponObj->transform().position().y;
  Kill(*soldier);

  for (const Handle<GameObject>& part : soldier->ChildWeaponsObjs) {
    const BoxCollider* box = part->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr) << part->name();
    // The mesh bounds and the box's centre and size are both in the part's own space, so they can
    // be compared without regard to how the weapon is turned.
    const Bounds mesh = part->GetComponent<MeshRenderer>()->mesh->bounds();
    EXPECT_EQ(box->center(), mesh.center) << part->name();
    EXPECT_EQ(box->size(), mesh.size()) << part->name() << ": the box wraps the part's mesh";
  }
  ASSERT_NE(soldier->MainWeaponObj->GetComponent<Rigidbody>(), nullptr);
  EXPECT_FALSE(soldier->EnemyCanvas->activeSelf());
  EXPECT_FALSE(soldier->_anim->enabled());
  EXPECT_TRUE(soldier->GetComponent<AudioSource>()->isPlaying());

  // One second is inside the 1.5 s before the enemy is removed, so the soldier and its weapon can
  // still be read.
  Seconds(1.0);
  EXPECT_LT(soldier->MainWeaponObj->transform().position().y, weapon_height - 0.5f) << "it fell";
}

TEST_F(SoldierDeath, CoinsRiseAtOnceAndSmokeReplacesTheCorpseAfterwards) {
  // A handle reads as empty once its object is destroyed, which makes it the way to check for the
  // removal after the soldier pointer can no longer be followed.
  Handle<GameObject> enemy = &soldier->gameObject();
  const Vector3 feet = soldier->ChildObj->transform().position();
  Kill(*soldier);
  ASSERT_EQ(Roots("Coins").size(), 1u);
  // Feet at {4, 0, 2} put the coins at {4, 0.6, 2}. They stay unturned although the soldier faces
  // 30 degrees to the side.
  EXPECT_EQ(Roots("Coins")[0]->transform().position(), (feet + Vector3{0.0f, 0.6f, 0.0f}));
  EXPECT_EQ(Roots("Coins")[0]->transform().rotation(), Quaternion::identity());

  // The two waits enclose the 1.5 s mark: at 1.45 s the corpse is still there, at 1.55 s it has
  // given way to the smoke.
  Seconds(1.45);
  EXPECT_TRUE(soldier->Obj->activeSelf());
  EXPECT_TRUE(Roots("Smoke").empty());

  Seconds(0.1);
  EXPECT_FALSE(enemy) << "the whole enemy is removed";
  EXPECT_EQ(InUse("Skeleton"), 0) << "the corpse went back to the pool";
  ASSERT_EQ(Roots("Smoke").size(), 1u);
  EXPECT_EQ(Roots("Smoke")[0]->transform().position(), feet);
  EXPECT_EQ(Variables::LevelComplete, 0);
  EXPECT_EQ(Time::timeScale(), 1.0f);

  // About 5 s after the death, both effects should have gone without help from the test.
  Seconds(3.5);
  EXPECT_TRUE(Roots("Coins").empty());
  EXPECT_TRUE(Roots("Smoke").empty()) << "the effects remove themselves";
}

// The weapon falls from wherever it was held: one carried under the model
// (as the AI soldier's arm carries it) leaves the hidden model for the
// enemy's root first, keeping its world placement; one already at the root
// stays there.
struct HeldWeaponCase {
  const char* name;
  bool under_the_model;
};
// Lets GoogleTest show the case by its name instead of dumping its bytes.
void PrintTo(const HeldWeaponCase& c, std::ostream* os) { *os << c.name; }

class HeldWeaponDeath : public SoldierWorld, public ::testing::WithParamInterface<HeldWeaponCase> {};

TEST_P(HeldWeaponDeath, TheWeaponDropsFromTheEnemysRootWhereItWasHeld) {
  EnemyScripts& soldier = Soldier("Soldier", {4.0f, 0.0f, 2.0f});
  soldier.transform().setEulerAngles({0.0f, 30.0f, 0.0f});
  Transform& rifle = soldier.MainWeaponObj->transform();
  if (GetParam().under_the_model) {
    // The turned and shifted arm gives the rifle a world pose unlike its local one, so a drop that
    // carried over the local values would land it somewhere else.
    GameObject& arm = GameObject::Create("RightArm");
    arm.transform().SetParent(&soldier.ChildObj->transform(), false);
    arm.transform().setLocalPosition({0.25f, 1.5f, 0.0f});
    arm.transform().setLocalEulerAngles({-80.0f, 10.0f, 0.0f});
    rifle.SetParent(&arm.transform(), false);
    rifle.setLocalPosition({0.0f, -0.5f, 0.1f});
  }
  Frames(1);
  // Taken after the frame and just before the kill, as the pose that the drop has to preserve.
  const Vector3 held_at = rifle.position();
  const Quaternion held_turned = rifle.rotation();
  Kill(soldier);

  EXPECT_EQ(rifle.parent(), &soldier.transform());
  // The world position is worked out again through a new parent, so a small rounding error is
  // allowed.
  EXPECT_LT((rifle.position() - held_at).magnitude(), 1e-4f);
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_GT(std::abs(Quaternion::Dot(rifle.rotation(), held_turned)), 0.9999f);
  EXPECT_TRUE(soldier.MainWeaponObj->activeInHierarchy()) << "not hidden with the model";
  ASSERT_NE(soldier.MainWeaponObj->GetComponent<Rigidbody>(), nullptr);

  Seconds(1.0);
  EXPECT_LT(rifle.position().y, held_at.y - 0.5f) << "it fell";
}

INSTANTIATE_TEST_SUITE_P(Held, HeldWeaponDeath,
                         ::testing::Values(HeldWeaponCase{"UnderTheModel", true},
                                           HeldWeaponCase{"AtTheRoot", false}),
                         [](const ::testing::TestParamInfo<HeldWeaponCase>& param) {
                           return std::string(param.param.name);
                         });

class CorpselessDeath : public SoldierWorld {
 protected:
  // With no corpses in stock, the death has to go on without one.
  CorpselessDeath() : SoldierWorld(PoolStock{.corpses = 0}) {}
};

TEST_F(CorpselessDeath, WithoutACorpseTheKillStillCountsAndTheLevelCanBeWon) {
  // One kill is enough here, so this death alone should win the level.
  level().TotalKills = 1;
  EnemyScripts& soldier = Soldier();
  Handle<GameObject> enemy = &soldier.gameObject();
  Kill(soldier);
  EXPECT_FALSE(soldier.Obj);
  EXPECT_EQ(Variables::Kills, 1);
  EXPECT_FALSE(soldier.ChildObj->activeSelf());
  EXPECT_EQ(Roots("Coins").size(), 1u);

  // Well past the removal of the enemy, with time left for the level to be completed.
  Seconds(10.0);
  EXPECT_FALSE(enemy);
  EXPECT_TRUE(Roots("Smoke").empty()) << "no corpse, no smoke where it lay";
  EXPECT_EQ(Variables::LevelComplete, 1);
}

}  // namespace
}  // namespace soldiertest
