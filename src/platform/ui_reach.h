#pragma once
// What a finger can press on the screen now, found as a person finds it: by
// the words on a button.
//
//   if (Button* play = PressableButtonCaptioned("PLAY")) { /* tap its centre */ }
//
// A button is pressable when it is active and interactable, every popup panel
// it sits on is at rest in its place (not sliding, not hidden), and a tap at
// its centre would reach it (no widget that takes pointers lies over it
// there: a modal panel, an ad, the loading screen).
#include <string_view>

class Button;

bool CanPress(const Button& button);

// The pressable button with a label inside it (its own object or below)
// whose text is `caption`, exactly; the topmost when several are. Null when
// none is.
Button* PressableButtonCaptioned(std::string_view caption);
