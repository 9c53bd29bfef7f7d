#pragma once
// The text of one subtitle clip, for the track's mixer to read.
#include <string>

#include "platform/timeline.h"

class SubtitleBehaviour : public PlayableBehaviour {
 public:
  std::string subtitleText;
};
