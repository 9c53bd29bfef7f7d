#pragma once
// User-interface widgets as components. A Canvas is the root of a widget
// tree; every object under it is placed by its UiRect (anchors, pivot,
// position and size in canvas units) and drawn in hierarchy order, children
// over their parents. Inactive objects and disabled widgets are neither drawn
// nor hit by pointers.
#include <functional>
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/event_list.h"
#include "platform/math.h"
#include "platform/reflect.h"

namespace engine {
struct SpriteData;
struct ButtonState;
}  // namespace engine

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
REFLECTED_ENUM(CanvasRenderMode);

// Screen space: covers the screen, scaled from the reference resolution by
// exp(lerp(log(w / ref.w), log(h / ref.h), matchWidthOrHeight)). World space:
// its units are placed in the world by its object's transform (one unit per
// metre before scale), its own UiRect giving its size around the pivot.
class Canvas final : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  Vector2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;
  // Higher orders draw over lower ones (and are hit first).
  int sortingOrder = 0;

  // Pixels per canvas unit on the current screen (1 in world space).
  float scaleFactor() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

// Where a widget sits inside its parent's rectangle (or the canvas). The
// anchors are fractions of the parent; anchoredPosition moves the pivot from
// the anchors' reference point and sizeDelta is the size beyond the anchors'
// span, both in canvas units. The object's local scale scales the rectangle
// (and its children) about the pivot. An object under a canvas without a
// UiRect fills its parent.
class UiRect final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};

  // As laid out now: canvas units from the canvas's bottom left corner (its
  // pivot in world space), and pixels of the screen (screen-space canvases;
  // an empty rectangle elsewhere). Empty when not under a canvas.
  Rect canvasRect() const;
  Rect screenRect() const;
};

// Lays its object out inside the part of its parent's rectangle that the
// display shows whole: the screen less its unsafe insets (a notch, rounded
// corners). Controls anchored to the edges of such an object keep clear of
// them. No effect on a world-space canvas.
class SafeArea final : public Component {
 public:
  // The display's safe part now, in pixels from the bottom left.
  static Rect screenRect();
  // The whole screen's size in pixels.
  static Vector2 screenSize();
};

// Takes every pointer pressed on it (a finger, the mouse) and tells the game
// where each one goes, in pixels from the screen's bottom left: for things
// the player moves by hand, as a layout editor does. The calls come during
// the frame's input, before any frame hook.
class DragSurface final : public Component {
 public:
  std::function<void(int pointer, Vector2 position)> onPress;
  std::function<void(int pointer, Vector2 position, Vector2 delta)> onDrag;
  // Lifted, or lost (the device dropped it, the surface went away).
  std::function<void(int pointer, Vector2 position)> onRelease;
};

// A picture generated at start into the sprite atlas (content/sprites.json),
// alive for the whole run. Fields of type `Sprite*` name a sprite in content.
class Sprite {
 public:
  explicit Sprite(const engine::SpriteData& data) : data_(&data) {}
  const std::string& name() const;
  // Pixels of its recipe.
  Vector2 size() const;
  const engine::SpriteData& data() const { return *data_; }

 private:
  const engine::SpriteData* data_;
};

template <>
struct FieldTypeOf<Sprite*> {
  static const engine::FieldType& Get() { return engine::AssetFieldType<Sprite>("Sprite"); }
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
REFLECTED_ENUM(TextAnchor);

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
REFLECTED_ENUM(FontStyle);

// A label in DejaVu Sans. With richText, <b>, <i> and <color=#RRGGBB[AA]> or
// <color=name> (closed by </b>, </i>, </color>) style parts of the text; any
// other tag shows as written.
class Text final : public Component {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  Color color = Color::white();
  // Canvas units from one line's ascent to its descent.
  float fontSize = 36.0f;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // Breaks lines at spaces (inside a word that is wider than the rectangle)
  // to fit the rectangle's width; without it only "\n" breaks lines.
  bool wrap = true;
  // Times the font's line height.
  float lineSpacing = 1.0f;
  bool richText = false;
  // Drawn round every glyph, under the text, this many canvas units wide (0:
  // none), so a caption reads on bright and dark ground alike. Its alpha is
  // multiplied by the glyph's.
  float outlineWidth = 0.0f;
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.85f};

 private:
  std::string text_;
};

enum class ImageType { Simple, Sliced, Filled };
REFLECTED_ENUM(ImageType);

enum class FillMethod { Horizontal, Vertical, Radial360 };
REFLECTED_ENUM(FillMethod);

// The edge (or, for radial fills, the direction from the centre) the fill
// grows from. Horizontal fills read Right as the right edge and anything else
// as the left; vertical fills read Top as the top and anything else as the
// bottom.
enum class FillOrigin { Bottom, Right, Top, Left };
REFLECTED_ENUM(FillOrigin);

class Image final : public Component {
 public:
  // Multiplies the sprite; without a sprite the rectangle is this colour.
  Color color = Color::white();
  Sprite* sprite = nullptr;
  // Sliced keeps the sprite's borders (its rounded corners) unstretched.
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Bottom;
  // Radial fills only.
  bool fillClockwise = true;
  // 0 to 1; values outside are clamped when set. Used by the Filled type.
  float fillAmount() const { return fill_amount_; }
  void setFillAmount(float amount);
  // Takes pointers that land on it, so nothing beneath gets them (a modal
  // panel's background); a plain image lets them through.
  bool blocksPointers = false;

 private:
  float fill_amount_ = 1.0f;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
REFLECTED_ENUM(SliderDirection);

// A bar between a minimum and a maximum. The fill rectangle's anchors follow
// the value along the direction, and so does the handle's; a pointer pressed
// on the slider drags the value along the handle's (else the fill's) parent
// rectangle.
class Slider final : public Component {
 public:
  float minValue() const { return min_; }
  void setMinValue(float value);
  float maxValue() const { return max_; }
  void setMaxValue(float value);
  // Kept between minimum and maximum (and whole when wholeNumbers is set).
  float value() const { return value_; }
  void setValue(float value);
  bool wholeNumbers() const { return whole_numbers_; }
  void setWholeNumbers(bool whole);
  // Where the value lies between minimum and maximum, 0 to 1.
  float normalizedValue() const;

  Handle<UiRect> fillRect;
  Handle<UiRect> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  bool interactable = true;
  // Runs when a drag changes the value (setters do not run it).
  EventList onValueChanged;

 private:
  float Constrain(float value) const;
  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool whole_numbers_ = false;
};

// Tints the Image on its own object: pressedColor while a pointer holds it
// inside, disabledColor while not interactable. One pointer at a time presses
// it; a press that leaves and is released outside does not click.
class Button final : public Component {
 public:
  bool interactable = true;
  EventList onClick;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // A press released inside the button: runs onClick when interactable.
  void Click();
  bool isPressed() const;
  // The tint its Image is drawn with now.
  Color tint() const;

  // The engine's side of this button, of a type only the engine defines.
  engine::ButtonState& engineState() const { return *engine_state_; }

  Button();
  ~Button() override;

 protected:
  void OnDisabled() override;

 private:
  std::unique_ptr<engine::ButtonState> engine_state_;
};

// Keyboard and game-controller focus. The arrows, the d-pad and the left
// stick move the focus between the interactable, visible buttons of the
// topmost scope: those drawn from the last visible panel whose image blocks
// pointers on (its own and any over it), or every screen-space canvas's when
// no such panel shows. Enter or the controller's A clicks the focused one. A
// scope's focus starts on its DefaultFocus button, else on its first button
// in drawing order.
class DefaultFocus final : public Component {};

// The back key (Escape, the controller's B) clicks this object's button when
// it is visible and interactable in the topmost scope; with several, the
// last drawn.
class BackKey final : public Component {};

enum class PopupMotion { Left, Right, Top, Bottom, Scale };
REFLECTED_ENUM(PopupMotion);

// A panel that Toggle() shows when hidden and hides when shown: it slides in
// from (and out to) the side named by `motion`, just off the canvas, or
// grows from (and shrinks to) nothing about its pivot. A toggle that arrives
// while a slide runs is ignored. A hidden panel's object is inactive: it is
// activated as its slide-in starts and deactivated as its slide-out ends.
//
// Slides run on scaled time, like the game's own timed steps, so a panel
// opened by a sequence keeps pace with it; set unscaledTime for a panel that
// must move while the time scale is 0.
class PopupPanel final : public Component {
 public:
  PopupMotion motion = PopupMotion::Bottom;
  float duration = 0.5f;
  bool unscaledTime = false;

  void Toggle();
  // Active, and not sliding out.
  bool isShown() const;
  bool isSliding() const;
  // How far the panel is from its place: 0 at rest, 1 fully off (or scaled
  // to nothing), eased.
  float hiddenFraction() const;

 protected:
  void OnFrame() override;

 private:
  double Now() const;
  // Ends a slide whose time is up; the slide-out's end deactivates the object.
  void FinishIfDue();

  double slide_start_ = 0.0;
  bool sliding_ = false;
  bool sliding_in_ = false;
};
