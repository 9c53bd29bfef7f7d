#pragma once
// How long a frame of the run loop lasts at least: headless runs at their
// fixed step only when paced to the wall clock; windowed runs wait for the
// display's swap, and for the slower of the game's own request (a rate below
// the display's) and the player's frame cap.

namespace engine {

struct PacingInputs {
  bool headless = false;
  bool realtime = false;  // headless only
  double step = 1.0 / 60.0;
  int target_frame_rate = -1;
  int frame_cap = 0;
};

// Seconds from one frame's start to the next's; 0 leaves it to the swap.
double FramePace(const PacingInputs& in);

}  // namespace engine
