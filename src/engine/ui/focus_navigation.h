#pragma once
// Keyboard and game-controller focus over the buttons of the topmost scope
// (the rules are with DefaultFocus in platform/ui.h). Devices send the moves
// and clicks; pointer use hides the focus frame until the next of them; the
// UI system draws the frame around the button this answers.
#include <optional>

#include "engine/window/screen.h"
#include "platform/ui.h"

namespace engine {

enum class FocusMove { Up, Down, Left, Right };

// To the nearest button that way (none there: the focus stays). While the
// frame is hidden, a move only shows it where the focus is. False when no
// scope takes the focus now: the key is the game's.
bool MoveFocus(FocusMove move);
// Clicks the focused button and shows the frame; false as for a move.
bool ClickFocus();
// Clicks the topmost scope's BackKey button; false when it has none.
bool ClickBackKey();
// A pointer went down: the frame hides.
void HideFocus();
// While false, the canvases with no pointer-blocking panel shown take no
// focus (a scene looked around with the mouse keeps its arrows and buttons
// for the game); a panel shown over them still does.
void SetCanvasScopeFocusable(bool focusable);

// A new run: no focus, the frame hidden, every canvas focusable.
void ResetFocus();

// Brings the focus up to date with what is on screen (a scope opened, the
// focused button hidden) and returns the button to frame, when shown.
Button* FramedFocus(const ScreenInfo& screen);
// The button that has the focus now, shown or not.
Button* FocusedButton();

}  // namespace engine
