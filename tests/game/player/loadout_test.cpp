// The carried weapons: every owned gun in gun order wearing its stored skin,
// one shown at a time, N stepping to the next with a wrap.
#include <string>
#include <vector>

#include "platform/rendering.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "player_world.h"

namespace playertest {
namespace {

// Builds six dummy guns with two model parts and three skins each, stores which are owned, and
// checks what the controller carries, shows and dresses. Ownership and skins go into Prefs before
// Carry creates the player, because the carried list is built at that point. After that, N or a
// direct call to Weapons changes which entry is active.
constexpr int kGuns = 6;
constexpr int kSkins = 3;

class LoadoutTest : public PlayerWorld {
 protected:
  LoadoutTest() {
    for (int g = 0; g < kGuns; ++g) {
      // Weapons wait hidden under the arms until shown.
      GameObject& weapon = GameObject::Create("Gun" + std::to_string(g));
      weapon.SetActive(false);
      weapon.transform().SetParent(&rig_.transform());
      weapons_.push_back(&weapon);
      GunRender dress;
      for (int part = 0; part < 2; ++part) {
        GameObject& model = GameObject::Create("Part" + std::to_string(part));
        model.transform().SetParent(&weapon.transform());
        dress._skinnedmeshrenderer.emplace_back(&model.AddComponent<MeshRenderer>());
      }
      // Each gun gets its own materials, so comparing pointers tells both the gun and the skin
      // apart.
      for (int s = 0; s < kSkins; ++s) dress._GunMaterial.push_back(Material::Create("Standard"));
      renders_.push_back(dress);
    }
  }

  // Has to run before Carry; keys stored later would not be in the list built for the player.
  void Own(std::initializer_list<int> guns) {
    for (int g : guns) Prefs::SetInt("Guns" + std::to_string(g), 1);
  }
  // The weapons, their renderers and the arms are assigned in the setup callback, so they are in
  // place when the controller builds its list.
  FpsControllerVarnok& Carry(int weaponIndex = 0) {
    return Player({}, [this, weaponIndex](FpsControllerVarnok& c) {
      for (GameObject* weapon : weapons_) c.FpsWeapons.emplace_back(weapon);
      c._gunrender = renders_;
      c.WeaponIndex = weaponIndex;
      rig_.transform().SetParent(&c.transform());
      c.arms = &rig_.transform();
    });
  }
  std::vector<std::string> Carried() {
    std::vector<std::string> names;
    // An empty handle becomes a question mark, so it fails the name comparison instead of being
    // dereferenced.
    for (const Handle<GameObject>& w : player().WeaponsObj) names.push_back(w ? w->name() : "?");
    return names;
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    // Looks through the six guns and not just the carried ones, so a gun shown without being owned
    // is caught too.
    for (GameObject* w : weapons_) {
      if (w->activeSelf()) names.push_back(w->name());
    }
    return names;
  }
  Material* WornBy(int gun, int part) {
    return renders_[static_cast<std::size_t>(gun)]
        ._skinnedmeshrenderer[static_cast<std::size_t>(part)]
        ->sharedMaterial();
  }
  Material* Skin(int gun, int skin) {
    return renders_[static_cast<std::size_t>(gun)]._GunMaterial[static_cast<std::size_t>(skin)];
  }

  // Member initialisers run before the constructor body, which needs this object as the parent of
  // the weapons.
  GameObject& rig_ = GameObject::Create("Arms");
  std::vector<GameObject*> weapons_;
  std::vector<GunRender> renders_;
};

TEST_F(LoadoutTest, OwnedGunsAreCarriedInGunOrderWearingTheirStoredSkins) {
  // Stored out of order on purpose: the carried list must follow the gun numbers. Gun 0 has no
  // stored skin and is expected to wear skin 0.
  Own({5, 0, 2});
  Prefs::SetInt("MaterialNuber2", 1);
  Prefs::SetInt("MaterialNuber5", 2);
  Prefs::SetInt("GunNumber", 5);
  Carry();
  EXPECT_EQ(Carried(), (std::vector<std::string>{"Gun0", "Gun2", "Gun5"}));
  Frames(1);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Gun0"})
      << "entry 0 first, whatever the gun screen picked";
  for (int part = 0; part < 2; ++part) {
    EXPECT_EQ(WornBy(0, part), Skin(0, 0));
    EXPECT_EQ(WornBy(2, part), Skin(2, 1));
    EXPECT_EQ(WornBy(5, part), Skin(5, 2));
    EXPECT_EQ(WornBy(1, part), nullptr) << "a gun not owned is not dressed";
  }
}

TEST_F(LoadoutTest, NextStepsThroughTheCarriedWeaponsAndWrapsToTheFirst) {
  Own({0, 2, 5});
  Carry();
  Frames(1);
  // From entry 0 the four presses go to 1, 2, 0 and 1, which is why the index ends at 1.
  const std::vector<std::vector<std::string>> expected{{"Gun2"}, {"Gun5"}, {"Gun0"}, {"Gun2"}};
  for (const auto& shown : expected) {
    PressNext();
    Frames(1);
    EXPECT_EQ(Shown(), shown);
  }
  EXPECT_EQ(player().WeaponIndex, 1);
}

TEST_F(LoadoutTest, WithOneWeaponNextHidesAndShowsTheSameOne) {
  Own({3});
  Carry();
  Frames(1);
  PressNext();
  Frames(1);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Gun3"});
  // With a single entry the step from 0 wraps straight back to 0.
  EXPECT_EQ(player().WeaponIndex, 0);
}

TEST_F(LoadoutTest, AnIndexOutsideTheCarriedListHidesThemAll) {
  Own({0, 2, 5});
  Carry();
  Frames(1);
  player().Weapons(7);
  EXPECT_TRUE(Shown().empty());
  // Index 7 left nothing shown; a valid index afterwards must bring back the third carried gun,
  // number 5.
  player().Weapons(2);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Gun5"});
}

TEST_F(LoadoutTest, NothingOwnedCarriesNothingAndNextDoesNothing) {
  Carry();
  Frames(1);
  PressNext();
  Frames(1);
  EXPECT_TRUE(Carried().empty());
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(player().WeaponIndex, 0);
}

TEST_F(LoadoutTest, AStoredSkinBeyondTheGunsListLeavesItsLookAndIsReported) {
  Own({1});
  // The valid skins are 0 to 2. The model part was given no material, so its unchanged look reads
  // as null, and one warning covers both parts of the gun.
  Prefs::SetInt("MaterialNuber1", 7);
  Carry();
  EXPECT_EQ(Carried(), std::vector<std::string>{"Gun1"});
  EXPECT_EQ(WornBy(1, 0), nullptr);
  EXPECT_EQ(warnings,
            std::vector<std::string>{"Gun 1 has no skin 7; it keeps the look of its model."});
}

TEST_F(LoadoutTest, TheFirstControllerCreatedIsTheRegisteredOne) {
  Carry();
  EXPECT_EQ(FpsControllerVarnok::instance.get(), &player());
  GameObject& second = GameObject::Create("Second");
  // A second controller must not take over the registration, which would redirect users of the
  // instance to the wrong player.
  second.AddComponent<FpsControllerVarnok>();
  EXPECT_EQ(FpsControllerVarnok::instance.get(), &player());
}

}  // namespace
}  // namespace playertest
