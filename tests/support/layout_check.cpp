/*
 * Checks where controls and texts land on the current screen and turns every broken placement into
 * a readable line. VisibleItems lays out the screen-space canvases and gathers rectangles in
 * pixels; LayoutProblems and MiddleThirdProblems each gather them afresh and compare them. The
 * screen and its insets are state shared with the engine, so UseScreen has to run before a check
 * meant for that size. The landscape functions do this for a list of screens, setting one,
 * checking it, then moving on to the next.
 */
#include "support/layout_check.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/input/joystick.h"
#include "engine/input/key_button.h"
#include "engine/runtime/ad_overlay_view.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/font_set.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_walk.h"
#include "engine/window/screen.h"
#include "platform/format.h"
#include "platform/game_object.h"

namespace testing_support {
namespace {

constexpr float kTouching = 0.5f;  // pixels two rectangles may share along an edge

// Points at the object without owning it, so a list of items must not outlive the world it was
// gathered from.
struct Item {
  const GameObject* object;
  Rect rect;
};

// Walks up from the object and puts each parent's name in front, so a button under a panel reads
// "Canvas/Panel/Button".
std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// Position first, then size, as in "[10,20 300x40]". The numbers are rounded for reading only: the
// checks compare the unrounded values, so two rectangles printed as just touching may still
// overlap.
std::string Show(const Rect& r) {
  return "[" + Format::Str(static_cast<int>(std::lround(r.x))) + "," +
         Format::Str(static_cast<int>(std::lround(r.y))) + " " +
         Format::Str(static_cast<int>(std::lround(r.width))) + "x" +
         Format::Str(static_cast<int>(std::lround(r.height))) + "]";
}

bool Live(const Component* c) { return c && c->isActiveAndEnabled(); }

// A switched-off or inactive control does not count, as it can't be pressed or seen.
bool IsControl(const GameObject& object, const engine::UiNode& node) {
  return Live(node.button) || Live(node.slider) || Live(object.GetComponent<engine::KeyButton>()) ||
         Live(object.GetComponent<engine::Joystick>());
}

// The box a label's lines take up in its rectangle (its rectangle when no
// font is loaded); nothing for an empty label.
std::optional<Rect> Inked(const Text& text, const engine::LayoutFrame& frame) {
  if (text.text().empty()) return std::nullopt;
  const Rect box = frame.layerRect();
  engine::FontSet& fonts = engine::FontSet::Shared();
  if (!fonts.loaded()) return box;
  // The font size follows the canvas scale: size 40 at scale 0.5 is laid out at 20 pixels. A
  // mirrored label has a negative scale, hence the absolute value.
  const float size = text.fontSize * std::fabs(frame.to_layer.scale.y);
  const bool bold = text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic;
  const bool italic = text.fontStyle == FontStyle::Italic || text.fontStyle == FontStyle::BoldAndItalic;
  const auto chars = engine::StyleText(text.text(), {bold, italic, text.color}, text.richText);
  const engine::TextLayout layout = engine::LayOutText(
      chars, fonts, {box.width, box.height, size, text.lineSpacing, text.alignment, text.wrap});
  const engine::LineMetrics line = fonts.Line(size);
  std::optional<Rect> inked;
  for (const engine::TextLine& l : layout.lines) {
    // An empty line has no first glyph to take a left edge from. A text made of such lines alone
    // yields no box.
    if (l.count == 0) continue;
    const float left = box.x + layout.glyphs[l.first].x;
    // y grows upwards and descent is negative, so the box starts below the baseline: ascent 30 and
    // descent -10 give a box 40 high whose bottom is 10 under it.
    const Rect r{left, box.y + l.baseline + line.descent, l.width, line.ascent - line.descent};
    if (!inked) {
      inked = r;
    } else {
      const float x = std::min(inked->x, r.x), y = std::min(inked->y, r.y);
      inked = Rect{x, y, std::max(inked->xMax(), r.xMax()) - x, std::max(inked->yMax(), r.yMax()) - y};
    }
  }
  return inked;
}

// One pixel of slack on each side absorbs layout rounding: on 1920x1080 a panel from (1,1) to
// (1919,1079) still covers the screen.
bool CoversScreen(const Rect& r, const engine::ScreenInfo& screen) {
  return r.x <= 1.0f && r.y <= 1.0f && r.xMax() >= static_cast<float>(screen.width) - 1.0f &&
         r.yMax() >= static_cast<float>(screen.height) - 1.0f;
}

// Controls and texts in drawing order, from the last full-screen
// pointer-blocking panel on.
std::vector<Item> VisibleItems(const engine::ScreenInfo& screen) {
  std::vector<Item> items;
  for (Canvas* canvas : engine::CanvasesInDrawOrder()) {
    if (canvas->renderMode != CanvasRenderMode::ScreenSpace) continue;
    if (canvas->gameObject().GetComponent<engine::AdOverlayView>()) continue;
    engine::WalkCanvas(engine::LayOutCanvas(*canvas, screen),
                       [&](const GameObject& object, const engine::UiNode& node, const engine::LayoutFrame& f) {
                         // Comes before the object's own items are added, so the panel drops what
                         // was drawn earlier, on earlier canvases too, but keeps a control or text
                         // of its own.
                         if (Live(node.image) && node.image->blocksPointers && CoversScreen(f.layerRect(), screen))
                           items.clear();
                         if (IsControl(object, node)) items.push_back({&object, f.layerRect()});
                         if (Live(node.text)) {
                           if (const std::optional<Rect> inked = Inked(*node.text, f)) items.push_back({&object, *inked});
                         }
                       });
  }
  return items;
}

}  // namespace

std::optional<AdAreas> AdViewAreas() {
  // The leading :: picks the global type; the bare name means this function here.
  const std::optional<::AdViewAreas> areas = engine::AdViewAreasOn(engine::Screen());
  if (!areas) return std::nullopt;
  return AdAreas{areas->banner, areas->mrec};
}

// Sets both together, so insets left from an earlier screen never carry over to one that has none.
void UseScreen(const ScreenSize& size) {
  engine::SetScreen({size.width, size.height, 1.0f});
  engine::SetUnsafeInsets(size.unsafe);
}

std::vector<std::string> LayoutProblems() {
  const engine::ScreenInfo& screen = engine::Screen();
  std::vector<std::string> problems;
  struct Area {
    const char* name;
    Rect rect;
  };
  std::vector<Area> ads;
  if (const std::optional<AdAreas> areas = AdViewAreas())
    ads = {{"banner", areas->banner}, {"MREC", areas->mrec}};
  else
    problems.push_back("no ad overlay in the world: the banner and MREC areas are unknown");
  const std::vector<Item> items = VisibleItems(screen);
  const Rect safe = engine::SafeRect(screen, engine::UnsafeInsets());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& a = items[i];
    if (!safe.Encloses(a.rect, kTouching))
      problems.push_back(PathOf(*a.object) + " " + Show(a.rect) + " reaches past the screen's safe part " + Show(safe));
    for (const Area& ad : ads) {
      if (a.rect.Overlaps(ad.rect, kTouching))
        problems.push_back(PathOf(*a.object) + " " + Show(a.rect) + " is in the " + ad.name + " area " + Show(ad.rect));
    }
    // Starting past i compares each pair once and never an item with itself: three items give 0-1,
    // 0-2 and 1-2.
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      const Item& b = items[j];
      const Transform &ta = a.object->transform(), &tb = b.object->transform();
      if (ta.IsChildOf(tb) || tb.IsChildOf(ta) || !a.rect.Overlaps(b.rect, kTouching)) continue;
      problems.push_back(PathOf(*a.object) + " " + Show(a.rect) + " overlaps " + PathOf(*b.object) + " " +
                         Show(b.rect));
    }
  }
  return problems;
}

std::vector<std::string> MiddleThirdProblems() {
  const engine::ScreenInfo& screen = engine::Screen();
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  // On 2400x1080 this spans x 800 to 1600 and y 360 to 720.
  const Rect middle{w / 3.0f, h / 3.0f, w / 3.0f, h / 3.0f};
  std::vector<std::string> problems;
  for (const Item& item : VisibleItems(screen)) {
    // Items hold texts as well, so the object's node is looked up again to keep controls only.
    if (IsControl(*item.object, engine::NodeOf(*item.object)) && item.rect.Overlaps(middle, kTouching))
      problems.push_back(PathOf(*item.object) + " " + Show(item.rect) + " is in the middle third " + Show(middle));
  }
  return problems;
}

namespace {
// Results stay grouped by screen, with the middle-third lines after the layout ones.
std::vector<std::string> OnEachLandscapeScreen(std::span<const ScreenSize> screens, bool fight) {
  std::vector<std::string> problems;
  for (const ScreenSize& size : screens) {
    UseScreen(size);
    std::vector<std::string> found = LayoutProblems();
    if (fight) {
      const std::vector<std::string> middle = MiddleThirdProblems();
      found.insert(found.end(), middle.begin(), middle.end());
    }
    for (const std::string& problem : found) problems.push_back(std::string(size.name) + ": " + problem);
  }
  return problems;
}
}  // namespace

std::vector<std::string> LandscapeLayoutProblems(std::span<const ScreenSize> screens) {
  return OnEachLandscapeScreen(screens, false);
}
std::vector<std::string> LandscapeFightLayoutProblems(std::span<const ScreenSize> screens) {
  return OnEachLandscapeScreen(screens, true);
}

}  // namespace testing_support
