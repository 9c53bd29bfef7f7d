/*
 * Holds the GLSL for lit meshes, sky, particles, lines and UI, and joins a body to the header its
 * context needs. The bodies carry no version line; CompleteShader puts it in front, then the
 * defines. Defining TEXTURED switches on sampling in the lit and UI fragment stages. Attribute
 * locations are fixed in the source, so vertex arrays must be set up to match them.
 */
#include "engine/render/gl_shaders.h"

namespace engine {

// Light is summed per vertex; the fragment stage applies the texture, then mixes in fog. Normals
// go through the inverse transpose of the model matrix, which keeps them perpendicular under
// uneven scale. Soft gives 0.3 / 1.3 = 0.23 for a face edge-on to the light and reaches 0 at a dot
// product of -0.3. Point lights fall off as (1 - d²/range²)²: 0.75² = 0.5625 at half the range, 0
// at the full range. u_point_count must not exceed 4, the size of both arrays.
const ShaderSources kLitShader = {
    R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
layout(location = 8) in vec4 i_emission;
uniform mat4 u_view_projection;
uniform vec3 u_eye;
uniform vec3 u_key_direction;
uniform vec3 u_key_color;
uniform vec3 u_ambient_sky;
uniform vec3 u_ambient_ground;
uniform int u_point_count;
uniform vec4 u_points[4];  // position, range
uniform vec3 u_point_colors[4];
uniform vec2 u_fog;  // start, 1 / (end - start); 0 without fog
uniform float u_tiling;
out vec4 v_color;
out vec2 v_uv;
out float v_fog;

// Wrapped diffuse: faces turned a little away still catch some light.
float Soft(vec3 n, vec3 l) { return clamp((dot(n, l) + 0.3) / 1.3, 0.0, 1.0); }

void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec4 world = model * vec4(a_position, 1.0);
  vec3 n = normalize(transpose(inverse(mat3(model))) * a_normal);
  vec3 light = mix(u_ambient_ground, u_ambient_sky, n.y * 0.5 + 0.5);
  light += u_key_color * Soft(n, u_key_direction);
  for (int i = 0; i < u_point_count; ++i) {
    vec3 to_light = u_points[i].xyz - world.xyz;
    float d = length(to_light);
    float falloff = clamp(1.0 - (d * d) / (u_points[i].w * u_points[i].w), 0.0, 1.0);
    light += u_point_colors[i] * (falloff * falloff) * Soft(n, to_light / max(d, 1e-4));
  }
  v_color = vec4(i_color.rgb * light + i_emission.rgb, i_color.a);
  v_uv = a_uv * u_tiling;
  v_fog = u_fog.y > 0.0 ? clamp((distance(world.xyz, u_eye) - u_fog.x) * u_fog.y, 0.0, 1.0) : 0.0;
  gl_Position = u_view_projection * world;
}
)",
    R"(
in vec4 v_color;
in vec2 v_uv;
in float v_fog;
uniform vec3 u_fog_color;
#ifdef TEXTURED
uniform sampler2D u_texture;
#endif
out vec4 frag_color;
void main() {
  vec4 c = v_color;
#ifdef TEXTURED
  c *= texture(u_texture, v_uv);
#endif
  frag_color = vec4(mix(c.rgb, u_fog_color, v_fog), c.a);
}
)"};

// Needs no vertex buffer: gl_VertexID 0, 1, 2 gives (-1,-1), (3,-1), (-1,3), a triangle that
// covers the viewport. z equal to w puts it on the far plane. Below the horizon the ground colour
// is reached in full at y = -0.2.
const ShaderSources kSkyShader = {
    R"(
uniform vec3 u_forward;
uniform vec3 u_right;  // scaled to the half-width at unit distance
uniform vec3 u_up;     // scaled to the half-height
out vec3 v_direction;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_direction = u_forward + u_right * p.x + u_up * p.y;
  gl_Position = vec4(p, 1.0, 1.0);
}
)",
    R"(
in vec3 v_direction;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_ground;
out vec4 frag_color;
void main() {
  float y = normalize(v_direction).y;
  vec3 c = y >= 0.0 ? mix(u_horizon, u_top, pow(y, 0.6)) : mix(u_horizon, u_ground, clamp(-y * 5.0, 0.0, 1.0));
  frag_color = vec4(c, 1.0);
}
)"};

// gl_VertexID 0 to 3 gives the corners (-1,-1), (1,-1), (-1,1), (1,1), in triangle strip order.
// They span 2 units, hence the 0.5 that makes i_position_size.w a full width rather than a half.
// Alpha is scaled by (1 - r²)², which is 0 from the rim outwards, so the square's corners vanish.
const ShaderSources kParticleShader = {
    R"(
layout(location = 0) in vec4 i_position_size;
layout(location = 1) in vec4 i_color;
uniform mat4 u_view_projection;
uniform vec3 u_right;
uniform vec3 u_up;
out vec4 v_color;
out vec2 v_corner;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vec3 world = i_position_size.xyz + (u_right * corner.x + u_up * corner.y) * (0.5 * i_position_size.w);
  v_color = i_color;
  v_corner = corner;
  gl_Position = u_view_projection * vec4(world, 1.0);
}
)",
    R"(
in vec4 v_color;
in vec2 v_corner;
out vec4 frag_color;
void main() {
  float edge = clamp(1.0 - dot(v_corner, v_corner), 0.0, 1.0);
  frag_color = vec4(v_color.rgb, v_color.a * edge * edge);
}
)"};

const ShaderSources kLineShader = {
    R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_view_projection;
out vec4 v_color;
void main() {
  v_color = a_color;
  gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)",
    R"(
in vec4 v_color;
out vec4 frag_color;
void main() { frag_color = v_color; }
)"};

// Positions are flat and u_matrix alone places them, so the same program can draw on the screen or
// in the world.
const ShaderSources kUiShader = {
    R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_matrix * vec4(a_position, 0.0, 1.0);
}
)",
    R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 frag_color;
#ifdef TEXTURED
uniform sampler2D u_texture;
void main() { frag_color = v_color * texture(u_texture, v_uv); }
#else
void main() { frag_color = v_color; }  // the white texture's texels are all one
#endif
)"};

std::string CompleteShader(bool gles, std::string_view defines, std::string_view body) {
  // GLSL wants the version line ahead of the code, and GLES fragment shaders have no default float
  // precision. The bodies start with a newline, so the last define ends properly even without one
  // of its own.
  std::string source = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  source += defines;
  source += body;
  return source;
}

}  // namespace engine
