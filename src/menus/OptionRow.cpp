/*
 * Steps an option through its choices and shows the caption of whatever value GameOptions holds,
 * so the row keeps no value of its own.
 */
#include "menus/OptionRow.h"

#include "app/GameOptions.h"
#include "platform/reflect.h"

namespace {
const char* KnownOption(const std::string& key) {
  // Null means the key is accepted; otherwise the text is the complaint.
  return GameOptions::Find(key) ? nullptr : "expected a key of the game's options (Opt.*)";
}
}  // namespace

void OptionRow::OnEnabled() { Show(); }

void OptionRow::Next() {
  const GameOptions::Option* option = GameOptions::Find(key);
  if (!option) return;
  // With 3 choices, 1 goes to 2 and 2 wraps to 0. Storing comes before Show, which reads the value
  // back.
  GameOptions::Set(key, (GameOptions::Get(key) + 1) % option->choices);
  Show();
}

void OptionRow::Show() {
  const int value = GameOptions::Get(key);
  Text* text = valueText.get();
  // A value beyond the last caption leaves the old text.
  if (text && value < static_cast<int>(choices.size())) text->setText(choices[static_cast<std::size_t>(value)]);
}

REFLECT_TYPE(OptionRow) {
  using R = OptionRow;
  type.Field("key", &R::key, KnownOption)
      .Field("choices", &R::choices)
      .Field("valueText", &R::valueText)
      .Operation("Next", &R::Next)
      .Operation("Show", &R::Show);
}
