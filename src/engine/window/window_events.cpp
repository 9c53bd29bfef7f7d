/*
 * Keeps one shared list of listeners and calls them in the order they were added, once for each
 * dispatched event.
 */
#include "engine/window/window_events.h"

#include <vector>

namespace engine {
namespace {
std::vector<WindowEventListener>& Listeners() {
  // Built on first use, so a listener added during static initialisation already finds a list.
  static std::vector<WindowEventListener> listeners;
  return listeners;
}
}  // namespace

void AddWindowEventListener(WindowEventListener listener) { Listeners().push_back(std::move(listener)); }
void ClearWindowEventListeners() { Listeners().clear(); }

void DispatchWindowEvent(const SDL_Event& event) {
  for (const auto& listener : Listeners()) listener(event);
}

}  // namespace engine
