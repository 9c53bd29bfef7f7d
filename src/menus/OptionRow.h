#pragma once
// One row of the OPTIONS panel: its button steps the option named by `key`
// to its next choice (after the last, back to the first), stores it and
// applies it at once; the value text shows the stored choice's caption
// whenever the row is shown.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ui.h"

class OptionRow : public Component {
 public:
  // A key of GameOptions; content naming another fails to load.
  std::string key;
  // The captions of the option's values, in value order.
  std::vector<std::string> choices;
  Handle<Text> valueText;

  void Next();
  // Shows the stored value's caption.
  void Show();

 protected:
  void OnEnabled() override;
};
