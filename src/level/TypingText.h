#pragma once
// Types the level's briefing one character at a time with a click, and keeps
// the OK button disabled until the whole text shows.
#include <string>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/ui.h"

class TypingText : public Component {
 public:
  Handle<Text> txt;
  Handle<Button> OkBtn;
  std::string story;
  int i = 0;
  AudioClip* click = nullptr;

  void StartDescription();

 private:
  Sequence Typing();
};
