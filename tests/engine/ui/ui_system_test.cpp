/*
 * Checks the draw lists the UI builds for a frame: which quads appear, in what order and colour,
 * at which pixels and from which texture. Each test makes a widget tree on the shared world
 * fixture, builds a frame and reads the layers that come back. No world frame runs in between, so
 * a change to a widget has to show in the very next build. A texture store that only records its
 * calls takes the renderer's place, and its record tells when an atlas is created or updated.
 */
#include <filesystem>
#include <vector>

#include "engine/ui/font_set.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_system.h"
#include "ui_world.h"

namespace {

// Keeps what the UI asks of the renderer's texture store.
class RecordingStore final : public engine::TextureStore {
 public:
  // The id is the count after the push, so the first texture is 1 and its size is at index id - 1.
  // The atlas test looks sizes up that way.
  engine::TextureId Create(int width, int height, const std::uint8_t*) override {
    sizes.push_back({width, height});
    return static_cast<engine::TextureId>(sizes.size());
  }
  void Update(engine::TextureId texture, int, int, int, int, const std::uint8_t*) override {
    updated.push_back(texture);
  }
  struct Size {
    int width, height;
  };
  std::vector<Size> sizes;
  std::vector<engine::TextureId> updated;
};

class UiFrames : public ui_test::UiWorld {
 protected:
  UiFrames() { engine::InstallTextureStore(&store_); }
  // The destructor body runs before store_ is destroyed, so the engine never keeps a pointer to a
  // dead store. The base destructor shuts the world down after this, with no store installed.
  ~UiFrames() override { engine::InstallTextureStore(nullptr); }

  // By default the image fills its parent. Images made later under one parent become later
  // siblings, which the order tests depend on.
  static Image& MakeImage(GameObject& parent, const std::string& name, Color color,
                          const ui_test::RectValues& values = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}) {
    Image& image = MakeRect(parent, name, values).AddComponent<Image>();
    image.color = color;
    return image;
  }

  // The colour of each quad drawn, in order.
  static std::vector<Color> QuadColours(const engine::UiLayer& layer) {
    std::vector<Color> colours;
    // A quad is four vertices, so steps of 4 land on the first corner of each. The other three
    // corners are not compared.
    for (std::size_t i = 0; i < layer.list.vertices.size(); i += 4) colours.push_back(layer.list.vertices[i].color);
    return colours;
  }

  // Passes on BuildFrame's reference without a copy. A test that compares two builds copies what
  // it needs from the first, as the outline test does with its plain vertices.
  const std::vector<engine::UiLayer>& Build() { return engine::Ui().BuildFrame(engine::Screen()); }

  RecordingStore store_;
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

// The tree is walked depth first: Back, its child Front, Front's child Badge, then Last. Hidden is
// inactive and leaves no quad, so grey is missing from the result.
TEST_F(UiFrames, DrawsParentsBeforeChildrenAndSiblingsInOrder) {
  GameObject& canvas = MakeCanvas();
  Image& back = MakeImage(canvas, "Back", kRed);
  Image& front = MakeImage(back.gameObject(), "Front", kGreen);
  MakeImage(front.gameObject(), "Badge", kBlue);
  Image& hidden = MakeImage(canvas, "Hidden", kGrey);
  Image& last = MakeImage(canvas, "Last", Color::white());

  hidden.gameObject().SetActive(false);
  ASSERT_EQ(Build().size(), 1u);
  EXPECT_EQ(QuadColours(Build()[0]), (std::vector<Color>{kRed, kGreen, kBlue, Color::white()}));
  EXPECT_FALSE(Build()[0].world_space);

  front.setEnabled(false);
  // Index 0 puts Last behind its siblings, so white now comes first. Green is gone with the
  // disabled Front, while the blue Badge under it stays.
  last.transform().SetSiblingIndex(0);
  EXPECT_EQ(QuadColours(Build()[0]), (std::vector<Color>{Color::white(), kRed, kBlue}))
      << "a disabled image hides itself, not its children";
}

// Blending a clear quad changes no pixel: a touch area or a faded-out panel
// costs nothing to draw, and its children still show.
TEST_F(UiFrames, AClearImageIsNotDrawnButItsChildrenAre) {
  GameObject& canvas = MakeCanvas();
  Image& touch_area = MakeImage(canvas, "TouchArea", {1, 1, 1, 0});
  MakeImage(touch_area.gameObject(), "Stick", kRed);
  // Alpha 0.01 is nearly clear yet still drawn, so the skip must not swallow faint images along
  // with those at 0.
  MakeImage(canvas, "Faint", {0, 0, 1, 0.01f});
  ASSERT_EQ(Build().size(), 1u);
  EXPECT_EQ(QuadColours(Build()[0]), (std::vector<Color>{kRed, Color{0, 0, 1, 0.01f}}));
}

TEST_F(UiFrames, DrawsInPixelsOfTheScreen) {
  GameObject& canvas = MakeCanvas();
  // Anchors and pivot at (1, 1) hang the image from the far corner of the screen. Its 300 by 150
  // units become 200 by 100 pixels, so it starts at (1080, 620) and ends at x 1280. The six
  // indices are the quad's two triangles.
  MakeImage(canvas, "Corner", kRed, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 150}});
  const engine::UiDrawList& list = Build()[0].list;
  ASSERT_EQ(list.vertices.size(), 4u);
  EXPECT_FLOAT_EQ(list.vertices[0].x, 1280 - 200);  // 300 canvas units at 2/3 pixel each
  EXPECT_FLOAT_EQ(list.vertices[0].y, 720 - 100);
  EXPECT_FLOAT_EQ(list.vertices[2].x, 1280);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, engine::kWhiteTexture);
  EXPECT_EQ(list.commands[0].index_count, 6u);
}

// The world-space canvas has the lowest order, -10, and is made first, yet must come last. Hud is
// made before Menu, so creation order would give 3 before 0. Four canvases leave three layers
// because the disabled one gives none.
TEST_F(UiFrames, OrdersLayersScreenSpaceBySortingOrderThenWorldSpace) {
  GameObject& world = MakeCanvas("LifeBar", -10);
  world.GetComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
  world.transform().setPosition({1, 2, 3});
  world.transform().setLocalScale({0.01f, 0.01f, 0.01f});
  MakeCanvas("Hud", 3);
  MakeCanvas("Menu", 0);
  GameObject& off = MakeCanvas("Off", 1);
  off.GetComponent<Canvas>()->setEnabled(false);

  const auto& layers = Build();
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0].sorting_order, 0);
  EXPECT_EQ(layers[1].sorting_order, 3);
  EXPECT_TRUE(layers[2].world_space);
  // Column 3 of the matrix holds the translation, here x = 1, and the diagonal holds the scale,
  // here 0.01 for y.
  EXPECT_FLOAT_EQ(layers[2].canvas_to_world(0, 3), 1.0f);
  EXPECT_FLOAT_EQ(layers[2].canvas_to_world(1, 1), 0.01f);
}

TEST_F(UiFrames, TintsAPressedButtonsImage) {
  GameObject& canvas = MakeCanvas();
  Image& face = MakeImage(canvas, "Fire", kGrey);
  Button& button = face.gameObject().AddComponent<Button>();
  // This is the middle of the 1280 by 720 screen, inside the image that fills it. The tint
  // multiplies the image's own colour, and after the release the grey must come back exactly.
  Press({640, 360});
  const Color pressed = QuadColours(Build()[0])[0];
  EXPECT_FLOAT_EQ(pressed.r, 0.5f * button.pressedColor.r);
  Release({640, 360});
  EXPECT_EQ(QuadColours(Build()[0])[0], kGrey);
}

TEST_F(UiFrames, DrawsSpritesFromTheAtlasTexture) {
  engine::InstallSprites(
      engine::SpriteAtlas::Load(std::filesystem::path(SALVO_SOURCE_DIR) / "content" / "sprites.json"));
  GameObject& canvas = MakeCanvas();
  Image& heart = MakeImage(canvas, "Heart", Color::white());
  heart.sprite = engine::InstalledSprites()->Find("heart");
  const engine::UiDrawList& list = Build()[0].list;
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_NE(list.commands[0].texture, engine::kWhiteTexture);
  // Ids start at 1 in the recording store, hence the - 1. Matching the width shows that the quad
  // draws from the atlas and not from some other texture.
  EXPECT_EQ(store_.sizes.at(list.commands[0].texture - 1).width, engine::InstalledSprites()->width());
  EXPECT_FLOAT_EQ(list.vertices[0].u, heart.sprite->data().uv.left);
  Build();
  EXPECT_EQ(store_.sizes.size(), 1u) << "the atlas is made once";
  // The installed sprites are global and neither fixture's destructor removes them, so the test
  // does it itself.
  engine::InstallSprites(nullptr);
}

TEST_F(UiFrames, TextDrawsFromAGlyphAtlasThatGrowsWithNewGlyphs) {
  if (!engine::FontSet::Shared().loaded()) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
  GameObject& canvas = MakeCanvas();
  Text& label = MakeRect(canvas, "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).AddComponent<Text>();
  label.setText("Score");
  const engine::UiDrawList& list = Build()[0].list;
  // One quad a glyph: five letters make 20 vertices.
  EXPECT_EQ(list.vertices.size(), 5u * 4u);
  ASSERT_FALSE(list.commands.empty());
  EXPECT_NE(list.commands[0].texture, engine::kWhiteTexture);

  const std::size_t updates = store_.updated.size();
  Build();
  EXPECT_EQ(store_.updated.size(), updates) << "nothing new to send";
  // None of these three letters occurs in "Score", so they cannot be served from glyphs already
  // sent and must cause an update.
  label.setText("Qxz");
  Build();
  EXPECT_GT(store_.updated.size(), updates) << "new glyphs reach the texture";
  EXPECT_EQ(Build()[0].list.vertices.size(), 3u * 4u);
}

TEST_F(UiFrames, AnOutlinedTextDrawsItsGlyphsEightTimesInTheOutlineColourFirst) {
  if (!engine::FontSet::Shared().loaded()) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
  GameObject& canvas = MakeCanvas();
  Text& label = MakeRect(canvas, "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).AddComponent<Text>();
  label.setText("HP");
  label.color = {1, 1, 1, 0.5f};
  // Copied by value, because the later builds are compared with it.
  const std::vector<engine::UiVertex> plain = Build()[0].list.vertices;
  ASSERT_EQ(plain.size(), 2u * 4u);

  label.outlineWidth = 3.0f;
  label.outlineColor = {0, 0, 0, 0.8f};
  const engine::UiLayer& layer = Build()[0];
  // Eight outline copies and the glyphs themselves make nine sets. With two letters that is 16
  // outline quads, then quads 16 and 17 for the text, 72 vertices in all.
  ASSERT_EQ(layer.list.vertices.size(), 9u * plain.size());
  const std::vector<Color> colours = QuadColours(layer);
  // The outline fades with its text: its alpha 0.8 times the text's 0.5 gives 0.4.
  for (std::size_t quad = 0; quad < 16; ++quad) EXPECT_EQ(colours[quad], (Color{0, 0, 0, 0.4f})) << quad;
  EXPECT_EQ(colours[16], label.color) << "the glyphs come last, over their outline";
  // The first direction moves every corner right by the width, in pixels.
  const float width = 3.0f * canvas.GetComponent<Canvas>()->scaleFactor();
  // The first eight vertices are both letters in the first direction. At 2/3 pixel a unit the
  // width of 3 is 2 pixels, added to x alone; an unchanged u means the same glyph images are used.
  for (std::size_t v = 0; v < plain.size(); ++v) {
    EXPECT_FLOAT_EQ(layer.list.vertices[v].x, plain[v].x + width);
    EXPECT_FLOAT_EQ(layer.list.vertices[v].y, plain[v].y);
    EXPECT_FLOAT_EQ(layer.list.vertices[v].u, plain[v].u);
  }
  label.outlineColor.a = 0.0f;
  EXPECT_EQ(Build()[0].list.vertices.size(), plain.size()) << "a clear outline is not drawn";
}

}  // namespace
