// Lights and the scene's environment: plain settings the frame picks up.
#include "engine/render/live_renderables.h"
#include "platform/rendering.h"

using engine::Live;

// The destructor delists as well as OnDisabled, so the list keeps no pointer to a destroyed light.
// Delisting an absent item does nothing, so both may run.
Light::~Light() { engine::Delist(Live().lights, this); }
// Enlist skips an item already in the list, so enabling twice does not make the light count twice.
void Light::OnEnabled() { engine::Enlist(Live().lights, this); }
void Light::OnDisabled() { engine::Delist(Live().lights, this); }

// Follows the same pattern as Light. Several environments may be listed at once; nothing here
// chooses between them.
Environment::~Environment() { engine::Delist(Live().environments, this); }
void Environment::OnEnabled() { engine::Enlist(Live().environments, this); }
void Environment::OnDisabled() { engine::Delist(Live().environments, this); }

REFLECT_ENUM(LightType) { type.Value("Directional", LightType::Directional).Value("Point", LightType::Point); }

REFLECT_TYPE(Light) {
  // "type" names the component in content, so the light's kind goes by another name.
  type.Field("lightType", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range);
}

// Content refers to fields by these strings, so a member can be renamed freely but a string cannot
// without changing the content too.
REFLECT_TYPE(Environment) {
  type.Field("ambientSkyColor", &Environment::ambientSkyColor)
      .Field("ambientGroundColor", &Environment::ambientGroundColor)
      .Field("fog", &Environment::fog)
      .Field("fogColor", &Environment::fogColor)
      .Field("fogStartDistance", &Environment::fogStartDistance)
      .Field("fogEndDistance", &Environment::fogEndDistance)
      .Field("skyTopColor", &Environment::skyTopColor)
      .Field("skyHorizonColor", &Environment::skyHorizonColor);
}
