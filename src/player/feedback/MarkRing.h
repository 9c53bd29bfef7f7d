#pragma once
// The bookkeeping of a fixed number of bullet marks: a new mark takes a free
// slot, or the oldest mark's when all are in use; a mark stays solid for a
// while, then fades out and frees its slot.
#include <vector>

class MarkRing {
 public:
  MarkRing(int slots, float solidSeconds, float fadeSeconds);

  // The slot a mark placed at `now` takes.
  int Place(float now);
  // How solid the slot's mark is at `now`: 1 while fresh, falling to 0 over
  // the fade; 0 for a slot never used or faded out.
  float Opacity(int slot, float now) const;
  int slots() const { return static_cast<int>(placed_at_.size()); }

 private:
  std::vector<float> placed_at_;  // negative: never used
  float solid_seconds_;
  float fade_seconds_;
};
