#pragma once
// What there is to draw: the rendering components that are enabled on active
// objects, each list in the order its members were enabled.
#include <algorithm>
#include <vector>

#include "platform/rendering.h"

namespace engine {

struct LiveRenderables {
  std::vector<Camera*> cameras;
  std::vector<Renderer*> renderers;
  std::vector<Light*> lights;
  std::vector<Environment*> environments;
  std::vector<ParticleSystem*> particle_systems;
};

LiveRenderables& Live();

template <class T>
void Enlist(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void Delist(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}

}  // namespace engine
