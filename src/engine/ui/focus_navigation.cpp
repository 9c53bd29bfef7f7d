#include "engine/ui/focus_navigation.h"

#include <cmath>
#include <vector>

#include "engine/base/services.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/ui_walk.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace engine {
namespace {

struct FocusState {
  Handle<Button> focused;
  // The scope the focus was last placed in: a panel's image, or empty for
  // the canvases (with `known` telling that apart from none yet).
  Handle<Component> scope;
  bool known = false;
  // Until a move picks a button, the focus follows the scope's opening
  // button, which may show only as its panel slides in.
  bool moved = false;
  bool shown = false;
  bool canvas_focusable = true;
};
FocusState& State() { return Services::Current().Get<FocusState>(); }

struct Choice {
  Button* button;
  Rect rect;
};

struct Scope {
  Component* panel = nullptr;  // null: the canvases
  std::vector<Choice> buttons;  // drawing order
};

bool OnScreen(const Rect& r, const ScreenInfo& screen) {
  return r.width > 0.0f && r.height > 0.0f && r.x < static_cast<float>(screen.width) && r.xMax() > 0.0f &&
         r.y < static_cast<float>(screen.height) && r.yMax() > 0.0f;
}

// A panel that blocks pointers hides from the focus what is drawn before it,
// as it does from pointers: what is left is its own buttons and any drawn
// over it.
Scope TopScope(const ScreenInfo& screen) {
  Scope scope;
  for (Canvas* canvas : CanvasesInDrawOrder()) {
    if (canvas->renderMode != CanvasRenderMode::ScreenSpace) continue;
    WalkCanvas(LayOutCanvas(*canvas, screen), [&](const GameObject&, const UiNode& node, const LayoutFrame& f) {
      if (node.image && node.image->isActiveAndEnabled() && node.image->blocksPointers) {
        scope.panel = node.image;
        scope.buttons.clear();
      }
      if (node.button && node.button->isActiveAndEnabled() && node.button->interactable) {
        const Rect rect = f.layerRect();
        if (OnScreen(rect, screen)) scope.buttons.push_back({node.button, rect});
      }
    });
  }
  return scope;
}

const Choice* Find(const Scope& scope, const Button* button) {
  for (const Choice& c : scope.buttons) {
    if (c.button == button) return &c;
  }
  return nullptr;
}

Button* Opening(const Scope& scope) {
  if (scope.buttons.empty()) return nullptr;
  for (const Choice& c : scope.buttons) {
    if (c.button->gameObject().GetComponent<DefaultFocus>()) return c.button;
  }
  return scope.buttons.front().button;
}

// The scope the focus lives in now, with the focus placed in it; nothing
// while the canvases take no focus.
std::optional<Scope> Refresh(const ScreenInfo& screen) {
  FocusState& state = State();
  Scope scope = TopScope(screen);
  if (!scope.panel && !state.canvas_focusable) {
    state.known = false;
    return std::nullopt;
  }
  if (!state.known || state.scope.get() != scope.panel) {
    state.scope = Handle<Component>(scope.panel);
    state.known = true;
    state.moved = false;
  }
  if (!state.moved || !Find(scope, state.focused.get())) {
    state.focused = Handle<Button>(Opening(scope));
    state.moved = false;
  }
  return scope;
}

// Nearest by distance along the way plus twice the distance across it, so a
// button straight ahead beats a closer one off to the side.
Button* Nearest(const Scope& scope, const Choice& from, FocusMove move) {
  const Vector2 origin = from.rect.center();
  Button* best = nullptr;
  float best_score = 0.0f;
  for (const Choice& c : scope.buttons) {
    if (c.button == from.button) continue;
    const Vector2 d = c.rect.center() - origin;
    const bool horizontal = move == FocusMove::Left || move == FocusMove::Right;
    const float sign = move == FocusMove::Right || move == FocusMove::Up ? 1.0f : -1.0f;
    const float along = sign * (horizontal ? d.x : d.y);
    const float across = std::fabs(horizontal ? d.y : d.x);
    if (along < 0.5f) continue;
    const float score = along + 2.0f * across;
    if (!best || score < best_score) {
      best = c.button;
      best_score = score;
    }
  }
  return best;
}

}  // namespace

bool MoveFocus(FocusMove move) {
  const std::optional<Scope> scope = Refresh(Screen());
  FocusState& state = State();
  if (!scope || !state.focused) return false;
  if (!state.shown) {
    state.shown = true;
    return true;
  }
  if (Button* next = Nearest(*scope, *Find(*scope, state.focused.get()), move)) {
    state.focused = Handle<Button>(next);
    state.moved = true;
  }
  return true;
}

bool ClickFocus() {
  if (!Refresh(Screen())) return false;
  FocusState& state = State();
  Button* button = state.focused.get();
  if (!button) return false;
  state.shown = true;
  button->Click();
  return true;
}

bool ClickBackKey() {
  const Scope scope = TopScope(Screen());
  for (auto it = scope.buttons.rbegin(); it != scope.buttons.rend(); ++it) {
    if (it->button->gameObject().GetComponent<BackKey>()) {
      it->button->Click();
      return true;
    }
  }
  return false;
}

void HideFocus() { State().shown = false; }

void ResetFocus() { State() = FocusState{}; }

void SetCanvasScopeFocusable(bool focusable) { State().canvas_focusable = focusable; }

Button* FramedFocus(const ScreenInfo& screen) {
  // Hidden (the usual case, and always in the fight): no frame to place, so no
  // second walk of every canvas in the drawn frame.
  if (!State().shown || !Refresh(screen)) return nullptr;
  return State().focused.get();
}

Button* FocusedButton() { return State().focused.get(); }

}  // namespace engine

REFLECT_TYPE(DefaultFocus) {}
REFLECT_TYPE(BackKey) {}
