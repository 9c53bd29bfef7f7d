#pragma once
// Malformed content or settings: the message names the file and the place.
// Raised only while loading; the program reports it and exits with status 2.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& place, const std::string& what)
      : std::runtime_error(file + (place.empty() ? "" : ": " + place) + ": " + what) {}
};

}  // namespace engine
