#pragma once
// The GLSL of the GL back-end, written once for desktop GL 3.3 core and
// GLES 3.0: the version line and precision come from the context.
#include <string>
#include <string_view>

namespace engine {

struct ShaderSources {
  const char* vertex;
  const char* fragment;
};

// Flat-shaded meshes lit per vertex (hemisphere ambient, a soft key light,
// point lights), with linear fog; TEXTURED multiplies in a pattern.
extern const ShaderSources kLitShader;
// The gradient sky, one triangle over the viewport.
extern const ShaderSources kSkyShader;
// Camera-facing soft discs, one instance per particle.
extern const ShaderSources kParticleShader;
extern const ShaderSources kLineShader;
extern const ShaderSources kUiShader;

// The version line (and precision for GLES), then the defines, then `body`.
std::string CompleteShader(bool gles, std::string_view defines, std::string_view body);

}  // namespace engine
