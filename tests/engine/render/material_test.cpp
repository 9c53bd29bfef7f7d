/*
 * Checks how a materials file becomes named materials, how a faulty file is refused, and how
 * materials made in code behave. The loaded materials are shared by the whole process, so
 * MaterialFile loads the game's own file again after each of its tests. LoadError writes a text to
 * a temporary file, loads it and hands back the error message, which the parameterised faults
 * compare word for word. The run-time test uses RenderWorld instead, because mistakes made in code
 * are logged and replaced by a fallback rather than thrown.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/content_error.h"
#include "engine/core/content/library.h"
#include "engine/render/material_library.h"
#include "render_fixture.h"
#include "support/temp_dir.h"

namespace {

using rendertest::RenderWorld;

const std::filesystem::path kContentMaterials = std::filesystem::path(SALVO_SOURCE_DIR) / "content/materials.json";

class MaterialFile : public ::testing::Test {
 protected:
  // Puts the game's palette back after a test has loaded something else, so later tests in the
  // process find it. An exception leaving a destructor ends the program, so that file has to load.
  ~MaterialFile() override { engine::LoadMaterials(kContentMaterials); }

  // The ContentError message of loading `text`, or "" when it loads.
  std::string LoadError(const std::string& text) {
    // The file name is part of the result: the expected messages begin with "materials.json".
    const std::filesystem::path file = dir_.path() / "materials.json";
    // The stream is a temporary, closed at the end of this statement, so the text is fully on disk
    // before LoadMaterials opens the file.
    std::ofstream(file) << text;
    try {
      engine::LoadMaterials(file);
    } catch (const engine::ContentError& e) {
      return e.what();
    }
    return "";
  }

 private:
  testing_support::TempDir dir_;
};

TEST_F(MaterialFile, TheGamesPaletteLoads) {
  engine::LoadMaterials(kContentMaterials);
  for (const char* name : {"Sand", "Ochre Wall", "Crate Wood", "Sandbag", "Metal", "Snow", "Pine", "Timber",
                           "Barrel Red", "Road Ice", "Enemy Olive", "Armband Red", "Player Grey-Blue", "Gun Metal"}) {
    EXPECT_NE(Material::Find(name), nullptr) << name;
  }
  // A skin's material is named gun plus skin, and the skin strings carry the space: "Kestrel
  // Carbine" + " Standard". Six guns by three skins make 18 lookups.
  for (const char* gun : {"Kestrel Carbine", "Hornet SMG", "Bulldog Rifle", "Longshot DMR", "Rhino LMG", "Falcon Sniper"}) {
    for (const char* skin : {" Standard", " Desert Tiger", " Arctic Night"})
      EXPECT_NE(Material::Find(std::string(gun) + skin), nullptr) << gun << skin;
  }
  const Material* sand = Material::Find("Sand");
  EXPECT_EQ(sand->texture(), "noise");
  EXPECT_FLOAT_EQ(sand->textureTiling(), 10.0f);
  // Hex pairs map to 0..1 by dividing by 255, so D9 is 217 / 255, about 0.851.
  EXPECT_NEAR(sand->color().r, 0xD9 / 255.0f, 1e-6f);
  EXPECT_EQ(sand->shaderName(), "Standard");
}

TEST_F(MaterialFile, NamedMaterialsAreContentAssets) {
  engine::LoadMaterials(kContentMaterials);
  // Asset kinds pass assets as untyped pointers. The pointer found must be the very object
  // Material::Find returns, and must lead back to its name.
  const engine::AssetKind* kind = engine::FindAssetKind("Material");
  ASSERT_NE(kind, nullptr);
  const void* found = kind->find("Pine");
  EXPECT_EQ(found, Material::Find("Pine"));
  EXPECT_EQ(kind->name_of(found), "Pine");
  EXPECT_EQ(engine::FindAssetKind("Mesh")->find("Capsule"), Mesh::Find("Capsule"));
}

// One faulty file and the full message it must give. The name becomes part of the test's name, so
// it may hold only letters, digits and underscores.
struct BadFile {
  const char* name;
  const char* text;
  const char* message;
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second Test base.
class MalformedMaterials : public MaterialFile, public ::testing::WithParamInterface<BadFile> {};

TEST_P(MalformedMaterials, AreRefusedNamingTheFileAndTheMaterial) {
  EXPECT_EQ(LoadError(GetParam().text), GetParam().message);
}

// Each row holds a single fault and is otherwise valid, so the message can come from that fault
// alone. ZeroTiling, for example, has a proper shader and colour, and the error names
// Crate.tiling.
INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedMaterials,
    ::testing::Values(
        BadFile{"NotAnObject", "[]", "materials.json: expected an object of materials by name"},
        BadFile{"NoColour", R"({"Sand": {"shader": "Standard"}})", "materials.json: Sand: missing \"color\""},
        BadFile{"BadColour", R"({"Sand": {"shader": "Standard", "color": "sandy"}})",
                "materials.json: Sand.color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"sandy\""},
        BadFile{"OtherShader", R"({"Glass": {"shader": "Glossy", "color": "#FFFFFF"}})",
                "materials.json: Glass.shader: the only shader is \"Standard\""},
        BadFile{"UnknownPattern", R"({"Crate": {"shader": "Standard", "color": "#FFFFFF", "texture": "wood"}})",
                "materials.json: Crate.texture: expected a pattern name, found \"wood\""},
        BadFile{"ZeroTiling", R"({"Crate": {"shader": "Standard", "color": "#FFFFFF", "tiling": 0}})",
                "materials.json: Crate.tiling: expected a positive number, found 0"},
        BadFile{"UnknownKey", R"({"Crate": {"shader": "Standard", "color": "#FFFFFF", "shine": 1}})",
                "materials.json: Crate: unknown key 'shine'"}),
    [](const ::testing::TestParamInfo<BadFile>& param) { return std::string(param.param.name); });

TEST_F(RenderWorld, MaterialsMadeAtRunTimeAreStandardAndUnknownShadersAreReported) {
  Material* made = Material::Create("Standard");
  EXPECT_TRUE(problems.empty());
  // An unknown shader still gives a usable material, so callers get Standard and one logged
  // problem.
  Material* fallback = Material::Create("Legacy/Diffuse");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "No shader named 'Legacy/Diffuse'; the material uses Standard");
  EXPECT_EQ(fallback->shaderName(), "Standard");
  made->setColor(Color::green());
  Material* copy = Material::Create(*made);
  copy->setColor(Color::red());
  EXPECT_EQ(made->color(), Color::green()) << "a copy stands alone";
  // The same unknown pattern that makes a file fail to load is only logged here, which brings the
  // count from one to two.
  made->setTexture("wood");
  EXPECT_EQ(problems.size(), 2u);
  EXPECT_EQ(made->texture(), "");
}

}  // namespace
