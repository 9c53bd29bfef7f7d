/*
 * Reveals a text character by character in a timed sequence. StartDescription takes the level's
 * description if there is a level manager, otherwise keeps the story already set; it resets the
 * label, button and counter, then starts Typing. The counter i is compared with the character
 * total to decide when the button opens.
 */
#include "level/TypingText.h"

#include "level/LevelManager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/reflect.h"

namespace {
// Bytes of the UTF-8 character that starts with `lead`, so a character is
// never shown half typed.
std::size_t CharacterBytes(unsigned char lead) {
  // The tests must run from the largest down: 0xC3 fails the first two and passes the third, so it
  // starts a 2-byte character.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

int CharacterCount(const std::string& text) {
  int count = 0;
  // Steps through the bytes exactly as Typing does, so the two agree on the total.
  for (std::size_t at = 0; at < text.size(); at += CharacterBytes(static_cast<unsigned char>(text[at])))
    ++count;
  return count;
}
}  // namespace

void TypingText::StartDescription() {
  if (LevelManager* level = LevelManager::instance.get()) story = level->LevelDescription;
  if (Button* ok = OkBtn.get()) ok->interactable = false;
  if (Text* label = txt.get()) label->setText("");
  i = 0;
  Log::Info("Start");
  StartSequence(Typing());
}

Sequence TypingText::Typing() {
  // A copy, so a change to story during a wait can't shift the text being typed.
  const std::string typed = story;
  const int length = CharacterCount(typed);
  for (std::size_t at = 0; at < typed.size();) {
    const std::size_t bytes = CharacterBytes(static_cast<unsigned char>(typed[at]));
    if (Text* label = txt.get()) label->setText(label->text() + typed.substr(at, bytes));
    at += bytes;
    ++i;
    if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(click);
    co_await Wait(0.07f);
    if (i == length) {
      if (Button* ok = OkBtn.get()) ok->interactable = true;
    }
  }
}

REFLECT_TYPE(TypingText) {
  type.Field("txt", &TypingText::txt)
      .Field("OkBtn", &TypingText::OkBtn)
      .Field("story", &TypingText::story)
      .Field("i", &TypingText::i)
      .Field("click", &TypingText::click)
      .Operation("StartDescription", &TypingText::StartDescription);
}
