#pragma once
// The window's events, handed to whoever listens (input, the application
// services) in the order they arrive, once per frame at frame start.
#include <functional>

union SDL_Event;

namespace engine {

using WindowEventListener = std::function<void(const SDL_Event& event)>;
void AddWindowEventListener(WindowEventListener listener);
void ClearWindowEventListeners();
// Called by the window's pump for every event.
void DispatchWindowEvent(const SDL_Event& event);

}  // namespace engine
