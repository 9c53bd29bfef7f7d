#pragma once
// The agent every scene's navigation mesh is built for.
namespace engine {

struct NavigationSettings {
  float agent_radius = 0.5f;  // metres kept from walls
  float agent_height = 2.0f;  // metres of headroom needed
  float agent_climb = 0.4f;   // metres of step walked up
  float agent_slope = 45.0f;  // degrees of the steepest walkable slope
};

}  // namespace engine
