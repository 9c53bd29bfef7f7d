/*
 * Builds the frame's draw lists, one layer per canvas. BuildFrame walks each canvas and passes
 * every node to DrawNode, which adds the image, then the picture, then the text, so a label lies
 * over its own object's image. DrawText keeps the glyph quads of each label between frames and
 * rebuilds them when its key changes. The frame counter ties the two together: a label stamps its
 * entry when drawn, and entries without the current stamp are dropped at the end.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/services.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/image_mesh.h"
#include "engine/ui/picture_mesh.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text_outline.h"
#include "engine/ui/ui_walk.h"

namespace engine {
namespace {

Color Tinted(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

ImageShape ShapeOf(const Image& image, const LayoutFrame& frame, Color color) {
  ImageShape shape;
  shape.rect = frame.layerRect();
  shape.color = color;
  shape.type = image.type;
  shape.fill_method = image.fillMethod;
  shape.fill_origin = image.fillOrigin;
  shape.clockwise = image.fillClockwise;
  shape.fill_amount = image.fillAmount();
  if (const Sprite* sprite = image.sprite) {
    const SpriteData& data = sprite->data();
    shape.texture = data.atlas->texture();
    shape.uv = data.uv;
    const float w = static_cast<float>(data.atlas->width()), h = static_cast<float>(data.atlas->height());
    // The border is needed twice: here as fractions of the atlas, below in layer units. A border
    // of 8 in an atlas 256 wide is 0.03125 here and 16 below at scale 2.
    shape.uv_border = {data.border.x / w, data.border.y / h, data.border.z / w, data.border.w / h};
    // A mirrored frame has a negative scale, but a border width must stay positive.
    const float sx = std::fabs(frame.to_layer.scale.x), sy = std::fabs(frame.to_layer.scale.y);
    shape.border = {data.border.x * sx, data.border.y * sy, data.border.z * sx, data.border.w * sy};
  }
  return shape;
}

void AddBand(UiDrawList& list, const Rect& outer, float width, Color color) {
  ImageShape shape;
  shape.color = color;
  // The two upright strips are shortened by a width at each end, so the corners are covered once;
  // a translucent colour would show darker where strips overlapped.
  for (const Rect& side : {Rect{outer.x, outer.y, outer.width, width},
                           Rect{outer.x, outer.yMax() - width, outer.width, width},
                           Rect{outer.x, outer.y + width, width, outer.height - 2 * width},
                           Rect{outer.xMax() - width, outer.y + width, width, outer.height - 2 * width}}) {
    shape.rect = side;
    AddImage(list, shape);
  }
}

// A light band between two dark ones, just outside the button: it shows on
// dark and light backgrounds alike.
void AddFocusFrame(UiDrawList& list, const Rect& button, const ScreenInfo& screen) {
  // At least 2 units, growing with the screen: 720 rows give 2, 1080 give 3.
  const float w = std::max(2.0f, std::round(static_cast<float>(screen.height) / 360.0f));
  const Color dark{0.05f, 0.06f, 0.09f, 0.9f}, light{1.0f, 1.0f, 1.0f, 1.0f};
  auto grown = [&](float by) {
    return Rect{button.x - by, button.y - by, button.width + 2 * by, button.height + 2 * by};
  };
  // Each band is drawn inwards from its outer edge, so with w = 2 they cover 6 to 4, 4 to 2 and 2
  // to 0 units outside the button.
  AddBand(list, grown(3 * w), w, dark);
  AddBand(list, grown(2 * w), w, light);
  AddBand(list, grown(w), w, dark);
}

}  // namespace

const std::vector<UiLayer>& UiSystem::BuildFrame(const ScreenInfo& screen) {
  // Raised before anything is drawn, so the first frame is 1 and never equals the 0 of a fresh
  // text entry.
  ++frame_;
  drew_text_ = false;
  std::size_t used = 0;
  const Button* focus = FramedFocus(screen);
  for (Canvas* canvas : CanvasesInDrawOrder()) {
    // The layer reference is taken after any growth, since emplace_back may move the layers. The
    // returned vector is likewise reused by the next call, so callers must not hold on to its
    // elements.
    if (used == layers_.size()) layers_.emplace_back();
    UiLayer& layer = layers_[used++];
    layer.list.Clear();
    const CanvasFrame frame = LayOutCanvas(*canvas, screen);
    layer.world_space = !frame.screen_space;
    layer.sorting_order = canvas->sortingOrder;
    layer.canvas_to_world = layer.world_space ? canvas->transform().localToWorldMatrix() : Matrix4x4::identity();
    // Only noted during the walk and drawn after it, so that the focus frame lies over everything
    // else in its canvas.
    std::optional<Rect> framed;
    WalkCanvas(frame, [&](const GameObject&, const UiNode& node, const LayoutFrame& f) {
      DrawNode(node, f, layer.list);
      if (focus && node.button == focus) framed = f.layerRect();
    });
    if (framed) AddFocusFrame(layer.list, *framed, screen);
  }
  layers_.resize(used);
  // The map is keyed by address and does not own the labels; this keeps it from collecting entries
  // for labels that are hidden or gone.
  std::erase_if(texts_, [this](const auto& entry) { return entry.second.drawn_in != frame_; });
  // One flush after all canvases covers every glyph the labels asked for.
  if (drew_text_) FontSet::Shared().atlas().Flush();
  return layers_;
}

void UiSystem::DrawNode(const UiNode& node, const LayoutFrame& frame, UiDrawList& list) {
  if (node.image && node.image->isActiveAndEnabled()) {
    Color color = node.image->color;
    if (node.button && node.button->isActiveAndEnabled()) color = Tinted(color, node.button->tint());
    // A clear image (a touch area, a hidden panel) would blend to the same pixels.
    if (color.a > 0.0f) AddImage(list, ShapeOf(*node.image, frame, color));
  }
  if (node.picture && node.picture->isActiveAndEnabled()) AddPictureView(list, *node.picture, frame.layerRect());
  if (node.text && node.text->isActiveAndEnabled()) DrawText(*node.text, frame, list);
}

void UiSystem::DrawText(const Text& text, const LayoutFrame& frame, UiDrawList& list) {
  if (text.text().empty() || !(text.color.a > 0.0f)) return;
  FontSet& fonts = FontSet::Shared();
  drew_text_ = true;
  if (!fonts.loaded()) return;
  const Rect box = frame.layerRect();
  // The key holds every label setting that shapes the quads, with the font size already scaled: 20
  // at scale 1.5 is 30. The box's position is left out, so a label that only moves reuses its
  // quads, while a new colour or box size rebuilds them. Outline settings are absent too, as the
  // outline is made afresh each frame.
  TextKey key{text.text(), text.color, text.fontSize * std::fabs(frame.to_layer.scale.y), box.width, box.height,
              text.lineSpacing, text.alignment, text.fontStyle, text.wrap, text.richText};
  if (!(key.size > 0.0f)) return;
  TextEntry& entry = texts_[&text];
  // A new entry's key has an empty text, and empty texts returned above, so a new entry never
  // matches and is always built.
  if (!(entry.key == key)) {
    const bool bold = text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
    const bool italic = text.fontStyle == FontStyle::Italic || text.fontStyle == FontStyle::BoldAndItalic;
    const std::vector<StyledChar> chars = StyleText(text.text(), {bold, italic, text.color}, text.richText);
    const TextBox layout_box{box.width, box.height, key.size, text.lineSpacing, text.alignment, text.wrap};
    entry.quads = MeshGlyphs(LayOutText(chars, fonts, layout_box), fonts, key.size);
    // Moved last, because the lines above still read the size from it.
    entry.key = std::move(key);
  }
  entry.drawn_in = frame_;
  AddTextOutline(list, entry.quads, {box.x, box.y}, text.outlineWidth * std::fabs(frame.to_layer.scale.y),
                 text.outlineColor, fonts);
  for (const GlyphQuad& quad : entry.quads) {
    UiVertex corners[4];
    for (int i = 0; i < 4; ++i) {
      corners[i] = quad.corners[i];
      corners[i].x += box.x;
      corners[i].y += box.y;
    }
    list.AddQuad(corners, fonts.atlas().page(quad.page).Id());
  }
}

UiSystem& Ui() { return Services::Current().Get<UiSystem>(); }

}  // namespace engine
