/*
 * Checks that a note name gives its equal-tempered frequency and that malformed names give no
 * value.
 */
#include "engine/audio/note_name.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NoteNameTest, NamesGiveEqualTemperedPitch) {
  struct Case {
    const char* name;
    double hz;
  };
  // Octave numbers change at C: C4 is nine semitones below A4, 440 * 2^(-9/12) = 261.6256, and Cb4
  // sounds as B3.
  for (const Case& c :
       {Case{"A4", 440.0}, Case{"C4", 261.6256}, Case{"A#3", 233.0819}, Case{"Bb3", 233.0819},
        Case{"Cb4", 246.9417}, Case{"E#4", 349.2282}, Case{"C0", 16.3516}, Case{"B8", 7902.133}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(NoteFrequency(c.name).has_value());
    EXPECT_NEAR(*NoteFrequency(c.name), c.hz, 1e-3);
  }
}

TEST(NoteNameTest, MalformedNamesAreRejected) {
  for (const char* name : {"", "A", "H4", "a4", "C9", "C#", "C##4", "A4x", "C-1", "#4", "rest"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(NoteFrequency(name).has_value());
  }
}

}  // namespace
}  // namespace engine
